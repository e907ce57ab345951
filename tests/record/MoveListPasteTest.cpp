// Pasting a move list given as plain text: the same games written in
// Chinese names (simplified, traditional, with and without numbers) and in
// coordinates, from real collections, come out as the same line.

#include "record/MoveManage.h"
#include "record/MoveListText.h"

#include "support/QStringPrinter.h"

#include "formats/PgnGameReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace dv;

namespace {

QString readData(const char* name, const char* encoding = "UTF-8")
{
    QFile file(QStringLiteral(DV_TEST_DATA_DIR "/pgn/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QStringDecoder decode(encoding);
    return decode(file.readAll());
}

// The games of a collection, each the text from its first tag on.
QStringList games(const QString& collection)
{
    QStringList result;
    for (const QString& game : collection.split(QRegularExpression(QStringLiteral("\n(?=\\[Event )"))))
        if (!game.trimmed().isEmpty())
            result << game;
    return result;
}

// The move text of a game: what follows its tags.
QString moveText(const QString& game)
{
    QStringList lines;
    for (const QString& line : game.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('[')))
            lines << line;
    return lines.join(QLatin1Char('\n'));
}

QString line(const TMoveNode& from)
{
    QStringList moves;
    for (const TMoveNode* node = &from; !node->child.empty();) {
        node = node->child[size_t(node->select)].get();
        moves << GetNodeICCS(*node).remove(QLatin1Char('-')).toLower();
    }
    return moves.join(QLatin1Char(' '));
}

// The main line of a game as the PGN reader gives it.
QString readLine(const QString& game)
{
    TXQDataHeader header;
    auto root = NewRootNode();
    EXPECT_EQ(ReadPgnGame(game, header, *root).result, xrOK);
    return line(*root);
}

struct TPasteCase {
    const char* name;
    QString text;
    QString expected;
};

} // namespace

TEST(MoveListPaste, RealGamesInEveryNotationGiveTheSameLine)
{
    const QStringList chinese = games(readData("wxf15-chinese.pgn"));
    const QStringList iccs = games(readData("wxf15-iccs.pgn"));
    ASSERT_EQ(chinese.size(), 15);
    ASSERT_EQ(iccs.size(), 15);
    std::vector<TPasteCase> cases;
    for (qsizetype g = 0; g < chinese.size(); ++g) {
        const QString expected = readLine(iccs[g]);
        QStringList named = expected.split(QLatin1Char(' '));
        // Move 36 of game 1: the Chinese text says the rear pawn, the
        // coordinate file has the front one (an error of the program that
        // wrote the collection).
        if (g == 1 && named.size() > 70)
            named[70] = QStringLiteral("e3e4");
        const QString numbered = moveText(chinese[g]);
        QString bare = numbered;
        bare.remove(QRegularExpression(QStringLiteral("\\d+\\.")));
        cases.push_back({"Chinese, numbered", numbered, named.join(QLatin1Char(' '))});
        cases.push_back({"Chinese, without numbers", bare, named.join(QLatin1Char(' '))});
        cases.push_back({"coordinates", moveText(iccs[g]), expected});
    }
    // Traditional script from a Big5 collection, one move pair a line, the
    // result mark at the end and the site's banner cut off.
    const QString big5 = readData("xqbase-1-big5.pgn", "Big5");
    const QString traditional = moveText(big5.left(big5.indexOf(QStringLiteral("======"))));
    ASSERT_TRUE(traditional.contains(QStringLiteral("馬二進三")));
    cases.push_back({"traditional", traditional, readLine(big5)});
    cases.push_back({"coordinates in capitals", QStringLiteral("H2-E2 H9-G7\r\nH0-G2"), QStringLiteral("h2e2 h9g7 h0g2")});

    for (const TPasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.expected.isEmpty());
        TMoveManage record;
        record.NewRecord();
        ASSERT_TRUE(record.PasteMoveList(c.text)) << record.LastError.toStdString();
        EXPECT_EQ(line(record.rootmovenode()).toStdString(), c.expected.toStdString());
        EXPECT_TRUE(record.IsFirst()); // the line begins where the record stood
        EXPECT_TRUE(record.modified());
        record.Undo(); // one step
        EXPECT_EQ(record.NodeCount(), 1);
    }
}

