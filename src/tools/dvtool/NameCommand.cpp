/*
 * Names one move of a position in three notations. All arguments but the last form the position
 * and the last is the move in ICCS. The move must have a piece on its source square and pass
 * canmove before getmovename writes it as simplified, traditional and English names. Each refusal
 * prints a message and returns ExitBadInput.
 */
#include "Command.h"
#include "PositionArg.h"

#include "core/Iccs.h"
#include "core/MoveName.h"
#include "core/Rules.h"

namespace dv::tool {

namespace {

// ICCS as the record formats write it (H2-E2) or as engines do (h2e2).
bool readIccsArg(QString text, int& fx, int& fy, int& tx, int& ty)
{
    text = text.trimmed();
    // A compact move such as h2e2 becomes h2-e2, so parseiccs always sees the dashed form. Text of
    // any other length is passed on unchanged.
    if (text.size() == 4)
        text.insert(2, QLatin1Char('-'));
    return parseiccs(text, fx, fy, tx, ty);
}

int runName(const QStringList& args)
{
    const Command& self = *CommandRegistry::instance().find(QStringLiteral("name"));
    if (args.size() < 2)
        return usageError(self);
    Position p;
    QString error;
    // Joining the leading arguments lets a FEN arrive as several words. For "start h2e2" the
    // position text is just "start".
    if (!readPosition(args.mid(0, args.size() - 1).join(QLatin1Char(' ')), p, error)) {
        err(QStringLiteral("dvtool name: ") + error);
        return ExitBadInput;
    }
    const QString text = args.back();
    int fx, fy, tx, ty;
    if (!readIccsArg(text, fx, fy, tx, ty)) {
        err(QStringLiteral("dvtool name: cannot read move '%1': expected ICCS such as H2-E2 or h2e2").arg(text));
        return ExitBadInput;
    }
    // geticcs rebuilds the text from the parsed squares, so messages use that form whatever was
    // typed. Its left(2) is the source square and right(2) the target.
    const QString iccs = geticcs(fx, fy, tx, ty);
    if (isEmpty(p.board.at(fx, fy))) {
        err(QStringLiteral("dvtool name: there is no piece on %1").arg(iccs.left(2)));
        return ExitBadInput;
    }
    if (!canmove(p.board, fx, fy, tx, ty, false)) {
        err(QStringLiteral("dvtool name: the piece on %1 cannot move to %2").arg(iccs.left(2), iccs.right(2)));
        return ExitBadInput;
    }
    out(QStringLiteral("simplified: ") + getmovename(p.board, fx, fy, tx, ty, lgSimplified));
    out(QStringLiteral("traditional: ") + getmovename(p.board, fx, fy, tx, ty, lgTraditional));
    out(QStringLiteral("english: ") + getmovename(p.board, fx, fy, tx, ty, lgEnglish));
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("name"), QStringLiteral("FEN|start MOVE"),
                                  QStringLiteral("name an ICCS move (H2-E2 or h2e2) in simplified, traditional "
                                                 "and letter notation"),
                                  runName});

} // namespace

} // namespace dv::tool
