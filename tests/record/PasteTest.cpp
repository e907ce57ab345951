// Paste kinds, combination, transpositions and symmetric moves, with the
// record carried through real clipboard data and real record files.

#include "record/MoveManage.h"
#include "record/RecordClipboard.h"
#include "record/RecordSource.h"

#include "support/QStringPrinter.h"

#include "core/Fen.h"
#include "core/Iccs.h"
#include "formats/XQDVRFile.h"

#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace dv;

namespace {

// Plays a space-separated line of lower-case ICCS moves. Each name is turned into the form
// parseiccs reads, for example "h2e2" becomes "H2E2" and then "H2-E2". A move that fails to parse
// or that the record refuses stops the line there and fails the test, naming that move.
void play(TMoveManage& m, const QString& line)
{
    for (const QString& name : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int fx, fy, tx, ty;
        const QString iccs = name.toUpper().insert(2, QLatin1Char('-'));
        ASSERT_TRUE(parseiccs(iccs, fx, fy, tx, ty)) << name.toStdString();
        ASSERT_TRUE(m.move(fx, fy, tx, ty)) << name.toStdString();
    }
}

// Every line of the tree, root to leaf, as lower-case ICCS moves.
QStringList lines(const TMoveManage& m)
{
    // Walks the tree depth-first with an explicit stack. Each pending step carries its node and
    // the moves taken to reach it, and every path starts with a space that is trimmed off at the
    // leaf.
    QStringList result;
    struct TStep {
        const TMoveNode* node;
        QString path;
    };
    std::vector<TStep> pending{{&m.rootmovenode(), QString()}};
    while (!pending.empty()) {
        const TStep step = pending.back();
        pending.pop_back();
        // A node without children ends a line. A record with no moves therefore gives one empty
        // string, not an empty list.
        if (step.node->child.empty())
            result << step.path.trimmed();
        // Children are pushed in reverse so the first child is popped first. The main line
        // therefore comes out before its variations, which is the order the expectations are
        // written in.
        for (auto it = step.node->child.rbegin(); it != step.node->child.rend(); ++it)
            pending.push_back({it->get(), step.path + QLatin1Char(' ') + GetNodeICCS(**it).remove(QLatin1Char('-')).toLower()});
    }
    return result;
}

// The record as it would come back from the clipboard.
std::unique_ptr<TMoveManage> throughClipboard(TMoveManage& m)
{
    // Writes the record into clipboard data and reads it back in the record's own language, so
    // every paste below works on what a real clipboard would hold. EXPECT rather than ASSERT lets
    // a failed read return null, which each caller then checks.
    const auto data = RecordMimeData(m);
    QString error;
    auto source = ReadRecordMimeData(data.get(), m.language, error);
    EXPECT_TRUE(source) << error.toStdString();
    return source;
}

// Each test starts from two new records: `theirs` supplies the data and `ours` receives it.
class Paste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ours.NewRecord();
        theirs.NewRecord();
    }
    TMoveManage ours, theirs;
};

} // namespace

// Copies at ply 2 of three. The data must hold both the record and a text part that opens with the
// FEN of the copier's position followed by CRLF and contains the Chinese move names.
TEST_F(Paste, ClipboardDataCarriesRecordAndText)
{
    play(theirs, "h2e2 h9g7 h0g2");
    theirs.gohere(2);
    const auto data = RecordMimeData(theirs);
    EXPECT_EQ(theirs.header.lastpos, 2);
    EXPECT_TRUE(HasRecordData(data.get()));
    EXPECT_TRUE(data->text().startsWith(theirs.GetCurrentFEN() + QStringLiteral("\r\n")));
    EXPECT_TRUE(data->text().contains(QStringLiteral("炮二平五")));
    QString error;
    const auto source = ReadRecordMimeData(data.get(), lgSimplified, error);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->no(), 2); // the reader stands where the copier stood
    EXPECT_EQ(lines(*source), QStringList{QStringLiteral("h2e2 h9g7 h0g2")});
}

