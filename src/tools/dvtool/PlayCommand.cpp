/*
 * Plays moves from a position and prints the move list and the final FEN. The first argument is
 * the position, so a FEN must come as one argument. Each later argument is a move: ICCS goes to
 * record.move as coordinates, and any other text goes to movestring as a name. The first refused
 * move stops the command, reporting its index, the side to move and the current FEN.
 */
#include "Command.h"
#include "PositionArg.h"

#include "core/Fen.h"
#include "core/Iccs.h"
#include "record/MoveManage.h"

#include <QRegularExpression>

namespace dv::tool {

namespace {

// ICCS in either form: H2-E2 or h2e2.
bool readIccs(const QString& name, int& fx, int& fy, int& tx, int& ty)
{
    // Only the compact four-character form is rewritten, so h2e2 becomes h2-e2. H2-E2 and all
    // other text reach parseiccs as given.
    static const QRegularExpression compact(QStringLiteral("^[a-iA-I][0-9][a-iA-I][0-9]$"));
    const QString text = compact.match(name).hasMatch() ? name.left(2) + QLatin1Char('-') + name.mid(2) : name;
    return parseiccs(text, fx, fy, tx, ty);
}

int runPlay(const QStringList& args)
{
    const Command& self = *CommandRegistry::instance().find(QStringLiteral("play"));
    if (args.isEmpty())
        return usageError(self);
    Position start;
    QString error;
    if (!readPosition(args.front(), start, error)) {
        err(QStringLiteral("dvtool play: ") + error);
        return ExitBadInput;
    }

    // A fresh record without undo takes the start position, side and move number into its header.
    // ValidateTree then runs before any move is played.
    TMoveManage record;
    record.KeepsUndo = false;
    record.NewRecord();
    record.header.board = start.board;
    record.header.color = start.side;
    record.header.bout = start.moveNumber;
    record.ValidateTree();

    for (int i = 1; i < args.size(); ++i) {
        const QString& name = args[i];
        int fx, fy, tx, ty;
        const bool accepted = readIccs(name, fx, fy, tx, ty) ? record.move(fx, fy, tx, ty)
                                                              : record.movestring(name, QString(), true);
        if (!accepted) {
            err(QStringLiteral("dvtool play: move %1 '%2' is not a legal move for %3 in %4")
                    .arg(i)
                    .arg(name, record.currcolor() == pcBlack ? QStringLiteral("black") : QStringLiteral("red"),
                         record.GetCurrentFEN()));
            return ExitBadInput;
        }
    }
    for (const QString& row : record.MoveListRows())
        out(row);
    out(QStringLiteral("fen: ") + record.GetCurrentFEN());
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("play"), QStringLiteral("FEN|start NAME..."),
                                  QStringLiteral("apply move names (Chinese, letters or ICCS) from a position; "
                                                 "print the move list and the final FEN"),
                                  runPlay});

} // namespace

} // namespace dv::tool
