/*
 * Loads records from DVR bytes, a DVR stream or any registered record file into fresh manager
 * objects that keep no undo, and validates each one before returning it. A load error, an illegal
 * move, or an internal error raised during validation all give null.
 */
#include "RecordSource.h"

#include "core/InternalError.h"
#include "formats/FileCtrlManage.h"
#include "formats/XQDVRFile.h"

#include <QIODevice>

namespace dv {

namespace {

std::unique_ptr<TMoveManage> newSource(TLanguage language)
{
    auto source = std::make_unique<TMoveManage>();
    source->KeepsUndo = false;
    source->UndoStep = 0;
    source->language = language;
    return source;
}

// Validation of outside data: a board with pieces the rules do not know
// is damaged data, not a fault of the program.
bool validated(TMoveManage& source)
{
    try {
        // ValidateTree returns false when it dropped a move, so a record with any illegal move is
        // refused here.
        return source.ValidateTree();
    } catch (const EInternalError&) {
        return false;
    }
}

} // namespace

std::unique_ptr<TMoveManage> ReadRecordFromBytes(QByteArrayView dvr, TLanguage language)
{
    auto source = newSource(language);
    TXQDVRFile reader;
    reader.GetFilterText(language);
    if (reader.LoadFromBytes(dvr, source->header, source->rootmovenode()) != xrOK || !validated(*source))
        return nullptr;
    return source;
}

std::unique_ptr<TMoveManage> ReadRecordFromStream(QIODevice& stream, TLanguage language)
{
    auto source = newSource(language);
    TXQDVRFile reader;
    reader.GetFilterText(language);
    if (reader.LoadFromStream(stream, source->header, source->rootmovenode()) != xrOK || !validated(*source))
        return nullptr;
    return source;
}

std::unique_ptr<TMoveManage> ReadRecordFile(const QString& fileName, TLanguage language)
{
    // Index 0 is the file's first game.
    return TRecordGameReader(language).ReadGame(fileName, 0);
}

TRecordGameReader::TRecordGameReader(TLanguage language)
    : m_language(language)
    , m_registry(std::make_unique<TFileCtrlManage>())
{
    m_registry->Language = language;
}

TRecordGameReader::~TRecordGameReader() = default;

int TRecordGameReader::GameCount(const QString& fileName)
{
    // Returns 0 when no registered format accepts the file name.
    TXQFile* format = m_registry->FormatFor(fileName, true);
    return format ? format->GameCount(fileName) : 0;
}

std::unique_ptr<TMoveManage> TRecordGameReader::ReadGame(const QString& fileName, int index)
{
    TXQFile* format = m_registry->FormatFor(fileName, true);
    if (!format)
        return nullptr;
    format->GetFilterText(m_language);
    auto source = newSource(m_language);
    // Game 0 uses the plain whole-file load; later games use the indexed load.
    const TXQFileResult result = index == 0
                                     ? format->LoadFromFile(fileName, source->header, source->rootmovenode())
                                     : format->LoadGameFromFile(fileName, index, source->header, source->rootmovenode());
    if (result != xrOK || !validated(*source))
        return nullptr;
    return source;
}

} // namespace dv
