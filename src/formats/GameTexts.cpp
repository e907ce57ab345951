#include "GameTexts.h"

#include "PgnScanner.h"

namespace dv {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\x3000'; }

// Whether only blanks stand between the last line break before `at` and `at`.
bool startsLine(QStringView text, qsizetype at)
{
    while (at > 0 && isBlank(text[at - 1]))
        --at;
    return at == 0 || text[at - 1] == u'\n';
}

bool hasMoveText(const TPgnItem& item)
{
    switch (item.kind) {
    case TPgnItemKind::Open:
    case TPgnItemKind::Close:
    case TPgnItemKind::Number:
        return true;
    case TPgnItemKind::Text:
        return !item.text.trimmed().isEmpty();
    default:
        return false;
    }
}

} // namespace

std::vector<TGameSpan> SplitGameTexts(QStringView text)
{
    std::vector<TGameSpan> games;
    if (text.trimmed().isEmpty())
        return games;
    qsizetype start = 0;
    bool tagged = false;   // the game has a tag section
    bool moveText = false; // and what follows its tags has begun
    TPgnScanner scanner(text, TPgnMoves::None);
    for (TPgnItem item = scanner.Next(); item.kind != TPgnItemKind::End; item = scanner.Next()) {
        const qsizetype at = item.text.data() - text.data();
        const bool section = item.kind == TPgnItemKind::Tag || item.kind == TPgnItemKind::Section;
        if (section && moveText && startsLine(text, at)) {
            games.push_back({start, at - start});
            start = at;
            tagged = false;
            moveText = false;
        }
        // A comment after the tags is part of the game's moves (a position
        // given by its FEN may have nothing else); one before any tag is not.
        moveText = moveText || hasMoveText(item) || (tagged && item.kind == TPgnItemKind::Comment);
        tagged = tagged || section;
    }
    games.push_back({start, text.size() - start});
    return games;
}

} // namespace dv
