/*
 * Reads DhtmlXQ records into a TMoveManage and splits a text into such records. Import first
 * collects the move tags, sorted by variation number, and queues the comment tags by variation and
 * move. It reads the header tags from a copy of the text with those tags cut out. It then rebuilds
 * the record: the header, the main line from the movelist, and each variation replayed from the
 * end node of its parent line. Comments are taken from their queues as the moves are played.
 */
#include "XQDongPingImport.h"

#include "DhtmlXQText.h"
#include "ImportExportNames.h"
#include "LazyChain.h"
#include "ResultWords.h"

#include "core/CoreServices.h"
#include "core/Timestamp.h"
#include "record/MoveManage.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <map>

namespace dv {

namespace {

const TImportExportNames Names{{u"东萍UBB格式", u"東萍UBB格式"},
                               {u"东萍UBB格式|导入东萍UBB格式的棋谱。", u"東萍UBB格式|匯入東萍UBB格式的棋譜。"}};

// The first piece is 14 characters long and the comment tag's first piece is 16, which is why
// readVariations and readComments skip exactly those counts.
const TChainPiece MoveTag[] = {{u"[DhtmlXQ_move_"}, {u"[/DhtmlXQ_move_", 1}, {u"]", 1}};
const TChainPiece CommentTag[] = {{u"[DhtmlXQ_comment"}, {u"[/DhtmlXQ_comment", 1}, {u"]", 1}};

template <std::size_t N>
TChainMatch findTag(QStringView text, qsizetype from, const TChainPiece (&tag)[N])
{
    // FindChain takes the pieces as one list, and this helper hands over exactly three.
    static_assert(N == 3);
    return FindChain(text, from, {tag[0], tag[1], tag[2]});
}

// Every match of a tag pattern, in text order.
template <std::size_t N, class Visit>
void forEachTag(QStringView text, const TChainPiece (&tag)[N], Visit visit)
{
    // Each search resumes at the previous match's end, so matches never overlap.
    for (TChainMatch m = findTag(text, 0, tag); m.found(); m = findTag(text, m.end, tag))
        visit(text.sliced(m.start, m.length()));
}

template <std::size_t N>
QString withoutTags(QStringView text, const TChainPiece (&tag)[N])
{
    QString result;
    qsizetype kept = 0;
    for (TChainMatch m = findTag(text, 0, tag); m.found(); m = findTag(text, m.end, tag)) {
        // Keeps the text between matches and drops each match whole: "a[tag…]b" becomes "ab".
        result += text.sliced(kept, m.start - kept);
        kept = m.end;
    }
    result += text.sliced(kept);
    return result;
}

// A variation as its tag gives it.
struct TVariation {
    // These come from the three numbers of a "[DhtmlXQ_move_P_S_N]" key: the parent line, the move
    // number the line starts at, and the line's own number.
    int parent = 0;
    int start = 0;
    int number = 0;
    QString moves;
};

bool toNumber(QStringView text, int& value)
{
    bool ok = false;
    // On failure value is still written (toInt gives 0), so callers must check the return.
    value = text.toInt(&ok);
    return ok;
}

// The comments of a text by variation and move number, each used once.
class TComments {
public:
    // Several comments under one key queue up in text order, and Take hands them out first in,
    // first out.
    void Add(int variation, int move, const QString& text) { m_comments[{variation, move}].push_back(text); }

