#pragma once

// Records imported the way the program imports them, and the games of the
// real files the importers are held against.

#include "formats/LoadedRecordSupport.h"

#include "app/ScriptConversion.h"
#include "core/CoreServices.h"
#include "formats/XQPGNFile.h"
#include "importexport/XQImport.h"
#include "record/MoveManage.h"

#include <memory>
#include <vector>

namespace dv::test {

// The traditional-script conversion the importers' messages and the text
// export use.
inline void installConversions()
{
    coreServices().toTraditional = [](const QString& text) { return ToTraditionalChars(text); };
    coreServices().toSimplified = [](const QString& text) { return ToSimplifiedChars(text); };
}

// A record as a folder import starts one: a cleared header on the standard
// starting position, no undo.
inline std::unique_ptr<TMoveManage> freshRecord()
{
    auto record = std::make_unique<TMoveManage>();
    record->KeepsUndo = false;
    InitHeader(record->header);
    record->header.board = InitialBoard;
    record->RevalidateTree();
    return record;
}

struct TImportOutcome {
    bool ok = false;
    QString error;
    std::unique_ptr<TMoveManage> record;
};

inline TImportOutcome importInto(TXQImport& importer, const QString& text)
{
    TImportOutcome outcome;
    outcome.record = freshRecord();
    outcome.ok = importer.Import(text, *outcome.record);
    outcome.error = importer.LastError();
    return outcome;
}

// The games of a PGN collection as the PGN reader reads them.
struct TReadGame {
    TXQDataHeader header;
    QStringList iccs;  // main line, H2-E2
    QStringList names; // main line, as the record names the moves
};

inline std::vector<TReadGame> readPgnGames(const QString& path)
{
    std::vector<TReadGame> games;
    TXQPGNFile format;
    const int count = format.GameCount(path);
    for (int i = 0; i < count; ++i) {
        TMoveManage record;
        record.KeepsUndo = false;
        EXPECT_EQ(format.LoadGameFromFile(path, i, record.header, record.rootmovenode()), xrOK);
        record.ValidateTree();
        games.push_back({record.header, mainLineIccs(record.rootmovenode()), mainLineNames(record.rootmovenode())});
    }
    return games;
}

inline QString readText(const QString& path) { return QString::fromUtf8(readBytes(path)); }

} // namespace dv::test
