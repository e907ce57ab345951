/*
 * Counts the legal move sequences of a given depth with perft, then prints the count, the elapsed
 * time and the speed. The depth comes first. Any following words are joined into a FEN, and
 * without them the initial position is used.
 */
#include "Command.h"
#include "PositionArg.h"

#include "core/Fen.h"
#include "core/MoveGen.h"

#include <QElapsedTimer>

namespace dv::tool {

namespace {

int runPerft(const QStringList& args)
{
    const Command& self = *CommandRegistry::instance().find(QStringLiteral("perft"));
    if (args.isEmpty())
        return usageError(self);
    bool ok = false;
    const int depth = args.front().toInt(&ok);
    // Depth is limited to 1 through 12. Non-numeric or out-of-range text is refused before any
    // position is read.
    if (!ok || depth < 1 || depth > 12) {
        err(QStringLiteral("dvtool perft: depth must be a whole number from 1 to 12"));
        return ExitBadInput;
    }
    Position p;
    QString error;
    const QString fen = args.size() > 1 ? args.mid(1).join(QLatin1Char(' ')) : InitialFEN;
    if (!readPosition(fen, p, error)) {
        err(QStringLiteral("dvtool perft: ") + error);
        return ExitBadInput;
    }
    QElapsedTimer timer;
    timer.start();
    const std::uint64_t nodes = perft(p.board, p.side, depth);
    // The time is at least one nanosecond, so the speed below never divides by zero. For example,
    // 1000 nodes in 2,000,000 ns prints "2.0 ms" and "500000 nodes/s".
    const qint64 ns = std::max<qint64>(timer.nsecsElapsed(), 1);
    out(QStringLiteral("perft %1: %2").arg(depth).arg(nodes));
    out(QStringLiteral("time: %1 ms, %2 nodes/s")
            .arg(double(ns) / 1e6, 0, 'f', 1)
            .arg(qint64(double(nodes) * 1e9 / double(ns))));
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("perft"), QStringLiteral("DEPTH [FEN|start]"),
                                  QStringLiteral("count the legal move sequences of DEPTH plies "
                                                 "(self-check rule) from the start position or FEN"),
                                  runPerft});

} // namespace

} // namespace dv::tool