// The two move orders transpose into the same position after four plies. The copy is taken there,
// so the move i0i1 that follows it is grafted onto our line.
TEST_F(Paste, MovesAreGraftedOnceAndRefusedElsewhere)
{
    play(theirs, "h2e2 h9g7 b0c2 i9h9 i0i1");
    theirs.gohere(4);
    // The comment sits on the move after the copied position, so it must arrive with the graft.
    theirs.currmovenode().child.front()->comment = QStringLiteral("出车");
    play(ours, "b0c2 h9g7 h2e2 i9h9");
    auto source = throughClipboard(theirs);
    ASSERT_TRUE(source);

    ASSERT_TRUE(ours.PasteMovesFrom(*source));
    EXPECT_EQ(ours.no(), 4); // the current node does not move
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("b0c2 h9g7 h2e2 i9h9 i0i1")});
    // A second paste of the same data merges into the existing branch instead of adding a
    // duplicate.
    ASSERT_TRUE(ours.PasteMovesFrom(*source));
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("b0c2 h9g7 h2e2 i9h9 i0i1")});
    EXPECT_EQ(ours.currmovenode().child.front()->comment, QStringLiteral("出车"));

    // The same board with the other side to move.
    ours.gohere(3);
    // A refusal leaves its reason in LastError.
    EXPECT_FALSE(ours.PasteMovesFrom(*source));
    EXPECT_EQ(ours.LastError, QStringLiteral("待粘贴的数据和当前盘面或下一步行棋方不吻合。"));
    ours.gohere(4);
    // A read-only record refuses the paste even at the matching position.
    ours.ReadOnly = true;
    EXPECT_FALSE(ours.PasteMovesFrom(*source));
}

// Combination merges whole trees that share a start position. Their first move becomes a second
// variation at our root, and the two root comments are joined under a heading. A repeat
// combination adds neither a line nor a second copy of the comment.
TEST_F(Paste, CombinationNeedsTheSameStart)
{
    play(theirs, "b2e2 b9c7");
    theirs.rootmovenode().comment = QStringLiteral("对局前");
    play(ours, "h2e2");
    ours.rootmovenode().comment = QStringLiteral("我方");
    auto source = throughClipboard(theirs);
    ASSERT_TRUE(source);
    ASSERT_TRUE(ours.PasteCombinationFrom(*source));
    EXPECT_EQ(lines(ours), (QStringList{QStringLiteral("h2e2"), QStringLiteral("b2e2 b9c7")}));
    EXPECT_EQ(ours.rootmovenode().comment, QStringLiteral("我方\r\n\r\n注解合并：\r\n对局前"));
    ASSERT_TRUE(ours.PasteCombinationFrom(*source));
    EXPECT_EQ(lines(ours).size(), 2);
    EXPECT_EQ(ours.rootmovenode().comment, QStringLiteral("我方\r\n\r\n注解合并：\r\n对局前"));

    TMoveManage other;
    other.NewRecord();
    // This FEN lacks Red's right rook ("RNBAKABN1"), so its start differs from the copied record's
    // and the combination is refused.
    ASSERT_TRUE(other.PasteFEN(QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN1 w - - 0 1")));
    EXPECT_FALSE(other.PasteCombinationFrom(*source));
    EXPECT_EQ(other.LastError, QStringLiteral("待粘贴的数据和当前盘面或第一步行棋方不吻合。"));
}

// The copy is taken after four plies, so Red is to move in bout 3. Override makes that position
// the new start with only the remaining move i0h0, and takes the copied name and root comment. It
// keeps our guid and resets lastpos and ecco to 0. One Undo brings back our own record.
TEST_F(Paste, OverrideStartsFromTheCopiedPosition)
{
    play(theirs, "h2e2 h9g7 h0g2 i9h9 i0h0");
    theirs.rootmovenode().comment = QStringLiteral("开局说明");
    theirs.header.recordtype = 1;
    theirs.header.name = QStringLiteral("原谱");
    theirs.gohere(4);
    // The board is taken before copying so that the new start position can be compared with it.
    const TBoard copied = theirs.board();
    auto source = throughClipboard(theirs);
    ASSERT_TRUE(source);
    play(ours, "c3c4");
    const QString guid = ours.header.guid;

    ASSERT_TRUE(ours.PasteOverrideFrom(*source));
    EXPECT_EQ(ours.header.board, copied);
    EXPECT_EQ(ours.header.color, pcRed);
    EXPECT_EQ(ours.header.bout, 3);
    EXPECT_EQ(ours.header.recordtype, 3);
    EXPECT_EQ(ours.header.lastpos, 0);
    EXPECT_EQ(ours.header.ecco, 0);
    EXPECT_EQ(ours.header.guid, guid);
    EXPECT_EQ(ours.header.name, QStringLiteral("原谱"));
    EXPECT_EQ(ours.rootmovenode().comment, QStringLiteral("开局说明"));
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("i0h0")});
    EXPECT_TRUE(ours.IsFirst());
    ours.Undo();
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("c3c4")});

    ours.ReadOnly = true;
    EXPECT_FALSE(ours.PasteOverrideFrom(*source));
    EXPECT_FALSE(ours.LastError.isEmpty()); // the refusal says why
}

