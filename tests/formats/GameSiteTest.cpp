// The game sites' saved games: QQ (.che), MoveSky (.mxq) and ChinaGames
// (.ccm), built here in their own layouts.

#include "LoadedRecordSupport.h"

#include "formats/ChineseCodec.h"
#include "formats/XQCCMFile.h"
#include "formats/XQCHEFile.h"
#include "formats/XQMXQFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// A square is a column x and a row y counted from Black's back rank, so the coordinate name's rank
// is 9 - y: {7, 7, 4, 7} is H2-E2.
struct TSquares {
    int fx, fy, tx, ty;
};

// 炮二平五 马８进７ 马二进三, then a black move the rules refuse (a rook
// jumping over its own pawn), then a legal one that is lost with it.
const TSquares Game[] = {{7, 7, 4, 7}, {7, 0, 6, 2}, {7, 9, 6, 7}, {0, 0, 0, 5}, {1, 0, 2, 2}};
// Only the first three moves survive the record manager's validation: the refused fourth move cuts
// off the main line, and the fifth goes with it.
const QStringList LegalPart = {"H2-E2", "H9-G7", "H0-G2"};

// Ten numbers per move; the 4th to 7th are from-row, from-column, to-row
// and to-column, rows from Red's side and columns from Red's right.
QByteArray cheText(int count, int movesWritten)
{
    // A first line of two numbers ends with the announced move count, which may differ from
    // `movesWritten` so that the file can be short.
    QByteArray text = "0 " + QByteArray::number(count) + "\r\n";
    for (int k = 0; k < movesWritten; ++k) {
        const TSquares& m = Game[k];
        // For Game[0] {7, 7, 4, 7} this gives "1 0 0 2 1 2 4 0 0 0": 9 - 7 = 2 and 8 - 7 = 1 for
        // the from-square, and 9 - 7 = 2 and 8 - 4 = 4 for the to-square.
        text += QStringLiteral("1 0 %1 %2 %3 %4 %5 0 0 0\r\n")
                    .arg(k)
                    .arg(9 - m.fy)
                    .arg(8 - m.fx)
                    .arg(9 - m.ty)
                    .arg(8 - m.tx)
                    .toLatin1();
    }
    return text;
}

// One damaged .che text and the result the reader must give for it.
struct TCheCase {
    const char* what;
    QByteArray text;
    TXQFileResult result;
};

TEST(QQFiles, MovesFromTheNumbersAndTitleFromTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("对局 甲.che"));
    ASSERT_TRUE(writeBytes(path, cheText(5, 5)));
    TXQCHEFile format;
    TMoveManage record;
    // The root comment is set beforehand so the test can show that loading clears it.
    record.rootmovenode().comment = QStringLiteral("old");
    const TLoadOutcome outcome = loadValidated(format, path, record);
    ASSERT_EQ(outcome.result, xrOK);
    // All five moves are read, giving six nodes with the root; validation then keeps only the
    // three in LegalPart.
    EXPECT_EQ(outcome.nodesRead, 6);
    EXPECT_EQ(mainLineIccs(record.rootmovenode()), LegalPart);
    EXPECT_EQ(record.header.name, QStringLiteral("对局 甲"));
    EXPECT_EQ(record.header.board, InitialBoard);
    EXPECT_EQ(record.header.recordtype, 1);
    EXPECT_TRUE(record.rootmovenode().comment.isEmpty());
}

TEST(QQFiles, RefusedFiles)
{
    QByteArray letters = cheText(2, 2);
    // The second move's line starts "1 0 1 9 " (move index 1, from-row 9 - 0), so this turns a
    // square number into a letter; the assertion proves the replacement took place.
    letters.replace("1 0 1 9 ", "1 0 1 x ");
    ASSERT_TRUE(letters.contains('x'));
    // Three announced moves need 2 + 3 × 10 = 32 numbers, and this text has 2 + 20 + 9 = 31. Texts
    // that are too short give a read error, while non-numbers give a format error.
    const TCheCase cases[] = {
        {"three moves announced, 31 numbers", cheText(3, 2) + "0 0 0 0 0 0 0 0 0", xrFileReadError},
        {"one number", "7", xrFileReadError},
        {"empty", "", xrFileReadError},
        {"count is not a number", "0 two", xrFormatError},
        {"a square is not a number", letters, xrFormatError},
    };
    QTemporaryDir dir;
    TXQCHEFile format;
    for (const TCheCase& c : cases) {
        // Every case rewrites the same file, so each load sees only its own bytes.
        const QString path = dir.filePath(QStringLiteral("bad.che"));
        ASSERT_TRUE(writeBytes(path, c.text));
        TMoveManage record;
        EXPECT_EQ(format.LoadFromFile(path, record.header, record.rootmovenode()), c.result) << c.what;
    }
    TMoveManage record;
    EXPECT_EQ(format.LoadFromFile(dir.filePath(QStringLiteral("missing.che")), record.header, record.rootmovenode()),
              xrFileReadError);
}