TEST(MoveListPaste, TextThatIsNoLegalListChangesNothing)
{
    const struct {
        const char* text;
        const char* error;
    } refusals[] = {
        {"", "剪贴板中没有棋谱或着法。"},
        {"1. 2. *", "剪贴板中没有棋谱或着法。"},
        {"炮二平五 好棋 马８进７", "剪贴板中的文字不是着法列表：“好棋”不是着法。"},
        {"炮二平五 {好棋} 马８进７", "剪贴板中的文字不是着法列表：“{好棋}”不是着法。"},
        {"炮二平五 (炮八平五) 马８进７", "剪贴板中的文字不是着法列表：“(”不是着法。"},
        {"h2e2 马８进７", "剪贴板中的文字不是着法列表：“马８进７”不是着法。"},
        {"此时如走炮二平五则", "剪贴板中的文字不是着法列表：“此时如走”不是着法。"},
        {"1. 炮二平五 马８进７ 2. 车一进九", "剪贴板中的第3步“车一进九”在当前盘面不能走，着法未粘贴。"},
        {"h2e2 h9g7 h0h9", "剪贴板中的第3步“h0h9”在当前盘面不能走，着法未粘贴。"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.text);
        TMoveManage record;
        record.NewRecord();
        record.move(7, 7, 4, 7); // 炮二平五, then back at the start
        record.First();
        const int undo = record.undoCount();
        EXPECT_FALSE(record.PasteMoveList(QString::fromUtf8(r.text)));
        EXPECT_EQ(record.LastError, QString::fromUtf8(r.error));
        EXPECT_EQ(record.NodeCount(), 2);
        EXPECT_EQ(record.undoCount(), undo);
    }

    TMoveManage traditional;
    traditional.language = lgTraditional;
    traditional.NewRecord();
    EXPECT_FALSE(traditional.PasteMoveList(QStringLiteral("車一進九")));
    EXPECT_EQ(traditional.LastError, QStringLiteral("剪貼簿中的第1步「車一進九」在當前盤面不能走，著法未貼上。"));
    traditional.ReadOnly = true;
    EXPECT_FALSE(traditional.PasteMoveList(QStringLiteral("炮二平五")));
    EXPECT_EQ(traditional.NodeCount(), 1);
}

TEST(MoveListPaste, FromTheCurrentMoveOrElseFromTheStartOnce)
{
    TMoveManage record;
    record.NewRecord();
    ASSERT_TRUE(record.PasteMoveList(QStringLiteral("h2e2 h9g7")));
    record.Last();
    // A continuation from where the record stands; the current move stays.
    ASSERT_TRUE(record.PasteMoveList(QStringLiteral("3. 马二进三 车９平８")));
    EXPECT_EQ(record.no(), 2);
    EXPECT_EQ(line(record.rootmovenode()), QStringLiteral("h2e2 h9g7 h0g2 i9h9"));

    // A game from the start, pasted in the middle: it cannot be played
    // here (the cannon stands on the fifth file), so it goes from the start
    // and follows the moves that are there.
    ASSERT_TRUE(record.PasteMoveList(QStringLiteral("1. 炮二平五 马８进７ 2. 兵七进一")));
    EXPECT_TRUE(record.IsFirst());
    ASSERT_EQ(record.rootmovenode().child.size(), 1u);
    EXPECT_EQ(record.rootmovenode().child[0]->child[0]->child.size(), 2u);
    EXPECT_EQ(line(record.rootmovenode()), QStringLiteral("h2e2 h9g7 c3c4"));

    // Pasted twice: nothing new, no further undo step.
    const int undo = record.undoCount();
    EXPECT_TRUE(record.PasteMoveList(QStringLiteral("1. 炮二平五 马８进７ 2. 兵七进一")));
    EXPECT_EQ(record.undoCount(), undo);
    EXPECT_EQ(record.NodeCount(), 6);
    record.Undo();
    EXPECT_EQ(record.NodeCount(), 5);
}
