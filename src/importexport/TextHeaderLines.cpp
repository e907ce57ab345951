/*
 * Recognises the header lines of a free-text score by the word each one begins with, and cuts out
 * the value. The key table is copied once into a static list of pointers sorted by word length,
 * longest first. Lookup returns the first key whose word prefixes the line, so "红方用时" is tried
 * before "红方" and never loses its lines to it. TextHeaderValue expects a key that
 * FindTextHeaderKey returned for the same line.
 */
#include "TextHeaderLines.h"

#include <algorithm>
#include <vector>

namespace dv {

namespace {

using K = TTextHeaderKind;
using H = TXQDataHeader;

// Every word of every field, in any order: the lookup tries longer words
// first, so that a word that begins another never takes its lines.
const TTextHeaderKey Keys[] = {
    {u"标题", K::Text, &H::name, true}, {u"標題", K::Text, &H::name, true},
    {u"棋局标题", K::Text, &H::name, true}, {u"棋局標題", K::Text, &H::name, true},
    {u"赛事", K::Text, &H::contest, true}, {u"比赛名称", K::Text, &H::contest, true},
    {u"比賽名稱", K::Text, &H::contest, true},
    {u"日期", K::Text, &H::date, true}, {u"比赛日期", K::Text, &H::date, true},
    {u"比賽日期", K::Text, &H::date, true},
    {u"地点", K::Text, &H::site, true}, {u"地點", K::Text, &H::site, true},
    {u"比赛地点", K::Text, &H::site, true}, {u"比賽地點", K::Text, &H::site, true},
    {u"红方", K::Text, &H::red, true}, {u"紅方", K::Text, &H::red, true},
    {u"红方棋手", K::Text, &H::red, true}, {u"紅方棋手", K::Text, &H::red, true},
    {u"黑方", K::Text, &H::black, true}, {u"黑方棋手", K::Text, &H::black, true},
    {u"结果", K::Result, nullptr, false}, {u"結果", K::Result, nullptr, false},
    {u"比赛结果", K::Result, nullptr, false}, {u"比賽結果", K::Result, nullptr, false},
    {u"评论", K::TextNoEmail, &H::commentator, false}, {u"解说", K::TextNoEmail, &H::commentator, false},
    {u"解說", K::TextNoEmail, &H::commentator, false}, {u"棋谱讲评", K::Text, &H::commentator, false},
    {u"棋譜講評", K::Text, &H::commentator, false},
    {u"作者", K::TextNoEmail, &H::creator, false}, {u"录入", K::TextNoEmail, &H::creator, false},
    {u"錄入", K::TextNoEmail, &H::creator, false}, {u"棋谱录入", K::Text, &H::creator, false},
    {u"棋譜錄入", K::Text, &H::creator, false},
    {u"分类", K::Text, &H::url, false}, {u"分類", K::Text, &H::url, false},
    {u"来源", K::Text, &H::from, false}, {u"來源", K::Text, &H::from, false},
    {u"赛事类型", K::Text, &H::contesttype, false}, {u"賽事類型", K::Text, &H::contesttype, false},
    {u"轮次", K::Text, &H::round, false}, {u"輪次", K::Text, &H::round, false},
    {u"组别", K::Text, &H::group, false}, {u"組別", K::Text, &H::group, false},
    {u"台次", K::Text, &H::table, false}, {u"臺次", K::Text, &H::table, false},
    {u"时间规则", K::Text, &H::timerule, false}, {u"時間規則", K::Text, &H::timerule, false},
    {u"红等级分", K::Text, &H::redrating, false}, {u"紅等級分", K::Text, &H::redrating, false},
    {u"红方用时", K::Text, &H::redtime, false}, {u"紅方用時", K::Text, &H::redtime, false},
    {u"红队", K::Text, &H::redteam, false}, {u"紅隊", K::Text, &H::redteam, false},
    {u"黑等级分", K::Text, &H::blackrating, false}, {u"黑等級分", K::Text, &H::blackrating, false},
    {u"黑方用时", K::Text, &H::blacktime, false}, {u"黑方用時", K::Text, &H::blacktime, false},
    {u"黑队", K::Text, &H::blackteam, false}, {u"黑隊", K::Text, &H::blackteam, false},
    {u"对局种类", K::Text, &H::recordkind, false}, {u"對局種類", K::Text, &H::recordkind, false},
    {u"结束方式", K::Text, &H::resulttype, false}, {u"結束方式", K::Text, &H::resulttype, false},
    {u"FEN", K::Position, nullptr, true},
    {u"创建日期", K::Dropped, nullptr, false}, {u"建立日期", K::Dropped, nullptr, false},
    {u"修改日期", K::Dropped, nullptr, false}, {u"ECCO", K::Dropped, nullptr, false},
    {u"棋谱类型", K::Dropped, nullptr, false}, {u"棋譜類型", K::Dropped, nullptr, false},
};

// Built on the first call and reused after that. The pointers stay valid because Keys is a static
// array.
const std::vector<const TTextHeaderKey*>& longestFirst()
{
    static const std::vector<const TTextHeaderKey*> keys = [] {
        std::vector<const TTextHeaderKey*> sorted;
        for (const TTextHeaderKey& key : Keys)
            sorted.push_back(&key);
        std::stable_sort(sorted.begin(), sorted.end(), [](const TTextHeaderKey* a, const TTextHeaderKey* b) {
            // Lengths count UTF-16 units up to the terminator, so "红方用时" has 4 and "FEN" has 3.
            // stable_sort keeps the table order among words of equal length.
            return std::char_traits<char16_t>::length(a->word) > std::char_traits<char16_t>::length(b->word);
        });
        return sorted;
    }();
    return keys;
}

} // namespace

const TTextHeaderKey* FindTextHeaderKey(QStringView line)
{
    // The match is case-sensitive and anchored at column 0. A line "fen ..." or one with a leading
    // blank matches no key.
    for (const TTextHeaderKey* key : longestFirst())
        if (line.startsWith(QStringView(key->word)))
            return key;
    return nullptr;
}

QString TextHeaderValue(QStringView line, const TTextHeaderKey& key)
{
    // Drops as many characters as the key's word has, which relies on the line starting with that
    // word.
    QString value = line.mid(qsizetype(std::char_traits<char16_t>::length(key.word))).toString();
    if (key.kind == TTextHeaderKind::TextNoEmail)
        value.remove(QStringLiteral("(Email:)"), Qt::CaseInsensitive);
    qsizetype start = 0;
    // Only leading ':', '：', blanks and ideographic spaces go. Tabs and trailing blanks stay in
    // the value.
    while (start < value.size() && QStringView(u":： \x3000").contains(value[start]))
        ++start;
    return value.mid(start);
}

} // namespace dv