// A string is one length byte followed by its bytes; Chinese text is first encoded as GBK.
QByteArray mxqString(const QByteArray& bytes) { return char(bytes.size()) + bytes; }
QByteArray mxqString(const QString& text) { return mxqString(EncodeChinese(text, TChineseCodec::GBK)); }

// "7C-4C": column, then the row letter with A for Red's back rank.
QByteArray mxqMove(const TSquares& m)
{
    // For Game[1] {7, 0, 6, 2} this gives "7J-6H", because row 0 maps to 'A' + 9.
    return mxqString(QByteArray(1, char('0' + m.fx)) + char('A' + 9 - m.fy) + '-' + char('0' + m.tx) +
                     char('A' + 9 - m.ty));
}

// A null title leaves out all the header strings, so the moves come first.
QByteArray mxqFile(const QString& title, bool withMovesMark, int moves = 5)
{
    QByteArray bytes;
    // These are, in order, the site, date, title, the red and black ratings, three strings the
    // tests never check, the red and black times, and the result type, as HeaderStringsAndMoves
    // expects them.
    if (!title.isNull())
        for (const QString& s : {QStringLiteral("弈天"), QStringLiteral("2009-01-02"), title, QStringLiteral("2100"),
                                 QStringLiteral("1900"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                                 QStringLiteral("600"), QStringLiteral("590"), QStringLiteral("认输")})
            bytes += mxqString(s);
    if (withMovesMark)
        bytes += mxqString(QStringLiteral("Moves"));
    for (int k = 0; k < moves; ++k)
        bytes += mxqMove(Game[k]);
    // The string "End" closes the moves, followed by one trailing byte.
    return bytes + mxqString(QStringLiteral("End")) + '\x07';
}

TEST(MoveSkyFiles, HeaderStringsAndMoves)
{
    struct TCase {
        const char* what;
        QString title;
        int result;
        const char* red;
        const char* black;
    };
    // The result and the players come from the title: 胜 gives 1, 负 gives 2 and 和 gives 3. A title
    // without a marker gives 0 and leaves both players empty.
    const TCase cases[] = {
        {"red wins", QStringLiteral("许银川-胜-吕钦"), 1, "许银川", "吕钦"},
        {"black wins", QStringLiteral("许银川-负-吕钦"), 2, "许银川", "吕钦"},
        {"draw", QStringLiteral("A-和-B"), 3, "A", "B"},
        {"no marker", QStringLiteral("许银川 吕钦"), 0, "", ""},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("game.mxq"));
        ASSERT_TRUE(writeBytes(path, mxqFile(c.title, true)));
        TXQMXQFile format;
        TMoveManage record;
        ASSERT_EQ(loadValidated(format, path, record).result, xrOK);
        const TXQDataHeader& h = record.header;
        EXPECT_EQ(h.recordresult, c.result);
        EXPECT_EQ(h.red, QString::fromUtf8(c.red));
        EXPECT_EQ(h.black, QString::fromUtf8(c.black));
        EXPECT_EQ(h.name, c.title);
        EXPECT_EQ(h.site, QStringLiteral("弈天"));
        EXPECT_EQ(h.date, QStringLiteral("2009-01-02"));
        EXPECT_EQ(h.redrating, QStringLiteral("2100"));
        EXPECT_EQ(h.blackrating, QStringLiteral("1900"));
        // The reader adds an "s" to the time strings.
        EXPECT_EQ(h.redtime, QStringLiteral("600s"));
        EXPECT_EQ(h.blacktime, QStringLiteral("590s"));
        EXPECT_EQ(h.resulttype, QStringLiteral("认输"));
        EXPECT_EQ(mainLineIccs(record.rootmovenode()), LegalPart);
    }
}

