/*
 * Turns a position argument into the engine's position and its FEN text. The text is first read by
 * readPosition as "start" or a FEN. If that fails, it is tried as a record file loaded with
 * loadRecordFile, and the position and FEN are taken from the record's current position.
 */
#include "EnginePositionArg.h"

#include "PositionArg.h"
#include "RecordFileArg.h"

#include "core/Fen.h"
#include "engines/UCCIRecordPosition.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace dv::tool {

bool readEnginePosition(const QString& text, TUCCIPosition& position, QString& fen, QString& error)
{
    if (Position p; readPosition(text, p, error)) {
        // A position from a FEN or "start" reaches the engine with an empty move list.
        position = TUCCIPosition{p.board, p.side, p.moveNumber, {}};
        fen = PositionToFEN(p.board, p.side, p.noCaptureCount, p.moveNumber);
        return true;
    }
    const QFileInfo file(text);
    // When the text is not a file, readPosition's error is kept unless the text looks like a file
    // name.
    if (!file.isFile()) {
        // A name with an extension that does not start like a FEN was meant as a file.
        if (!file.suffix().isEmpty() && !FENBoardPattern().match(text).hasMatch())
            error = QStringLiteral("no record file at '%1'").arg(text);
        return false;
    }
    // readPosition's error is cleared so that only a record-loading error can be reported from
    // here on.
    error.clear();
    TMoveManage record;
    LoadedRecord loaded;
    if (!loadRecordFile(text, record, loaded, error))
        return false;
    // When the header keeps no saved position (lastpos <= 0), Last moves the record to the end of
    // its main line before the position is taken.
    if (record.header.lastpos <= 0)
        record.Last();
    position = UCCIPositionFromRecord(record);
    fen = record.GetCurrentFEN();
    return true;
}

} // namespace dv::tool
