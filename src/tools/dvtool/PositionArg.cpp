/*
 * Turns a position argument into a Position. "start", with surrounding spaces allowed, means the
 * initial FEN, and any other text goes to FENToPosition. Both a false result and an EConvertError
 * become an error text with a false return.
 */
#include "PositionArg.h"

#include "core/Fen.h"
#include "core/InternalError.h"

namespace dv::tool {

bool readPosition(const QString& text, Position& position, QString& error)
{
    const QString fen = text.trimmed() == QLatin1String("start") ? InitialFEN : text.trimmed();
    if (fen.isEmpty()) {
        error = QStringLiteral("no FEN given");
        return false;
    }
    Position read;
    try {
        if (FENToPosition(fen, read.board, read.side, read.noCaptureCount, read.moveNumber)) {
            // The caller's position is assigned only on success; after a failure it keeps what it
            // held.
            position = read;
            return true;
        }
        error = QStringLiteral("cannot read FEN '%1': expected ten ranks of RNBAKCP/rnbakcp and "
                               "digits 1-9 separated by '/', then the side to move")
                    .arg(fen);
    } catch (const EConvertError& e) {
        error = QStringLiteral("cannot read FEN '%1': %2").arg(fen, e.message());
    }
    return false;
}

} // namespace dv::tool