// Property takes the copied header but keeps our guid. Its start position lacks Red's left horse
// ("R1BAKABNR"), so b0c2 becomes illegal and is cut together with everything after it.
TEST_F(Paste, PropertyKeepsLegalMovesOrDropsAllOnAnotherSide)
{
    play(ours, "h2e2 h9g7 b0c2");
    const QString guid = ours.header.guid;
    // Without Red's left horse 马八进七 is gone, the rest stays.
    ASSERT_TRUE(theirs.PasteFEN(QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/R1BAKABNR w - - 0 1")));
    theirs.header.name = QStringLiteral("新属性");
    auto source = throughClipboard(theirs);
    ASSERT_TRUE(source);
    ASSERT_TRUE(ours.PastePropertyFrom(*source));
    EXPECT_EQ(ours.header.name, QStringLiteral("新属性"));
    EXPECT_EQ(ours.header.guid, guid);
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("h2e2 h9g7")});

    // With Black to move first, our opening Red move is illegal, so the whole tree is dropped.
    theirs.header.color = pcBlack;
    source = throughClipboard(theirs);
    ASSERT_TRUE(source);
    ASSERT_TRUE(ours.PastePropertyFrom(*source));
    EXPECT_TRUE(ours.rootmovenode().child.empty());
}

// Our two lines reach the same position after three plies by different orders. The copy is taken
// at that position with i9h9 next, so PasteAll grafts i9h9 under both lines, and a single Undo
// removes both grafts.
TEST_F(Paste, AllSamePositionsGetTheMoves)
{
    // Two move orders reach the same position.
    play(ours, "h2e2 h9g7 b0c2");
    ours.First();
    play(ours, "b0c2 h9g7 h2e2");
    play(theirs, "h2e2 h9g7 b0c2 i9h9");
    theirs.gohere(3);
    auto source = throughClipboard(theirs);
    ASSERT_TRUE(source);
    ASSERT_TRUE(ours.PasteAllFrom(*source));
    EXPECT_EQ(lines(ours), (QStringList{QStringLiteral("h2e2 h9g7 b0c2 i9h9"), QStringLiteral("b0c2 h9g7 h2e2 i9h9")}));
    ours.Undo();
    EXPECT_EQ(lines(ours), (QStringList{QStringLiteral("h2e2 h9g7 b0c2"), QStringLiteral("b0c2 h9g7 h2e2")}));

    theirs.First();
    play(theirs, "c3c4");
    source = throughClipboard(theirs);
    ASSERT_TRUE(source);
    // After c3c4 the copied position occurs nowhere in our tree, so nothing is pasted and the call
    // fails.
    EXPECT_FALSE(ours.PasteAllFrom(*source)); // nowhere in our tree
}

// Unreadable text and a FEN with a non-numeric counter are both refused without adding an undo
// step, so the two plays remain the only two. Removing Black's right horse ("rnbakab1r") makes
// h9g7 illegal, so our line is cut to h2e2 and the record goes to its start.
TEST_F(Paste, FenKeepsLegalMovesAndRefusesBadText)
{
    play(ours, "h2e2 h9g7");
    EXPECT_FALSE(ours.PasteFEN(QStringLiteral("not a position")));
    EXPECT_FALSE(ours.PasteFEN(QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - x 1")));
    EXPECT_EQ(ours.undoCount(), 2);
    ASSERT_TRUE(ours.PasteFEN(QStringLiteral("rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1")));
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("h2e2")});
    EXPECT_TRUE(ours.IsFirst());
    // The same board with Black to move makes even h2e2 illegal, so no move is left.
    ASSERT_TRUE(ours.PasteFEN(QStringLiteral("rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1")));
    EXPECT_TRUE(ours.rootmovenode().child.empty());
}

