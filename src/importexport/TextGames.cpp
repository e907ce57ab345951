#include "TextGames.h"

#include "TextHeaderLines.h"
#include "TextMoves.h"

namespace dv {

namespace {

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

qsizetype lineStart(QStringView text, qsizetype at)
{
    while (at > 0 && !isLineBreak(text[at - 1]))
        --at;
    return at;
}

qsizetype lineEnd(QStringView text, qsizetype at)
{
    while (at < text.size() && !isLineBreak(text[at]))
        ++at;
    return at;
}

// The start of the line after the line break at `at` (CR LF, LF or CR).
qsizetype afterLineBreak(QStringView text, qsizetype at)
{
    if (at < text.size() && text[at] == u'\r')
        ++at;
    if (at < text.size() && text[at] == u'\n')
        ++at;
    return at;
}

// Where the game that holds the move at `next` begins, when the text
// between the previous game's last move (ending at `gapStart`) and it
// shows one; -1 when the move continues the game.
qsizetype gameStart(QStringView text, qsizetype gapStart, qsizetype next)
{
    const int number = TextMoveNumber(text, next);
    if (number != 1 && number != -1)
        return -1;
    qsizetype afterBlankLine = -1;
    // The lines that begin inside the gap, the move's own line excluded.
    for (qsizetype at = afterLineBreak(text, lineEnd(text, gapStart)); at < next;) {
        const qsizetype end = lineEnd(text, at);
        if (end >= next)
            break;
        const QStringView line = text.sliced(at, end - at);
        if (const TTextHeaderKey* key = FindTextHeaderKey(line); key && key->opensGame)
            return at;
        at = afterLineBreak(text, end);
        if (line.trimmed().isEmpty() && afterBlankLine < 0)
            afterBlankLine = at;
    }
    if (number != 1)
        return -1;
    return afterBlankLine >= 0 ? afterBlankLine : lineStart(text, next);
}

} // namespace

std::vector<TGameSpan> SplitTextGames(QStringView text, const QString& extraFiller)
{
    // The import drops "…" before it looks for moves; a blank keeps the
    // places where they are.
    QString scan = text.toString();
    scan.replace(QChar(u'\x2026'), QChar(u' '));
    const std::vector<TTextMove> moves = FindTextMoves(scan, extraFiller);
    std::vector<TGameSpan> games;
    qsizetype start = 0;
    for (size_t i = 1; i < moves.size(); ++i) {
        const qsizetype begin = gameStart(text, moves[i - 1].at + 4, moves[i].at);
        if (begin < 0)
            continue;
        games.push_back({start, begin - start});
        start = begin;
    }
    games.push_back({start, text.size() - start});
    return games;
}

} // namespace dv