TEST(MoveSkyFiles, WithoutMovesMarkTheMovesStartAtTheFirstString)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bare.mxq"));
    ASSERT_TRUE(writeBytes(path, mxqFile(QString(), false, 3)));
    TXQMXQFile format;
    TMoveManage record;
    const TLoadOutcome outcome = loadValidated(format, path, record);
    ASSERT_EQ(outcome.result, xrOK);
    EXPECT_EQ(outcome.nodesRead, 4); // "End" ends the list
    EXPECT_EQ(mainLineIccs(record.rootmovenode()), LegalPart);
    EXPECT_TRUE(record.header.site.isEmpty());
    EXPECT_EQ(record.header.color, pcRed);

    // A first move by a black piece makes Black the side to move.
    ASSERT_TRUE(writeBytes(path, mxqMove(Game[1]) + mxqString(QStringLiteral("7A-6C"))));
    ASSERT_EQ(loadValidated(format, path, record).result, xrOK);
    EXPECT_EQ(record.header.color, pcBlack);
    EXPECT_EQ(mainLineIccs(record.rootmovenode()), QStringList({"H9-G7", "H0-G2"}));

    EXPECT_EQ(format.LoadFromFile(dir.filePath(QStringLiteral("missing.mxq")), record.header, record.rootmovenode()),
              xrFileReadError);
}

QByteArray ccmRecord(const TSquares& m)
{
    // Each move is seven bytes: 0x01, both columns, then both rows (not TSquares' order), then two
    // zero bytes.
    return QByteArray(1, '\x01') + char(m.fx) + char(m.tx) + char(m.fy) + char(m.ty) + QByteArray(2, '\0');
}

TEST(ChinaGamesFiles, PlayersAndDateFromTheName)
{
    struct TCase {
        const char* file;
        const char* name;
        const char* date;
        const char* red;
        const char* black;
    };
    // Going by the expectations, the date-time comes out of the name, the bracketed side marks go
    // away but the text of [x] stays, and the names before and after " - " become Red and Black
    // whatever the mark says. Black keeps its trailing space. A name without a date-time sets
    // neither the players nor the date.
    const TCase cases[] = {
        {"[红]张三 - 李四[黑] 2008-3-5 9-07-02.ccm", "张三 - 李四 ", "2008-3-5 9-07-02", "张三", "李四 "},
        {"[黑]李四 - 张三 2010-12-31 23-59-59[x].ccm", "李四 - 张三 x", "2010-12-31 23-59-59", "李四", "张三 x"},
        {"友谊赛 - 第一局.ccm", "友谊赛 - 第一局", "", "", ""},
    };
    QTemporaryDir dir;
    // Two leading bytes come before the first move record.
    QByteArray bytes(2, '\0');
    for (const TSquares& m : Game)
        bytes += ccmRecord(m);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        ASSERT_TRUE(writeBytes(path, bytes));
        TXQCCMFile format;
        TMoveManage record;
        const TLoadOutcome outcome = loadValidated(format, path, record);
        ASSERT_EQ(outcome.result, xrOK);
        EXPECT_EQ(outcome.nodesRead, 6);
        EXPECT_EQ(mainLineIccs(record.rootmovenode()), LegalPart);
        EXPECT_EQ(record.header.name, QString::fromUtf8(c.name));
        EXPECT_EQ(record.header.date, QString::fromUtf8(c.date));
        EXPECT_EQ(record.header.red, QString::fromUtf8(c.red));
        EXPECT_EQ(record.header.black, QString::fromUtf8(c.black));
    }
}

TEST(ChinaGamesFiles, ALastRecordNeedsItsFourSquareBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.ccm"));
    // Each move record is seven bytes: one 0x01 byte, four square bytes and two zero bytes.
    const QByteArray twoMoves = QByteArray(2, '\0') + ccmRecord(Game[0]) + ccmRecord(Game[1]);
    struct TCase {
        QByteArray bytes;
        int moves;
    };
    // 2 + 7 + 5 keeps the second record up to its last square byte and still counts as a move; one
    // byte fewer drops that move. A file of two bytes, or an empty one, still loads with no moves.
    const TCase cases[] = {
        {twoMoves.left(2 + 7 + 5), 2}, {twoMoves.left(2 + 7 + 4), 1}, {QByteArray(2, '\0'), 0}, {"", 0}};
    TXQCCMFile format;
    for (const TCase& c : cases) {
        ASSERT_TRUE(writeBytes(path, c.bytes));
        TMoveManage record;
        ASSERT_EQ(format.LoadFromFile(path, record.header, record.rootmovenode()), xrOK);
        // There is no validation here, so the count is every node read minus the root.
        EXPECT_EQ(record.NodeCount() - 1, c.moves) << c.bytes.size();
    }
    TMoveManage record;
    EXPECT_EQ(format.LoadFromFile(dir.filePath(QStringLiteral("missing.ccm")), record.header, record.rootmovenode()),
              xrFileReadError);
}

} // namespace