// The source goes through a real record file. Its header fields and the comment on its last move
// feed the note that CombineFrom appends.
TEST_F(Paste, CombineWithLimitAndSourceNote)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    play(theirs, "h2e2 h9g7 h0g2");
    theirs.header.name = QStringLiteral("测试对局");
    theirs.header.red = QStringLiteral("红方甲");
    theirs.header.black = QStringLiteral("黑方乙");
    theirs.header.recordresult = 1;
    theirs.currmovenode().comment = QStringLiteral("原注");
    const QString file = dir.filePath(QStringLiteral("一局.dvr"));
    ASSERT_EQ(TXQDVRFile().SaveToFile(file, theirs.header, theirs.rootmovenode()), xrOK);

    // Limit 2: the first move exists, the second is added, the third not.
    play(ours, "h2e2");
    ours.First();
    auto source = ReadRecordFile(file, lgSimplified);
    ASSERT_TRUE(source);
    // Limit 2 takes at most two plies from the source. h2e2 already exists, h9g7 is added, and
    // h0g2 lies beyond the limit. A limit of 0 below takes the whole line.
    ASSERT_TRUE(ours.CombineFrom(*source, 2, true, file));
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("h2e2 h9g7")});

    ours.NewRecord();
    source = ReadRecordFile(file, lgSimplified);
    ASSERT_TRUE(ours.CombineFrom(*source, 0, true, file));
    const TMoveNode* last = ours.rootmovenode().child[0]->child[0]->child[0].get();
    // The note follows the old comment line by line. The result line's text after its
    // three-character label is only required to be non-empty, not a fixed value.
    const QStringList note = last->comment.split(QStringLiteral("\r\n"));
    EXPECT_EQ(note, (QStringList{QStringLiteral("原注"), QStringLiteral("合并来源："), QStringLiteral("文件：一局.dvr"),
                                 QStringLiteral("标题：测试对局"), QStringLiteral("赛事："), QStringLiteral("日期："),
                                 QStringLiteral("红方：红方甲"), QStringLiteral("黑方：黑方乙"),
                                 QStringLiteral("结果：") + note.value(8).mid(3), QStringLiteral("方式：")}));
    EXPECT_FALSE(note.value(8).mid(3).isEmpty());

    // A stream has no file line; a source with variations no note.
    ours.NewRecord();
    // Read from bytes, the source has no file name, so the note has one line fewer: 9 lines
    // instead of 10.
    QByteArray bytes = TXQDVRFile().SaveToBytes(theirs.header, theirs.rootmovenode());
    source = ReadRecordFromBytes(bytes, lgSimplified);
    ASSERT_TRUE(ours.CombineFrom(*source, 0, true));
    EXPECT_EQ(ours.rootmovenode().child[0]->child[0]->child[0]->comment.split(QStringLiteral("\r\n")).size(), 9);
    theirs.First();
    // Adding b2e2 gives the source a variation at its root, so combining it appends no note and
    // the old comment stays alone.
    play(theirs, "b2e2");
    ours.NewRecord();
    source = ReadRecordFromBytes(TXQDVRFile().SaveToBytes(theirs.header, theirs.rootmovenode()), lgSimplified);
    ASSERT_TRUE(ours.CombineFrom(*source, 0, true));
    EXPECT_EQ(ours.rootmovenode().child[0]->child[0]->child[0]->comment, QStringLiteral("原注"));

    // A missing file and a name with the library's extension both read as null.
    EXPECT_FALSE(ReadRecordFile(dir.filePath(QStringLiteral("没有.dvr")), lgSimplified));
    EXPECT_FALSE(ReadRecordFile(dir.filePath(QStringLiteral("a.dvl")), lgSimplified));
}