    QString Take(int variation, int move)
    {
        const auto it = m_comments.find({variation, move});
        if (it == m_comments.end() || it->second.empty())
            return QString();
        QString text = it->second.front();
        it->second.pop_front();
        // "||" turns back into line breaks. The generator's closing line is removed in both
        // scripts, and entities are decoded last. Text that only decodes to "||" or to that line
        // after this step is therefore kept.
        text.replace(QStringLiteral("||"), QStringLiteral("\r\n"));
        const QString generated = QStringLiteral("\r\n\r\n棋谱由Dorvanta生成。");
        text.remove(generated);
        text.remove(ToLanguageScript(lgTraditional, generated));
        return DecodeEntities(text);
    }

private:
    std::map<std::pair<int, int>, std::deque<QString>> m_comments;
};

TComments readComments(QStringView text)
{
    TComments comments;
    forEachTag(text, CommentTag, [&](QStringView tag) {
        // For "[DhtmlXQ_comment3_5]" the key is "3_5", meaning variation 3, move 5.
        // "[DhtmlXQ_comment5]" means variation 0, move 5.
        const QStringView rest = tag.sliced(16);
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            return;
        const QList<QStringView> key = rest.first(close).split(u'_');
        QStringView body = rest.sliced(close + 1);
        // The body ends at the first "[/Dht", in any case.
        if (const qsizetype end = body.indexOf(u"[/Dht", 0, Qt::CaseInsensitive); end >= 0)
            body = body.first(end);
        int variation = 0, move = 0;
        bool readable = true;
        if (key.size() == 1)
            readable = toNumber(key[0], move);
        else if (key.size() == 2)
            readable = toNumber(key[0], variation) && toNumber(key[1], move);
        else
            return;
        if (readable)
            comments.Add(variation, move, body.toString());
    });
    return comments;
}

std::vector<TVariation> readVariations(QStringView text)
{
    std::vector<TVariation> variations;
    forEachTag(text, MoveTag, [&](QStringView tag) {
        // "[DhtmlXQ_move_0_5_1]" gives parent 0, start 5 and number 1. The digits run up to the
        // next '['.
        const QStringView rest = tag.sliced(14);
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            return;
        const QList<QStringView> key = rest.first(close).split(u'_');
        TVariation v;
        // A key that does not read places the variation nowhere: it is
        // left out.
        if (key.size() != 3 || !toNumber(key[0], v.parent) || !toNumber(key[1], v.start) ||
            !toNumber(key[2], v.number))
            return;
        QStringView moves = rest.sliced(close + 1);
        if (const qsizetype end = moves.indexOf(u'['); end >= 0)
            moves = moves.first(end);
        v.moves = moves.toString();
        variations.push_back(std::move(v));
    });
    // The import builds lines in this order and stops at a parent not built yet. Sorting lets a
    // parent numbered below its branches be placed first. Equal numbers keep their text order.
    std::stable_sort(variations.begin(), variations.end(),
                     [](const TVariation& a, const TVariation& b) { return a.number < b.number; });
    return variations;
}

// The main line's four-digit moves: the movelist, or the digits after an
// older page's " DhtmlXQ_movelist" parameter.
QString mainLine(const QString& work)
{
    const QString list = DhtmlXQTag(work, u"movelist");
    if (!list.isEmpty()) {
        // Digits only means plain four-digit moves. Otherwise every 12-character group gives its
        // first 4 characters, so a 24-character list yields 8 digits.
        if (std::none_of(list.begin(), list.end(), [](QChar c) { return c > u'9'; }))
            return list;
        // Groups of twelve characters, a move and eight letters of its own.
        QString moves;
        for (qsizetype at = 0; at + 4 <= list.size(); at += 12)
            moves += list.mid(at, 4);
        return moves;
    }
    const qsizetype marker = work.indexOf(QStringLiteral(" DhtmlXQ_movelist"));
    if (marker < 0)
        return QString();
    qsizetype at = marker;
    // Looks at most 45 characters past the marker for the first digit. If none turns up, end stays
    // at at and the result is empty.
    while (at < work.size() && at - marker < 45 && !(work[at] >= u'0' && work[at] <= u'9'))
        ++at;
    qsizetype end = at;
    while (end < work.size() && work[end] >= u'0' && work[end] <= u'9')
        ++end;
    return work.mid(at, end - at);
}

int digit(QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1; }

// Plays the four digits at `at` of a run; false when the record refuses.
bool playMove(TMoveManage& record, QStringView moves, qsizetype at, const QString& comment)
{
    // Any non-digit makes the move fail without reaching record.move.
    const int fx = digit(moves[at]), fy = digit(moves[at + 1]), tx = digit(moves[at + 2]), ty = digit(moves[at + 3]);
    return fx >= 0 && fy >= 0 && tx >= 0 && ty >= 0 && record.move(fx, fy, tx, ty, comment);
}

bool hasHan(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// A player's value of two words: "张三 (上海)" is player and team, "上海
// 张三" team and player. Romanised names ("ZHAO GuoRong") are two words
// too and are not taken apart.
void splitName(QString& player, QString& team)
{
    // Only values with exactly two parts split by single spaces are taken apart. When they are,
    // the team replaces whatever was read from the team's own tag.
    const QStringList parts = player.split(u' ');
    if (parts.size() != 2)
        return;
    // The bracket part is kept as it stands: "张三 (上海)" gives the team "(上海)".
    if (parts[1].contains(u'(') || parts[1].contains(u'（')) {
        player = parts[0];
        team = parts[1];
    } else if (hasHan(parts[0]) && hasHan(parts[1])) {
        team = parts[0];
        player = parts[1];
    }
}

// The result a page writes; the dpxq master pages write W, L and D for
// Red's win, loss and draw.
int readResult(const QString& value)
{
    // The letters are matched after trimming and in any case. Any other value goes to the word
    // reader.
    const QString token = value.trimmed().toUpper();
    if (token == u"W")
        return 1;
    if (token == u"L")
        return 2;
    if (token == u"D")
        return 3;
    return ResultFromWords(value);
}

// The last node of the line through the selected continuations from `node`.
TMoveNode* lineEnd(TMoveNode* node)
{
    // Stops at the first node whose SelectedChild is null.
    while (TMoveNode* next = SelectedChild(*node))
        node = next;
    return node;
}

// Makes the line from the root to `node` the selected one.
void selectPathTo(TMoveNode* node)
{
    // Walks up from node to the root, pointing each parent's select at the child on the path.
    for (; node->parent; node = node->parent) {
        TMoveNode& parent = *node->parent;
        for (size_t i = 0; i < parent.child.size(); ++i)
            if (parent.child[i].get() == node)
                parent.select = int(i);
    }
}

} // namespace

QString TXQDongPingImport::GetName() const { return NameInLanguage(Names, m_language); }

QString TXQDongPingImport::GetHint() const { return HintInLanguage(Names, m_language); }

// Each game runs from one "[DhtmlXQ]" to the next. Any text before the first marker stays with the
// first game.
std::vector<TGameSpan> TXQDongPingImport::SplitGames(QStringView text) const
{
    std::vector<TGameSpan> games;
    const QStringView marker = u"[DhtmlXQ]";
    qsizetype at = text.indexOf(marker);
    if (at < 0)
        return TXQImport::SplitGames(text);
    qsizetype start = 0;
    for (qsizetype next = text.indexOf(marker, at + 1); next >= 0; next = text.indexOf(marker, next + 1)) {
        games.push_back({start, next - start});
        start = next;
    }
    games.push_back({start, text.size() - start});
    return games;
}

bool TXQDongPingImport::Import(const QString& text, TMoveManage& record)
{
    ClearError();
    // The check is case-sensitive, like the tag lookups.
    if (!text.contains(QStringLiteral("DhtmlXQ")))
        return Fail(ToLanguageScript(m_language, QStringLiteral("文本中没有东萍UBB格式（DhtmlXQ）的棋谱。")));
    // The header lookups see the text without move and comment tag bodies. Variations and comments
    // are read from the full text.
    const QString work = withoutTags(withoutTags(text, MoveTag), CommentTag);
    const std::vector<TVariation> variations = readVariations(text);
    TComments comments = readComments(text);

    TXQDataHeader header;
    InitHeader(header);
    struct TTextTag {
        const char16_t* name;
        QString TXQDataHeader::*field;
    };
    static const TTextTag textTags[] = {
        {u"title", &TXQDataHeader::name},         {u"event", &TXQDataHeader::contest},
        {u"date", &TXQDataHeader::date},          {u"place", &TXQDataHeader::site},
        {u"round", &TXQDataHeader::round},        {u"table", &TXQDataHeader::table},
        {u"red", &TXQDataHeader::red},            {u"redteam", &TXQDataHeader::redteam},
        {u"redrating", &TXQDataHeader::redrating}, {u"redtime", &TXQDataHeader::redtime},
        {u"black", &TXQDataHeader::black},        {u"blackteam", &TXQDataHeader::blackteam},
        {u"blackrating", &TXQDataHeader::blackrating}, {u"blacktime", &TXQDataHeader::blacktime},
        {u"remark", &TXQDataHeader::commentator}, {u"author", &TXQDataHeader::creator},
        {u"timerule", &TXQDataHeader::timerule},  {u"endtype", &TXQDataHeader::resulttype},
        {u"gametype", &TXQDataHeader::recordkind}, {u"adddate", &TXQDataHeader::datecreated},
        {u"editdate", &TXQDataHeader::datemodified},
    };
    for (const TTextTag& tag : textTags)
        header.*tag.field = DhtmlXQTag(work, QStringView(tag.name));
    // An empty creation or modification date is set to the current timestamp.
    if (header.datecreated.isEmpty())
        header.datecreated = FormatTimestamp(QStringLiteral("-"), QStringLiteral(":"));
    if (header.datemodified.isEmpty())
        header.datemodified = FormatTimestamp(QStringLiteral("-"), QStringLiteral(":"));
    header.recordresult = readResult(DhtmlXQTag(work, u"result"));
    // A binit that does not read leaves the standard opening position. recordtype then becomes 1
    // for that position and 3 for any other.
    const bool positioned = BoardFromBinit(DhtmlXQTag(work, u"binit"), header.board);
    if (!positioned)
        header.board = InitialBoard;
    header.recordtype = header.board == InitialBoard ? 1 : 3;
    header.color = pcRed;
    header.bout = 1;
    splitName(header.red, header.redteam);
    splitName(header.black, header.blackteam);

    const QString line = mainLine(work);
    // At least one four-digit move or a readable position is needed.
    if (!positioned && line.size() < 4)
        return Fail(ToLanguageScript(m_language, QStringLiteral("东萍UBB格式的棋谱中既没有局面也没有棋步。")));
    // The side to move is the colour of the piece on the first move's from-square. When that
    // square is off the board or empty, Red stays.
    if (line.size() > 3) {
        const int fx = digit(line[0]), fy = digit(line[1]);
        if (inRange(fx, fy) && !isEmpty(header.board.at(fx, fy)))
            header.color = header.board.at(fx, fy).Color;
    }

    // The record goes back to its root and is cleared from there before the new header goes in.
    record.First();
    record.DeleteFromCurrent();
    record.header = header;
    record.RevalidateTree();
    // Key (0,0), the "comment0" tag, belongs to the starting position.
    record.currmovenode().comment = comments.Take(0, 0);
    for (qsizetype i = 0; i + 4 <= line.size(); i += 4)
        playMove(record, line, i, comments.Take(0, int(i / 4) + 1));
    record.First();
    // Taken right after the main line is played, while its path is the selected one.
    TMoveNode* const mainEnd = lineEnd(&record.rootmovenode());

    // Each variation continues the line of its parent from its start: the
    // parent's line is selected, the record goes to the move before, and
    // the variation's moves follow. A line is known by the last node it
    // reached, so that nothing is copied per variation.
    QHash<int, TMoveNode*> ends;
    for (const TVariation& v : variations) {
        TMoveNode* base = mainEnd;
        if (v.parent != 0) {
            const auto found = ends.constFind(v.parent);
            if (found == ends.constEnd())
                break;
            base = *found;
        }
        selectPathTo(base);
        record.First();
        // A start of 5 goes to move 4 and plays the variation as move 5. Starts of 0 and 1 both
        // begin at the root.
        record.gohere(std::max(0, v.start - 1));
        for (qsizetype i = 0; i + 4 <= v.moves.size(); i += 4)
            playMove(record, v.moves, i, comments.Take(v.number, record.no() + 1));
        // The first line with a given number keeps its end; later duplicates do not replace it.
        if (!ends.contains(v.number))
            ends.insert(v.number, lineEnd(&record.currmovenode()));
        record.First();
    }

    // Every node goes back to its first continuation, undoing the selections made while building.
    ForEachNode(record.rootmovenode(), [](TMoveNode& node) { node.select = 0; });
    record.First();
    return true;
}

} // namespace dv
