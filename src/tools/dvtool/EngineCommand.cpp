/*
 * Implements the engine command: reads --path, --depth or --time in any order, joins the other
 * words into a position (start, a FEN or a record file) and turns it into an engine position and
 * FEN. It then prepares a UCCI engine, asks it to think once and prints the position, the engine's
 * line, the outcome and, if the engine gave a move, that move in ICCS and as a Chinese move name.
 * The engine must be prepared before IsAvailable and Think are called, and it is shut down right
 * after Think whether or not an answer came. Before printing, the move is checked for legality on
 * the board and side to move derived from the position.
 */
#include "Command.h"
#include "EnginePositionArg.h"

#include "core/Fen.h"
#include "core/Iccs.h"
#include "core/MoveName.h"
#include "engines/UCCI.h"
#include "engines/UCCIRecordPosition.h"

#include <QCoreApplication>

namespace dv::tool {

namespace {

const Command& self()
{
    return *CommandRegistry::instance().find(QStringLiteral("engine"));
}

QString outcomeName(TUCCIOutcome outcome)
{
    switch (outcome) {
    case uoMove:
        return QStringLiteral("move");
    case uoDraw:
        return QStringLiteral("move with a draw offer");
    case uoResign:
        return QStringLiteral("resignation");
    case uoNoMove:
        return QStringLiteral("no move");
    }
    // Reached only for a value outside the four handled cases, giving empty text.
    return QString();
}

bool readNumber(const QString& text, int lowest, int highest, int& value)
{
    bool ok = false;
    // The value is written even when the text is not a number or is out of range; toInt gives 0 on
    // failure, so callers must use the return value.
    value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest;
}

// Reads the options in any order; what is left is the position.
int readOptions(const QStringList& args, TEngineSettings& settings, QString& position)
{
    bool depthGiven = false, timeGiven = false;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool option = a == QLatin1String("--path") || a == QLatin1String("--depth") || a == QLatin1String("--time");
        if (!option) {
            rest << a;
            continue;
        }
        // An option given as the last word, with no value after it, prints the usage.
        if (i + 1 >= args.size())
            return usageError(self());
        // The ++i consumes the value, so an option's value never ends up among the position words.
        const QString& value = args[++i];
        if (a == QLatin1String("--path")) {
            settings.path = value;
        } else if (a == QLatin1String("--depth")) {
            depthGiven = true;
            settings.useDeep = true;
            // The range is inclusive, 0 to 99, and 0 means no limit.
            if (!readNumber(value, 0, 99, settings.deep)) {
                err(QStringLiteral("dvtool engine: depth must be a whole number from 0 (no limit) to 99"));
                return ExitBadInput;
            }
        } else {
            timeGiven = true;
            settings.useDeep = false;
            if (!readNumber(value, 0, 9999, settings.time)) {
                err(QStringLiteral("dvtool engine: time must be a whole number of seconds from 0 to 9999"));
                return ExitBadInput;
            }
        }
    }
    // Both --path and at least one position word are required.
    if (settings.path.isEmpty() || rest.isEmpty())
        return usageError(self());
    // Giving both options is refused here, after the loop, so the order of the options does not
    // matter.
    if (depthGiven && timeGiven) {
        err(QStringLiteral("dvtool engine: give either --depth or --time, not both"));
        return ExitBadInput;
    }
    // A FEN given as several words is joined back with single spaces; for example, "--depth 5
    // start --path e" leaves rest = [start].
    position = rest.join(QLatin1Char(' '));
    return ExitOk;
}

int runEngine(const QStringList& args)
{
    TEngineSettings settings;
    QString positionText;
    if (const int code = readOptions(args, settings, positionText); code != ExitOk)
        return code;
    TUCCIPosition position;
    QString fen, error;
    if (!readEnginePosition(positionText, position, fen, error)) {
        err(QStringLiteral("dvtool engine: ") + error);
        return ExitBadInput;
    }
    TPieceColor side = pcRed;
    // UCCIPositionBoard writes the side to move through the pointer; the board and side are kept
    // for the legality check and the move name below.
    const TBoard board = UCCIPositionBoard(position, &side);

    TUCCI engine;
    engine.Prepare(0, settings, QCoreApplication::applicationDirPath());
    if (!engine.IsAvailable()) {
        err(QStringLiteral("dvtool engine: no engine file at '%1'").arg(settings.path));
        return ExitBadInput;
    }
    TUCCIAnswer answer;
    const bool answered = engine.Think(position, answer);
    // The engine is shut down before the answer is examined, so it stops on both the success path
    // and the failure path.
    engine.Shutdown();
    if (!answered) {
        err(QStringLiteral("dvtool engine: ") + engine.LastErrorText());
        return ExitFailure;
    }
    out(QStringLiteral("position: %1").arg(fen));
    out(QStringLiteral("engine: %1").arg(answer.line));
    out(QStringLiteral("outcome: %1").arg(outcomeName(answer.outcome)));
    // With no move, such as after a resignation, "move: none" is printed and the command still
    // succeeds.
    if (!answer.hasMove()) {
        out(QStringLiteral("move: none"));
        return ExitOk;
    }
    // The ICCS text is made before the legality check so that an illegal move can be named in the
    // error.
    const QString iccs = geticcs(answer.fx, answer.fy, answer.tx, answer.ty);
    if (!IsLegalAnswer(board, side, answer)) {
        err(QStringLiteral("dvtool engine: the engine's move %1 is not legal in this position").arg(iccs));
        return ExitFailure;
    }
    out(QStringLiteral("move: %1 %2")
            .arg(iccs, getmovename(board, answer.fx, answer.fy, answer.tx, answer.ty, lgSimplified)));
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("engine"),
                                  QStringLiteral("--path ENGINE [--depth N | --time S] (start | FEN | RECORD-FILE)"),
                                  QStringLiteral("ask a UCCI engine for one move in the start position, a FEN or "
                                                 "a record file's saved or last position (default depth 8) and "
                                                 "print it in ICCS and Chinese notation"),
                                  runEngine});

} // namespace

} // namespace dv::tool