// The grafted move is the mirror image of b0c2, which follows the mirrored position in the other
// line. It is stored as H0-G2 and named by our side. A second copy finds the move already present.
TEST_F(Paste, SameBoardNodesComeMirrored)
{
    // 炮八平五 马2进3 is the mirror image of 炮二平五 马8进7.
    play(ours, "b2e2 b9c7 b0c2");
    ours.First();
    play(ours, "h2e2 h9g7");
    ASSERT_TRUE(ours.CopySameBoardNodes());
    ASSERT_EQ(ours.currmovenode().child.size(), 1u);
    const TMoveNode& grafted = *ours.currmovenode().child.front();
    EXPECT_EQ(GetNodeICCS(grafted), QStringLiteral("H0-G2"));
    EXPECT_EQ(GetNodeName(grafted), QStringLiteral("马二进三"));
    EXPECT_EQ(lines(ours).size(), 2);
    ASSERT_TRUE(ours.CopySameBoardNodes()); // again: nothing new
    EXPECT_EQ(lines(ours).size(), 2);

    // Moving takes b9c7 b0c2 away from the other line and leaves b2e2 as a bare line. A second
    // move finds nothing left to take, and Undo restores the subtree.
    ASSERT_TRUE(ours.MoveSameBoardNodes());
    EXPECT_EQ(lines(ours), (QStringList{QStringLiteral("b2e2"), QStringLiteral("h2e2 h9g7 h0g2")}));
    EXPECT_FALSE(ours.MoveSameBoardNodes()); // nothing left elsewhere
    ours.Undo();
    EXPECT_EQ(lines(ours).size(), 2);
    EXPECT_EQ(lines(ours).front(), QStringLiteral("b2e2 b9c7 b0c2"));
}

// The mirrored line b2e2 b9c7 b0c2 is folded into h2e2 h9g7. Its last move arrives as h0g2 keeping
// its comment and ply number 3, the record returns to its start, and one Undo restores both lines.
TEST_F(Paste, SymmetricMovesMerge)
{
    play(ours, "h2e2 h9g7");
    ours.First();
    play(ours, "b2e2 b9c7 b0c2");
    ours.currmovenode().comment = QStringLiteral("跳马");
    ours.MergeSymmetricMoves();
    EXPECT_TRUE(ours.IsFirst());
    EXPECT_EQ(lines(ours), QStringList{QStringLiteral("h2e2 h9g7 h0g2")});
    const TMoveNode& first = *ours.rootmovenode().child.front();
    EXPECT_EQ(GetNodeName(first), QStringLiteral("炮二平五"));
    EXPECT_EQ(GetNodeName(*first.child.front()->child.front()), QStringLiteral("马二进三"));
    EXPECT_EQ(first.child.front()->child.front()->comment, QStringLiteral("跳马"));
    EXPECT_EQ(first.child.front()->child.front()->no, 3);
    ours.Undo();
    EXPECT_EQ(lines(ours).size(), 2);
}

// Damages valid clipboard bytes 3000 times with a fixed seed, so a failure can be reproduced. A
// reader that rejects damaged data must name one of the two format errors, not crash.
TEST(RecordClipboard, DamagedDataIsAMessageNotACrash)
{
    TMoveManage record;
    record.NewRecord();
    play(record, "h2e2 h9g7 h0g2 i9h9");
    const auto good = RecordMimeData(record);
    const QByteArray bytes = good->data(RecordMimeType());
    std::mt19937 random(23);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = bytes;
        if (round % 3 == 0)
            damaged.truncate(qsizetype(random() % bytes.size()));
        const int flips = 1 + int(random() % 8);
        // The empty check stops the byte flips when truncation left nothing to index.
        for (int i = 0; i < flips && !damaged.isEmpty(); ++i)
            damaged[qsizetype(random() % damaged.size())] = char(random());
        QMimeData data;
        data.setData(RecordMimeType(), damaged);
        QString error;
        // Damage can still parse. Only refusals are checked, and at least one must occur over all
        // the rounds.
        if (!ReadRecordMimeData(&data, lgSimplified, error)) {
            ++refused;
            EXPECT_TRUE(error == QStringLiteral("剪贴板中的数据格式有错误。") ||
                        error == QStringLiteral("剪贴板中的数据解析失败。"))
                << error.toStdString();
        }
    }
    EXPECT_GT(refused, 0);
    QMimeData empty;
    QString error;
    // Data without the record format gives the message in the language asked for, here
    // Traditional.
    EXPECT_FALSE(ReadRecordMimeData(&empty, lgTraditional, error));
    EXPECT_EQ(error, QStringLiteral("剪貼簿中的資料格式有錯誤。"));
}
