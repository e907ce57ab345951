/*
 * Reads a move name in a position and prints it as ICCS. A trailing red or black picks the mover,
 * otherwise the FEN's side to move is used. The last remaining argument is the name and the
 * arguments before it form the position. parsemovename finds the squares, and a name it cannot
 * match returns ExitBadInput.
 */
#include "Command.h"
#include "PositionArg.h"

#include "core/Iccs.h"
#include "core/MoveNameParser.h"

#include <optional>

namespace dv::tool {

namespace {

int runParse(const QStringList& args)
{
    const Command& self = *CommandRegistry::instance().find(QStringLiteral("parse"));
    if (args.size() < 2)
        return usageError(self);
    QStringList rest = args;
    std::optional<TPieceColor> side;
    // The colour is taken off only when at least three arguments remain. So in "start red", red is
    // read as the move name rather than leaving no name at all.
    if (rest.size() >= 3 && (rest.back() == QLatin1String("red") || rest.back() == QLatin1String("black"))) {
        side = rest.back() == QLatin1String("red") ? pcRed : pcBlack;
        rest.removeLast();
    }
    const QString name = rest.takeLast();
    Position p;
    QString error;
    if (!readPosition(rest.join(QLatin1Char(' ')), p, error)) {
        err(QStringLiteral("dvtool parse: ") + error);
        return ExitBadInput;
    }
    const TPieceColor mover = side.value_or(p.side);
    int fx, fy, tx, ty;
    if (!parsemovename(p.board, name, mover, false, fx, fy, tx, ty)) {
        err(QStringLiteral("dvtool parse: '%1' names no move of %2 in this position")
                .arg(name, mover == pcRed ? QStringLiteral("red") : QStringLiteral("black")));
        return ExitBadInput;
    }
    out(geticcs(fx, fy, tx, ty));
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("parse"), QStringLiteral("FEN|start NAME [red|black]"),
                                  QStringLiteral("read a move name (炮二平五, 马８进７, C2.5 ...) for the side to "
                                                 "move or the side given; print it in ICCS"),
                                  runParse});

} // namespace

} // namespace dv::tool
