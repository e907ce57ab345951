/*
 * Translates between board squares and engine text. A square is a file letter plus a rank number
 * counted from Red's back rank: UCI counts from 1 and UCCI from 0, and rank r maps to board row 9
 * − (r − base). The rest builds the position, go, MultiPV and startup commands, and reads the
 * option lines the program uses.
 */
#include "EngineProtocol.h"

#include "core/Board.h"
#include "core/Fen.h"

#include <QRegularExpression>

namespace dv {

namespace {

constexpr int AnalysisDepth = 99;

// The rank digits of Red's back rank in the protocol's count.
int firstRank(TEngineProtocol protocol)
{
    // The value is 1 for UCI and 0 for UCCI.
    return protocol == epUCI ? 1 : 0;
}

// A square at `at`: file letter and rank number; the characters it takes, or 0.
int readSquare(TEngineProtocol protocol, QStringView text, qsizetype at, int& x, int& y)
{
    // A square needs at least the file letter and one digit.
    if (at + 1 >= text.size())
        return 0;
    // The file is not checked here; inRange rejects it together with the row.
    const int file = text[at].unicode() - u'a';
    int rank = 0;
    int used = 1;
    // Up to two digits are read. UCI "h2" is rank 2, giving row 9 − (2 − 1) = 8; UCCI "h2" gives
    // row 7.
    while (used <= 2 && at + used < text.size() && text[at + used].isDigit())
        rank = rank * 10 + (text[at + used++].unicode() - u'0');
    if (used == 1)
        return 0;
    // "a10" only in UCI, where ranks run to 10.
    const int row = 9 - (rank - firstRank(protocol));
    if (!inRange(file, row))
        return 0;
    x = file;
    y = row;
    return used;
}

} // namespace

void ReadEngineOption(const QString& line, TEngineOptions& options)
{
    // Matches "option name X type Y ..." with "name" optional. The name is a single word, and
    // everything after the type is split into words.
    static const QRegularExpression pattern(QStringLiteral("^option\\s+(?:name\\s+)?(\\S+)\\s+type\\s+(\\S+)(.*)$"));
    const auto m = pattern.match(line.trimmed());
    if (!m.hasMatch())
        return;
    const QString name = m.captured(1);
    const QStringList rest = m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (name.compare(QLatin1String("MultiPV"), Qt::CaseInsensitive) == 0) {
        // "... type spin default 1 min 1 max 500" gives multiPVMax 500. An unreadable or negative
        // value becomes 0.
        const qsizetype max = rest.indexOf(QStringLiteral("max"));
        if (max >= 0 && max + 1 < rest.size())
            options.multiPVMax = std::max(0, rest[max + 1].toInt());
    } else if (name == QLatin1String("UCI_Variant")) {
        // The variant flag is set only when "xiangqi" is one of the option's words, and cleared
        // otherwise.
        options.xiangqiVariant = rest.contains(QStringLiteral("xiangqi"));
    }
}

QString EngineMoveText(TEngineProtocol protocol, int fx, int fy, int tx, int ty)
{
    const int base = firstRank(protocol);
    // A move from (7,9) to (4,9) reads "h0e0" in UCCI and "h1e1" in UCI.
    return QStringLiteral("%1%2%3%4")
        .arg(QChar(u'a' + fx))
        .arg(9 - fy + base)
        .arg(QChar(u'a' + tx))
        .arg(9 - ty + base);
}

int ReadEngineMoveText(TEngineProtocol protocol, QStringView text, int& fx, int& fy, int& tx, int& ty)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int from = readSquare(protocol, text, 0, x1, y1);
    // The second square starts where the first ended. Nothing is written unless both read. The
    // character count lets callers check that a whole word was a move.
    const int to = from ? readSquare(protocol, text, from, x2, y2) : 0;
    if (!to)
        return 0;
    fx = x1;
    fy = y1;
    tx = x2;
    ty = y2;
    return from + to;
}

QString EnginePositionCommand(TEngineProtocol protocol, const TUCCIPosition& position)
{
    QString command = QStringLiteral("position fen ") +
                      PositionToFEN(position.baseBoard, position.baseSide, 0, position.baseMoveNumber);
    if (!position.moves.empty()) {
        command += QStringLiteral(" moves");
        // The moves after the base position are listed, so the engine replays the game up to the
        // current position.
        for (const TMove m : position.moves)
            command += QLatin1Char(' ') + EngineMoveText(protocol, m.fx, m.fy, m.tx, m.ty);
    }
    return command;
}

QString EngineGoCommand(TEngineProtocol protocol, const TEngineSettings& settings)
{
    // UCCI takes the time in milliseconds after "time"; a depth of 0 searches without a depth
    // limit.
    if (protocol != epUCI) {
        if (!settings.useDeep)
            return QStringLiteral("go time %1").arg(qint64(settings.time) * 1000);
        if (settings.deep == 0)
            return QStringLiteral("go depth infinite");
        return QStringLiteral("go depth %1").arg(settings.deep);
    }
    if (!settings.useDeep)
        return QStringLiteral("go movetime %1").arg(qint64(settings.time) * 1000);
    if (settings.deep == 0)
        return QStringLiteral("go infinite");
    return QStringLiteral("go depth %1").arg(settings.deep);
}

QString EngineInfiniteGoCommand(TEngineProtocol protocol)
{
    // For UCCI, analysis is a search to the fixed depth AnalysisDepth.
    return protocol == epUCI ? QStringLiteral("go infinite") : QStringLiteral("go depth %1").arg(AnalysisDepth);
}

QString EngineMultiPVCommand(TEngineProtocol protocol, int lines)
{
    // The two protocols spell setoption differently: UCI uses "name … value", UCCI gives the name
    // and value directly.
    return protocol == epUCI ? QStringLiteral("setoption name MultiPV value %1").arg(lines)
                             : QStringLiteral("setoption MultiPV %1").arg(lines);
}

QStringList UCIStartupCommands(const TEngineOptions& offered, const QString& extra)
{
    QStringList lines;
    // The variant command is sent when the engine offered xiangqi, or when the offered options are
    // not marked complete.
    if (offered.xiangqiVariant || !offered.complete)
        lines << QStringLiteral("setoption name UCI_Variant value xiangqi");
    if (!extra.isEmpty())
        lines << extra;
    return lines;
}

} // namespace dv
