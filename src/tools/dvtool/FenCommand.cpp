/*
 * Implements the fen command: joins all arguments with spaces, reads the result with readPosition,
 * and prints the normalised FEN, the side to move, a material signature from makeindex and whether
 * getwinner finds a winner.
 */
#include "Command.h"
#include "PositionArg.h"

#include "core/Fen.h"
#include "core/PieceSlots.h"
#include "core/Rules.h"

namespace dv::tool {

namespace {

// Every colour other than pcBlack is named red; pcNone from getwinner is handled before this is
// called.
QString sideName(TPieceColor c) { return c == pcBlack ? QStringLiteral("black") : QStringLiteral("red"); }

int runFen(const QStringList& args)
{
    if (args.isEmpty())
        return usageError(*CommandRegistry::instance().find(QStringLiteral("fen")));
    Position p;
    QString error;
    if (!readPosition(args.join(QLatin1Char(' ')), p, error)) {
        err(QStringLiteral("dvtool fen: ") + error);
        return ExitBadInput;
    }
    const TPieceColor winner = getwinner(p.board);
    out(QStringLiteral("fen: %1").arg(PositionToFEN(p.board, p.side, p.noCaptureCount, p.moveNumber)));
    out(QStringLiteral("side to move: %1").arg(sideName(p.side)));
    // The value is shown as eight lowercase hex digits padded with zeros; for example, 0x1A2B
    // prints as 00001a2b.
    out(QStringLiteral("material: %1").arg(makeindex(p.board), 8, 16, QLatin1Char('0')));
    out(QStringLiteral("decided: %1").arg(winner == pcNone ? QStringLiteral("no")
                                                           : sideName(winner) + QStringLiteral(" has won")));
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("fen"), QStringLiteral("FEN|start"),
                                  QStringLiteral("read a FEN; print it normalised, the side to move, "
                                                 "the material signature and whether the game is decided"),
                                  runFen});

} // namespace

} // namespace dv::tool
