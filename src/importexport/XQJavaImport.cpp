/*
 * Reads a Java board applet's parameters from a page's HTML into the record. Import first settles
 * the notation: the first position parameter of Forms that is found fixes it, and without one the
 * movelist's characters decide. boardOf builds the starting board from the position text, and
 * moveAt decodes each fixed-width move. The header takes applet values only where they are
 * non-empty. The tree is deleted from its start and the new header set before any move is
 * replayed, so the moves are checked against the applet's board.
 */
#include "XQJavaImport.h"

#include "DhtmlXQText.h"
#include "ImportExportNames.h"
#include "LazyChain.h"

#include "core/CoreServices.h"
#include "record/MoveManage.h"

#include <algorithm>
#include <vector>

namespace dv {

namespace {

const TImportExportNames Names{{u"Java Applet代码", u"Java Applet代碼"},
                               {u"Java Applet代码|导入Java Applet格式的棋谱数据", u"Java Applet代碼|匯入Java Applet格式的棋譜資料"}};

// How squares and moves are written.
enum class TVariant { None, Letters, Digits, LetterFiles };

// One notation: where its starting position is found and how long its parts are.
struct TVariantForm {
    TVariant variant;
    QStringView positionName; // the position parameter, with its quote
    // This length keeps boardOf's reads in range: 90 letters for Letters, the 64 taken by
    // first(64) for Digits, and index 94 read for the last of 32 three-character slots.
    qsizetype positionLength; // a position text must be longer than this
    // Characters per move, separator included; Import divides the movelist's length by it.
    int moveWidth;
};

// Searched in this order, and the first one found wins; the leading quote keeps "position" from
// matching inside "beginposition".
const TVariantForm Forms[] = {
    {TVariant::Letters, u"\"beginposition", 89, 6},
    {TVariant::Digits, u"\"binit", 63, 4},
    {TVariant::LetterFiles, u"\"position", 94, 6},
};

const TVariantForm& formOf(TVariant variant)
{
    for (const TVariantForm& form : Forms)
        if (form.variant == variant)
            return form;
    return Forms[1];
}

// "<param.*?name.+?" + the parameter + ".+?value.+?>"
TChainMatch findParam(QStringView text, QStringView name)
{
    return FindChain(text, 0, {{u"<param"}, {u"name", 0}, {name, 1}, {u"value", 1}, {u">", 1}});
}

// The text between the last two double quotes of a match, looking only
// from the match's `skip`-th character on.
QString quotedValue(QStringView text, const TChainMatch& match, qsizetype skip)
{
    // The quotes are searched only from the match's character at index skip - 1 to its end, so a
    // match no longer than skip gives nothing; the value is what lies between the last quote and
    // the one before it.
    if (!match.found() || match.length() <= skip)
        return QString();
    const QStringView tail = text.sliced(match.start + skip - 1, match.length() - skip + 1);
    const qsizetype last = tail.lastIndexOf(u'"');
    if (last <= 0)
        return QString();
    const qsizetype previous = tail.lastIndexOf(u'"', last - 1);
    if (previous < 0)
        return QString();
    return tail.sliced(previous + 1, last - previous - 1).toString();
}

// The value of `<param name="N" value="...">`, looked up in the lower-case
// text and taken from the text as written; empty when missing or unended.
QString param(const QString& text, const QString& lower, const QString& name)
{
    // Only the first occurrence counts, and it must be written with exactly this spacing and these
    // double quotes; the value ends at the first quote followed by '>' and is trimmed.
    const QString key = QStringLiteral("<param name=\"") + name + QStringLiteral("\" value=\"");
    const qsizetype at = lower.indexOf(key);
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size();
    const qsizetype end = text.indexOf(QStringLiteral("\">"), start);
    if (end < 0)
        return QString();
    return text.mid(start, end - start).trimmed();
}

int digitOf(QChar c, QChar zero, int count)
{
    // Example: 'C' against 'A' with 9 values gives 2; 'J' would give 9 and so -1, as does any
    // character below zero.
    const int value = c.unicode() - zero.unicode();
    return value >= 0 && value < count ? value : -1;
}

TPiece letterPiece(QChar c)
{
    // Lower case is red and upper case is black, and the same index in each string gives the same
    // kind, so black pawns are 'Z'. Any other character, a space included, leaves the square
    // empty.
    static const QStringView red = u"jmxskpb";
    static const QStringView black = u"JMXSKPZ";
    static const TPieceKind kinds[] = {pkRook, pkKnight, pkBishop, pkAdvisor, pkKing, pkCannon, pkPawn};
    if (const qsizetype i = red.indexOf(c); i >= 0)
        return TPiece{kinds[i], pcRed};
    if (const qsizetype i = black.indexOf(c); i >= 0)
        return TPiece{kinds[i], pcBlack};
    return NoPiece;
}

TBoard boardOf(TVariant variant, const QString& position)
{
    if (position.isEmpty())
        return InitialBoard;
    switch (variant) {
    case TVariant::Letters: {
        TBoard board = EmptyBoard;
        // Squares run file by file: each file's BoardHeight squares are consecutive in the text.
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                board.at(x, y) = letterPiece(position[x * BoardHeight + y]);
        return board;
    }
    case TVariant::Digits: {
        // Starts from the standard board and lets BoardFromBinit read the first 64 digits.
        TBoard board = InitialBoard;
        BoardFromBinit(QStringView(position).first(64), board);
        return board;
    }
    case TVariant::LetterFiles:
        return BoardFromSlots([&](int slot, int& x, int& y) {
            const qsizetype at = 3 * (slot - 1);
            x = digitOf(position[at], u'A', 9);
            const int rank = digitOf(position[at + 1], u'0', 10);
            y = 9 - rank;
            return x >= 0 && rank >= 0;
        });
    case TVariant::None:
        break;
    }
    return InitialBoard;
}

struct TAppletMove {
    int fx = -1, fy = -1, tx = -1, ty = -1;
};

TAppletMove moveAt(TVariant variant, QStringView moves, qsizetype at)
{
    // Squares stay -1 when the variant is None or a character is out of its range, and Import then
    // skips the move.
    TAppletMove m;
    switch (variant) {
    case TVariant::Digits:
        // Four digits, file 0–8 and rank 0–9 taken as they stand: "1927" goes from (1,9) to (2,7).
        m = {digitOf(moves[at], u'0', 9), digitOf(moves[at + 1], u'0', 10), digitOf(moves[at + 2], u'0', 9),
             digitOf(moves[at + 3], u'0', 10)};
        break;
    case TVariant::Letters: {
        // Six characters, of which offsets 2 and 5 are not read; files count from '1', so '1' is
        // file 0.
        const int fx = digitOf(moves[at], u'1', 9), tx = digitOf(moves[at + 3], u'1', 9);
        m = {fx, digitOf(moves[at + 1], u'0', 10), tx, digitOf(moves[at + 4], u'0', 10)};
        break;
    }
    case TVariant::LetterFiles: {
        // Files are letters from 'A', and ranks are flipped as in the LetterFiles positions, so
        // rank digit 0 is y 9.
        const int fy = digitOf(moves[at + 1], u'0', 10), ty = digitOf(moves[at + 4], u'0', 10);
        m = {digitOf(moves[at], u'A', 9), fy < 0 ? -1 : 9 - fy, digitOf(moves[at + 3], u'A', 9), ty < 0 ? -1 : 9 - ty};
        break;
    }
    case TVariant::None:
        break;
    }
    return m;
}

} // namespace

QString TXQJavaImport::GetName() const
{
    return ToLanguageScript(m_language, QStringLiteral("Java Applet代码"));
}

QString TXQJavaImport::GetHint() const { return HintInLanguage(Names, m_language); }

std::vector<TGameSpan> TXQJavaImport::SplitGames(QStringView text) const
{
    std::vector<TGameSpan> games;
    // Any text before the first applet stays with the first game. Example: applets at 10 and 50 in
    // an 80-character text give spans (0, 50) and (50, 30).
    qsizetype at = text.indexOf(u"<applet", 0, Qt::CaseInsensitive);
    if (at < 0)
        return TXQImport::SplitGames(text);
    qsizetype start = 0;
    for (qsizetype next = text.indexOf(u"<applet", at + 1, Qt::CaseInsensitive); next >= 0;
         next = text.indexOf(u"<applet", next + 1, Qt::CaseInsensitive)) {
        games.push_back({start, next - start});
        start = next;
    }
    games.push_back({start, text.size() - start});
    return games;
}

bool TXQJavaImport::Import(const QString& text, TMoveManage& record)
{
    ClearError();
    auto refuse = [&](const char16_t* why) { return Fail(ToLanguageScript(m_language, QString::fromUtf16(why))); };
    if (!FindChain(text, 0, {{u"<applet"}, {u"codebase", 1}, {u">", 1}}).found())
        return refuse(u"文本中没有带 codebase 的 <applet> 棋盘。");
    // Parameter names are matched in this lower-case copy, while values are taken from the
    // original text.
    const QString lower = text.toLower();

    TVariant variant = TVariant::None;
    QString position;
    for (const TVariantForm& form : Forms) {
        const TChainMatch match = findParam(text, form.positionName);
        if (match.found()) {
            variant = form.variant;
            // A match of 20 characters or fewer yields no position, which later means the standard
            // start.
            if (match.length() > 20)
                position = quotedValue(text, match, 20).trimmed();
            break;
        }
    }
    QString moves;
    if (const TChainMatch match = findParam(text, u"movelist"); match.found() && match.length() > 25)
        moves = quotedValue(text, match, 25) + u' ';
    if (variant == TVariant::None && !moves.isEmpty()) {
        variant = TVariant::Digits;
        if (moves.contains(u'-')) {
            variant = TVariant::Letters;
            if (std::any_of(moves.begin(), moves.end(), [](QChar c) { return c >= u'A' && c <= u'I'; }))
                variant = TVariant::LetterFiles;
        }
    }
    if (variant == TVariant::None)
        return refuse(u"Applet 的参数中既没有局面也没有棋步。");
    const TVariantForm& form = formOf(variant);
    if (!position.isEmpty() && position.size() <= form.positionLength)
        return refuse(u"Applet 的局面参数太短。");

    const TBoard board = boardOf(variant, position);
    const qsizetype count = moves.size() / form.moveWidth;
    std::vector<QString> comments;
    if (variant == TVariant::Digits)
        for (qsizetype k = 0; k <= count; ++k)
            comments.push_back(param(text, lower, QStringLiteral("j%1").arg(k)));

    // The header is copied before the tree is deleted from its start, so values the applet lacks
    // keep their old contents.
    record.First();
    TXQDataHeader header = record.header;
    record.DeleteFromCurrent();
    header.board = board;
    auto setText = [&](const char* name, QString& field) {
        if (const QString value = param(text, lower, QLatin1String(name)); !value.isEmpty())
            field = value;
    };
    setText("title", header.name);
    setText("red", header.red);
    setText("black", header.black);
    // A new commentator or creator drops the old one's link.
    if (const QString value = param(text, lower, QStringLiteral("cn")); !value.isEmpty()) {
        header.commentator = value;
        header.commentatorurl.clear();
    }
    if (const QString value = param(text, lower, QStringLiteral("in")); !value.isEmpty()) {
        header.creator = value;
        header.creatorurl.clear();
    }
    bool isNumber = false;
    if (const int bout = param(text, lower, QStringLiteral("start")).toInt(&isNumber); isNumber)
        header.bout = bout;
    if (const QString first = param(text, lower, QStringLiteral("first")); !first.isEmpty())
        header.color = first == u"0" ? pcRed : pcBlack;
    if (const QString winner = param(text, lower, QStringLiteral("winner")); !winner.isEmpty())
        header.recordresult = winner == u"1" ? 1 : winner == u"2" ? 2 : winner == u"3" ? 3 : 0;
    if (count > 0) {
        // When the first move's start square is on the board and occupied, the colour of the piece
        // on it overrides "first".
        const TAppletMove first = moveAt(variant, moves, 0);
        if (inRange(first.fx, first.fy) && !isEmpty(board.at(first.fx, first.fy)))
            header.color = board.at(first.fx, first.fy).Color;
    }
    record.header = header;
    // The starting board and side may have changed, so the tree is checked against them.
    record.RevalidateTree();
    if (!comments.empty())
        record.currmovenode().comment = comments.front();

    for (qsizetype i = 1; i <= count; ++i) {
        const TAppletMove m = moveAt(variant, moves, (i - 1) * form.moveWidth);
        // Comments exist only for Digits; comments has count + 1 entries, so every index i up to
        // count is in range.
        const QString comment = variant == TVariant::Digits ? comments[size_t(i)] : QString();
        // A move with an off-board square is skipped without a message, and Import still succeeds.
        if (inRange(m.fx, m.fy) && inRange(m.tx, m.ty))
            record.move(m.fx, m.fy, m.tx, m.ty, comment);
    }
    record.First();
    return true;
}

} // namespace dv
