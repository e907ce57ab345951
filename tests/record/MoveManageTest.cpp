/*
 * Tests TMoveManage, a record that keeps a game as a tree of move nodes with a current node and
 * one selected child per node. The fixture plays ICCS moves through move(), and each test checks
 * one area: navigation, move-list rows, undo and redo, the read-only and lock refusals, OnChange
 * notifications, tree validation, position search, bookmark paths, flat loading, ECCO
 * classification and adding an engine line. Every test shares the record m and the notifications
 * vector that OnChange fills. The vector is emptied after setup, so each test sees only the
 * notifications its own calls raise.
 */
#include "record/MoveManage.h"

#include "support/LargeRecord.h"
#include "support/QStringPrinter.h"

#include "core/EccoClassifier.h"
#include "core/Fen.h"
#include "core/Iccs.h"
#include "core/MoveGen.h"
#include "core/Rules.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// One record per test. OnChange appends its changed flag to notifications, so a test can count how
// many notifications a call raised and see whether each one reported a change.
class Record : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.OnChange = [this](TMoveManage&, bool changed) { notifications.push_back(changed); };
        m.NewRecord();
        // Whatever NewRecord itself reported is discarded here, so each test starts with an empty
        // list.
        notifications.clear();
    }

    // Plays ICCS moves from the current node; every one must be accepted.
    void play(const QString& line)
    {
        for (const QString& name : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            int fx, fy, tx, ty;
            // parseiccs reads the upper-case dashed form and gives file x and rank y. An ASSERT
            // inside a helper only returns from the helper, so a refused move stops the rest of
            // the line, but the test goes on.
            const QString iccs = name.toUpper().insert(2, QLatin1Char('-')); // h2e2 -> H2-E2
            ASSERT_TRUE(parseiccs(iccs, fx, fy, tx, ty)) << name.toStdString();
            ASSERT_TRUE(m.move(fx, fy, tx, ty)) << name.toStdString();
        }
    }

    // The path from the root to the current node, written as space-separated dashed ICCS names
    // such as "H2-E2 H9-G7". The tests use it to read the line that is being shown.
    QString line() const { return QString(m.GetBookmarkPath()); }

    TMoveManage m;
    std::vector<bool> notifications;
};

} // namespace

// A fresh record has an empty tree, stands at ply 0 with Red to move in the initial position, is
// unmodified, and has nothing at the root to delete.
TEST_F(Record, NewRecord)
{
    EXPECT_TRUE(m.rootmovenode().child.empty());
    EXPECT_EQ(m.no(), 0);
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(m.currcolor(), pcRed);
    EXPECT_EQ(m.BoutOf(0), 0);
    EXPECT_EQ(m.GetCurrentFEN(), InitialFEN);
    EXPECT_FALSE(m.modified());
    EXPECT_FALSE(m.CanDelete());
    EXPECT_EQ(m.header.name, QStringLiteral("无标题"));
}

TEST_F(Record, MoveAddsSelectsOrRefuses)
{
    // Coordinates are (x, y) with y counted from Black's back rank. H2 is (7, 7) and E2 is (4, 7),
    // so this is 炮二平五.
    ASSERT_TRUE(m.move(7, 7, 4, 7));
    EXPECT_EQ(GetNodeName(m.currmovenode()), QStringLiteral("炮二平五"));
    EXPECT_EQ(m.no(), 1);
    EXPECT_EQ(notifications, std::vector<bool>{true});
    // A new move takes one undo snapshot and raises one notification with changed true.
    EXPECT_EQ(m.undoCount(), 1);

    m.First();
    // Playing a move that already exists from its parent selects that node instead of adding a
    // sibling, and the comment goes onto that node.
    ASSERT_TRUE(m.move(7, 7, 4, 7, QStringLiteral("center cannon")));
    EXPECT_EQ(m.undoCount(), 1) << "selecting an existing move takes no snapshot";
    EXPECT_EQ(m.rootmovenode().child.size(), 1u);
    EXPECT_EQ(m.currmovenode().comment, QStringLiteral("center cannon"));
    m.First();
    m.move(7, 7, 4, 7, QStringLiteral("again"));
    // A different comment is appended after a blank line and a label. Bringing the same text again
    // does not add it a second time.
    EXPECT_EQ(m.currmovenode().comment, QStringLiteral("center cannon\r\n\r\n注解粘贴：\r\nagain"));
    m.First();
    m.move(7, 7, 4, 7, QStringLiteral("again"));
    EXPECT_EQ(m.currmovenode().comment.count(QStringLiteral("again")), 1);

    m.First();
    // Another move from the root becomes a second branch after the first one and is selected, so
    // select holds index 1.
    ASSERT_TRUE(m.move(1, 7, 4, 7));
    EXPECT_EQ(m.rootmovenode().child.size(), 2u);
    EXPECT_EQ(m.rootmovenode().select, 1);
    EXPECT_EQ(GetNodeName(*m.rootmovenode().child[0]), QStringLiteral("炮二平五"));
    EXPECT_EQ(GetNodeName(m.currmovenode()), QStringLiteral("炮八平五"));

    m.First();
    notifications.clear();
    // Refused moves are a piece of the wrong side, a blocked path, and a target off the board
    // (rank 10, past 0..9). None of them notifies or moves the current node.
    EXPECT_FALSE(m.move(1, 0, 2, 2)) << "black knight on red's turn";
    EXPECT_FALSE(m.move(0, 9, 0, 3)) << "rook through its own pawn";
    EXPECT_FALSE(m.move(0, 9, 0, 10));
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(m.no(), 0);
}

TEST_F(Record, MoveStringReadsNamesForTheSideToMove)
{
    // movestring reads a Chinese move name for the side to move. Black's name uses full-width
    // digits.
    EXPECT_TRUE(m.movestring(QStringLiteral("炮二平五"), {}, true));
    EXPECT_TRUE(m.movestring(QStringLiteral("马８进７"), {}, true));
    EXPECT_FALSE(m.movestring(QStringLiteral("帅五进二"), {}, true)) << "the king steps one square";
    EXPECT_FALSE(m.movestring(QStringLiteral("xyz"), {}, true));
    m.ReadOnly = true;
    EXPECT_FALSE(m.movestring(QStringLiteral("马二进三"), {}, true));
    // The refused names and the read-only call add nothing, so the line stays at the two accepted
    // moves.
    EXPECT_EQ(line(), QStringLiteral("H2-E2 H9-G7"));
}

TEST_F(Record, MoveListRowsAndBranchLetters)
{
    play(QStringLiteral("h2e2 h9g7 h0g2"));
    m.First();
    play(QStringLiteral("b2e2"));
    m.First();
    play(QStringLiteral("c3c4"));
    m.First();
    m.rootmovenode().select = 1;
    m.Last();
    // Each row is one ply of the selected line after a start row, and Red's plies carry the move
    // number. The trailing number and letter give how many branches the ply has and which one is
    // selected: 3B here, 3A once select is 0. The node has three children because of the three
    // moves played from the start.
    const QStringList rows = m.MoveListRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("      ==开始==    "));
    EXPECT_EQ(rows[1], QStringLiteral("   1. 炮八平五   3B"));

    m.rootmovenode().select = 0;
    // An @ in a row marks a node with a comment. The root's comment marks the start row.
    m.rootmovenode().comment = QStringLiteral("before the first move");
    m.rootmovenode().child[0]->child[0]->comment = QStringLiteral("x");
    const QStringList main = m.MoveListRows();
    ASSERT_EQ(main.size(), 4);
    EXPECT_EQ(main[0], QStringLiteral("      ==开始== @  "));
    EXPECT_EQ(main[1], QStringLiteral("   1. 炮二平五   3A"));
    EXPECT_EQ(main[2], QStringLiteral("      马８进７ @    "));
    EXPECT_EQ(main[3], QStringLiteral("   2. 马二进三      "));

    // The language changes only the labels: the start row comes out in traditional script.
    m.language = lgTraditional;
    EXPECT_EQ(m.MoveListRows()[0], QStringLiteral("      ==開始== @  "));
}

TEST_F(Record, BlackToMoveFirst)
{
    // With Black first and bout 1, ply 1 is Black's move in bout 1. Plies 2 and 3 are Red and
    // Black in bout 2, and ply 4 opens bout 3. After Black's first move it is Red's turn.
    m.header.color = pcBlack;
    m.header.bout = 1;
    EXPECT_EQ(m.BoutOf(1), 1);
    EXPECT_EQ(m.BoutOf(2), 2);
    EXPECT_EQ(m.BoutOf(3), 2);
    EXPECT_EQ(m.BoutOf(4), 3);
    EXPECT_EQ(m.SideToMoveAt(1), pcRed);
    EXPECT_EQ(m.currcolor(), pcBlack);
}

TEST_F(Record, DeleteAndUndo)
{
    play(QStringLiteral("h2e2 h9g7 h0g2 i9h9 i0h0"));
    // Deleting at ply 3 removes that node and everything below it, leaving 2 plies with the
    // current node at its parent. Undo brings back both the tree and the position at ply 3, and
    // Redo deletes again.
    m.gohere(3);
    m.DeleteFromCurrent();
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.no(), 2);
    m.Undo();
    EXPECT_EQ(m.count(), 5);
    EXPECT_EQ(m.no(), 3);
    EXPECT_EQ(m.board(), m.PositionAt(3));
    m.Redo();
    EXPECT_EQ(m.count(), 2);

    m.First();
    // Deleting from the root empties the line but can still be undone.
    m.DeleteFromCurrent();
    EXPECT_EQ(m.count(), 0);
    EXPECT_TRUE(m.CanUndo());
    m.Undo();
    EXPECT_EQ(m.count(), 2);
}

TEST_F(Record, UndoLimitsAndGuid)
{
    // UndoStep caps the kept snapshots. Three moves leave only 2, so the third Undo finds nothing
    // and one move remains. The guid is not changed by undoing.
    m.UndoStep = 2;
    play(QStringLiteral("h2e2 h9g7 h0g2"));
    const QString guid = m.header.guid;
    EXPECT_EQ(m.undoCount(), 2);
    m.Undo();
    m.Undo();
    m.Undo(); // nothing left
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.header.guid, guid);

    // A snapshot carrying another guid does not bring it back.
    play(QStringLiteral("h9g7"));
    // The current guid survives an Undo instead of being replaced by the snapshot's.
    m.header.guid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    m.Undo();
    EXPECT_EQ(m.header.guid, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));

    // A tree larger than UndoMaxNode turns undo off until the next load.
    m.NewRecord();
    // The root plus three moves makes 4 nodes, which is over the limit of 2, so undo is turned
    // off.
    m.UndoMaxNode = 2;
    play(QStringLiteral("h2e2 h9g7 h0g2"));
    EXPECT_FALSE(m.undoEnabled());
    EXPECT_FALSE(m.CanUndo());
    m.UndoStep = 0;
    m.UndoMaxNode = 5000;
    m.NewRecord();
    play(QStringLiteral("h2e2"));
    EXPECT_FALSE(m.CanUndo()) << "UndoStep 0 disables undo";
}

// The user's read-only state and the engine's lock both refuse every edit,
// and neither touches the other.
TEST_F(Record, ReadOnlyAndLockedRefuseEveryEdit)
{
    struct Case {
        const char* name;
        bool readOnly, locked;
    };
    // Each case first builds two moves with both flags clear, then sets the flags, so the setup
    // itself is never refused.
    const Case cases[] = {{"read-only", true, false}, {"locked", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are cleared before NewRecord, because NewRecord leaves Locked as it was.
        m.ReadOnly = m.Locked = false;
        m.NewRecord();
        play(QStringLiteral("h2e2 h9g7"));
        m.First();
        m.ReadOnly = c.readOnly;
        m.Locked = c.locked;
        EXPECT_FALSE(m.IsEditable());
        const QStringList before = m.MoveListRows();
        // Every edit is tried. None may change the rows, the tree or the flags.
        m.DeleteFromCurrent();
        m.DeleteBranch();
        m.MirrorRecord();
        m.SwapColors();
        m.Undo();
        EXPECT_FALSE(m.move(7, 9, 6, 7));
        EXPECT_FALSE(m.movestring(QStringLiteral("马二进三"), {}, true));
        // A known move that brings a comment would change that comment, so it counts as an edit
        // and is refused. The same move without a comment is accepted, because it only moves to a
        // node that is already there.
        EXPECT_FALSE(m.move(7, 7, 4, 7, QStringLiteral("a comment that would be lost")));
        EXPECT_EQ(m.no(), 0);
        EXPECT_TRUE(m.move(7, 7, 4, 7)) << "following the record is no edit";
        EXPECT_EQ(m.no(), 1);
        EXPECT_EQ(m.MoveListRows(), before);
        EXPECT_EQ(m.rootmovenode().child.size(), 1u);
        EXPECT_FALSE(m.CanDelete());
        EXPECT_FALSE(m.CanUndo());
        EXPECT_EQ(m.ReadOnly, c.readOnly);
        EXPECT_EQ(m.Locked, c.locked);
    }
    // A new record is the user's to edit; an engine still thinking keeps its lock.
    m.NewRecord();
    EXPECT_FALSE(m.ReadOnly);
    EXPECT_TRUE(m.Locked);
    m.Locked = false;
    EXPECT_TRUE(m.IsEditable());
}

// A comment brought by a move the record already has is merged into that
// move's comment: an edit like any other, and refused where edits are.
TEST_F(Record, CommentOnAnExistingMoveIsAnEdit)
{
    struct Case {
        const char* name;
        const char16_t* stored;
        const char16_t* brought;
        bool readOnly;
        bool accepted, edited;
        const char16_t* result;
    };
    // Whether a comment is "already there" is a contains check: "new" inside "old and new" counts,
    // so nothing changes and the notification reports false. With read-only set, that case is
    // still accepted, because it would change nothing.
    const Case cases[] = {
        {"into an empty comment", u"", u"center cannon", false, true, true, u"center cannon"},
        {"appended", u"old", u"new", false, true, true, u"old\r\n\r\n注解粘贴：\r\nnew"},
        {"already there", u"old and new", u"new", false, true, false, u"old and new"},
        {"no comment", u"old", u"", false, true, false, u"old"},
        {"read-only", u"old", u"new", true, false, false, u"old"},
        {"read-only, already there", u"old and new", u"new", true, true, false, u"old and new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.ReadOnly = false;
        m.NewRecord();
        play(QStringLiteral("h2e2"));
        m.currmovenode().comment = QString::fromUtf16(c.stored);
        m.First();
        // Clearing the flag after setup makes modified() reflect only the call under test.
        m.SetModified(false);
        m.ReadOnly = c.readOnly;
        notifications.clear();
        EXPECT_EQ(m.move(7, 7, 4, 7, QString::fromUtf16(c.brought)), c.accepted);
        EXPECT_EQ(m.rootmovenode().child[0]->comment, QString::fromUtf16(c.result));
        EXPECT_EQ(m.no(), c.accepted ? 1 : 0);
        EXPECT_EQ(m.modified(), c.edited);
        // An accepted call notifies once, with changed equal to whether the comment changed. A
        // refused call does not notify.
        EXPECT_EQ(notifications, c.accepted ? std::vector<bool>{c.edited} : std::vector<bool>{});
        EXPECT_EQ(m.rootmovenode().child.size(), 1u);
    }
}

TEST_F(Record, SwapColorsAndMirror)
{
    play(QStringLiteral("h2e2 h9g7 h0g2"));
    // SwapColors turns recordresult 1 into 2 and back, and leaves 3 as it is. The first move
    // becomes Black's, so its name uses full-width digits. Two swaps restore both the position and
    // the path.
    m.header.recordresult = 1;
    const QString fen = m.GetCurrentFEN();
    m.SwapColors();
    EXPECT_EQ(m.header.recordresult, 2);
    EXPECT_EQ(m.header.color, pcBlack);
    EXPECT_EQ(m.currcolor(), pcRed) << "three moves from a black start: red to move";
    EXPECT_EQ(GetNodeName(*m.rootmovenode().child[0]), QStringLiteral("炮２平５"));
    m.SwapColors();
    EXPECT_EQ(m.header.recordresult, 1);
    EXPECT_EQ(m.GetCurrentFEN(), fen);
    EXPECT_EQ(line(), QStringLiteral("H2-E2 H9-G7 H0-G2"));
    m.header.recordresult = 3;
    m.SwapColors();
    EXPECT_EQ(m.header.recordresult, 3);

    m.NewRecord();
    play(QStringLiteral("h2e2 h9g7"));
    // Mirroring maps file x to 8 − x: H (7) becomes B (1) and G (6) becomes C (2), while E (4)
    // stays. So H2-E2 H9-G7 becomes B2-E2 B9-C7.
    m.MirrorRecord();
    EXPECT_EQ(line(), QStringLiteral("B2-E2 B9-C7"));
    EXPECT_EQ(GetNodeName(m.currmovenode()), QStringLiteral("马２进３"));
    // The displayed board is rebuilt for the current ply after the mirror.
    EXPECT_EQ(m.board(), m.PositionAt(2));
}

TEST_F(Record, ValidateTreeDropsIllegalMovesAndKeepsTheRest)
{
    play(QStringLiteral("h2e2 h9g7 h0g2"));
    // Corrupt the second move as a damaged file would: the black knight jumps to nowhere.
    TMoveNode& second = *m.rootmovenode().child[0]->child[0];
    // ValidateTree returns false when it drops a move, and it removes that node with everything
    // below it, leaving one ply. The drop is neither a modification nor an undo step. lastpos is
    // clamped to the kept line, and the root's name is reset.
    second.to = {4, 4};
    m.header.lastpos = 3;
    EXPECT_FALSE(m.ValidateTree());
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.no(), 1) << "lastpos stops at the end of the kept line";
    EXPECT_FALSE(m.modified());
    EXPECT_FALSE(m.CanUndo());
    EXPECT_EQ(m.rootmovenode().name, RootNameCode(lgSimplified));

    // Names of legal nodes are rebuilt. With nothing dropped, ValidateTree returns true.
    m.rootmovenode().child[0]->name = {};
    EXPECT_TRUE(m.ValidateTree());
    EXPECT_EQ(GetNodeName(*m.rootmovenode().child[0]), QStringLiteral("炮二平五")) << "names are renewed";
}

TEST_F(Record, FindPositionWrapsAround)
{
    // The knight goes out and back: the start position occurs again at move 4.
    play(QStringLiteral("h0g2 h9g7 g2h0 g7h9 b2e2"));
    // The search starts after the current node and wraps round to the root. The only occurrence at
    // ply 1 is found again even from ply 1 itself.
    m.gohere(1);
    const QString fenAfterFirst = QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C4NC1/9/RNBAKAB1R b");
    // Occurs at ply 1 only.
    EXPECT_TRUE(m.FindPosition(fenAfterFirst));
    EXPECT_EQ(m.no(), 1);

    m.First();
    // From the root, the repeat at ply 4 comes first, then the wrap returns to ply 0.
    EXPECT_TRUE(m.FindPosition(InitialFEN));
    EXPECT_EQ(m.no(), 4) << "the later occurrence first";
    EXPECT_TRUE(m.FindPosition(InitialFEN));
    EXPECT_EQ(m.no(), 0) << "then around to the root";

    // A mirrored position is found too.
    EXPECT_TRUE(m.FindPosition(QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABNR b")));
    EXPECT_EQ(m.no(), 1);
    EXPECT_FALSE(m.FindPosition(QStringLiteral("4k4/9/9/9/9/9/9/9/9/4K4 w")));
    EXPECT_FALSE(m.FindPosition(QStringLiteral("not a fen")));
}

TEST_F(Record, BookmarkPaths)
{
    play(QStringLiteral("h2e2 h9g7 h0g2"));
    m.First();
    play(QStringLiteral("b2e2"));
    // The path is walked name by name from the root. A name not found below an existing node, or a
    // name that cannot be read, leaves the current node where it was. A path that runs past a leaf
    // stops at the leaf. An empty path goes to the root.
    m.GoToBookmarkPath(QStringLiteral("H2-E2 H9-G7"));
    EXPECT_EQ(m.no(), 2);
    EXPECT_EQ(m.GetBookmarkPath(), QStringLiteral("H2-E2 H9-G7"));

    m.GoToBookmarkPath(QStringLiteral("H2-E2 B9-C7"));
    EXPECT_EQ(m.no(), 2) << "second name not present: nothing happens";
    m.GoToBookmarkPath(QStringLiteral("H2-E2 zz"));
    EXPECT_EQ(m.no(), 2);
    m.GoToBookmarkPath(QStringLiteral("B2-E2 H9-G7 H0-G2 I9-H9"));
    EXPECT_EQ(m.no(), 1) << "a path longer than the tree goes to its end";
    EXPECT_EQ(m.GetBookmarkPath(), QStringLiteral("B2-E2"));
    m.GoToBookmarkPath(QString());
    EXPECT_EQ(m.no(), 0);
}

TEST_F(Record, BranchNavigation)
{
    play(QStringLiteral("h2e2 h9g7 h0g2"));
    m.gohere(1);
    // The variation b9c7 at ply 2 gives the node after h2e2 two children, with the new one
    // selected at index 1.
    play(QStringLiteral("b9c7"));
    m.First();
    // From the root, the next ply with branches is 2.
    EXPECT_EQ(m.BranchNextTarget(), 2);
    EXPECT_TRUE(m.HasBranchBelow());
    m.gohere(2);
    EXPECT_EQ(m.BranchIndex(), 1);
    EXPECT_EQ(m.BranchCount(), 2);
    m.SelectBranch(0);
    EXPECT_EQ(GetNodeName(m.currmovenode()), QStringLiteral("马８进７"));
    // MoveBranchDown moves the selected branch one place later: 马８进７ goes to index 1 and 马２进３
    // takes index 0.
    m.MoveBranchDown();
    EXPECT_EQ(m.BranchIndex(), 1);
    EXPECT_EQ(GetNodeName(*m.rootmovenode().child[0]->child[0]), QStringLiteral("马２进３"));
    m.gohere(3);
    // From ply 3 the previous branching ply is 2, but at ply 2 itself the answer is -1.
    EXPECT_EQ(m.BranchPrevTarget(), 2) << "the grandparent branches";
    m.gohere(2);
    EXPECT_EQ(m.BranchPrevTarget(), -1) << "the branching parent itself does not count";
    m.gohere(2);
    // DeleteBranch removes the shown variation and stays at ply 2 on the one that is left.
    m.DeleteBranch();
    EXPECT_EQ(m.rootmovenode().child[0]->child.size(), 1u);
    EXPECT_EQ(m.no(), 2) << "the next remaining variation is shown";
}

TEST_F(Record, LoadFromFlat)
{
    TXQData data;
    data.header = m.header;
    auto item = [](int no, int fx, int fy, int tx, int ty) {
        TSimpMoveNode n;
        n.no = no;
        n.from = {std::int8_t(fx), std::int8_t(fy)};
        n.to = {std::int8_t(tx), std::int8_t(ty)};
        return n;
    };
    // Flat items are in depth-first order with ply numbers. The first is the root, with -1
    // coordinates. An item one ply deeper is a child of the item before it. A ply equal to or
    // lower than the last one starts a new branch under the latest node one ply up. Here the
    // second ply-1 item becomes the root's second child, with 马２进３ below it.
    data.moves = {item(0, -1, -1, -1, -1), item(1, 7, 7, 4, 7), item(2, 7, 0, 6, 2), item(1, 1, 7, 4, 7),
                  item(2, 1, 0, 2, 2)};
    ASSERT_TRUE(m.LoadFromFlat(data));
    EXPECT_EQ(m.rootmovenode().child.size(), 2u);
    EXPECT_EQ(m.rootmovenode().child[1]->child.size(), 1u);
    EXPECT_EQ(GetNodeName(*m.rootmovenode().child[1]->child[0]), QStringLiteral("马２进３"));

    play(QStringLiteral("h2e2"));
    const QString before = line();
    data.moves.push_back(item(1, 0, 9, 0, 3)); // the rook through its own pawn
    // One illegal item makes the whole load fail, and the tree that is open stays as it was.
    EXPECT_FALSE(m.LoadFromFlat(data));
    EXPECT_EQ(line(), before) << "a refused flat record leaves the open one alone";
}

TEST_F(Record, EveryEditNotifiesOnce)
{
    play(QStringLiteral("h2e2 h9g7"));
    struct Step {
        const char* name;
        std::function<void()> run;
        bool changed;
    };
    // The steps run in order on the same record. Each edit notifies exactly once with true. Moving
    // back and setting the modified flag notify once with false.
    const Step steps[] = {
        {"mirror", [&] { m.MirrorRecord(); }, true},
        {"swap", [&] { m.SwapColors(); }, true},
        {"undo", [&] { m.Undo(); }, true},
        {"redo", [&] { m.Redo(); }, true},
        {"delete", [&] { m.DeleteFromCurrent(); }, true},
        {"prev", [&] { m.Prev(); }, false},
        {"set modified", [&] { m.SetModified(true); }, false},
    };
    for (const Step& s : steps) {
        notifications.clear();
        s.run();
        EXPECT_EQ(notifications, std::vector<bool>{s.changed}) << s.name;
    }
}

TEST_F(Record, LargeRecordsStayWithinTheStack)
{
    m.UndoMaxNode = 100000;
    // A main line of 3000 plies with more than 20000 nodes. Each call below must handle that
    // depth.
    buildLargeRecord(m, 3000, 6);
    ASSERT_TRUE(m.ValidateTree());
    EXPECT_GE(m.NodeCount(), 20000);
    EXPECT_EQ(m.count(), 3000);
    m.Last();
    EXPECT_EQ(m.no(), 3000);
    EXPECT_EQ(m.board(), m.PositionAt(3000));
    m.gohere(1500);
    m.DeleteFromCurrent(); // takes a snapshot of the whole tree
    // Deleting at ply 1500 leaves the current node at 1499. A one-move variation there takes the
    // deleted move's place, so the line still ends at 1500.
    EXPECT_EQ(m.no(), 1499);
    EXPECT_EQ(m.count(), 1500) << "a one-move variation is selected in its place";
    m.Undo();
    EXPECT_EQ(m.count(), 3000);
    EXPECT_EQ(m.no(), 1500);
    m.MirrorRecord();
    m.SwapColors();
    m.Undo();
    // The two Undo calls revert the swap and the mirror, so the board again equals the position at
    // ply 1500.
    m.Undo();
    EXPECT_EQ(m.board(), m.PositionAt(1500));
    EXPECT_TRUE(m.FindPosition(InitialFEN));
    m.NewRecord(); // frees the deep tree
    EXPECT_EQ(m.NodeCount(), 1);
}

TEST_F(Record, RevalidateAfterTheStartingBoardChanged)
{
    play(QStringLiteral("h2e2 h9g7 b2d2"));
    m.gohere(1);
    play(QStringLiteral("b9c7"));
    // Take away the red cannon on file 2: its move no longer exists, the rest hangs below it.
    m.header.board.at(7, 7) = NoPiece;
    m.RevalidateTree();
    EXPECT_TRUE(m.rootmovenode().child.empty());
    EXPECT_EQ(m.no(), 0);

    m.NewRecord();
    play(QStringLiteral("h2e2 h9g7 b2d2"));
    m.gohere(1);
    play(QStringLiteral("b9c7"));
    // Remove the black knight on the right: 马８进７ goes, 马２进３ stays and is selected.
    m.header.board.at(7, 0) = NoPiece;
    m.RevalidateTree();
    ASSERT_EQ(m.rootmovenode().child[0]->child.size(), 1u);
    EXPECT_EQ(GetNodeName(*m.rootmovenode().child[0]->child[0]), QStringLiteral("马２进３"));
    EXPECT_EQ(m.rootmovenode().child[0]->select, 0);
    EXPECT_EQ(m.board(), m.header.board);
}

namespace {

// Records what it was asked and answers a fixed code.
class FixedClassifier : public TEccoClassifier {
public:
    mutable QString asked;
    std::int32_t EccoIndex(const QString& moves) const override
    {
        asked = moves;
        return 0x4243;
    }
    QString EccoOpening(std::int32_t) const override { return {}; }
    QString EccoVariation(std::int32_t) const override { return {}; }
    QString EccoVersion() const override { return QStringLiteral("test"); }
};

} // namespace

TEST_F(Record, ClassifyEccoAsksWithTheFirstLineInLetters)
{
    auto classifier = std::make_shared<FixedClassifier>();
    setEccoClassifier(classifier);
    play(QStringLiteral("h2e2 h9g7"));
    m.First();
    play(QStringLiteral("b2e2")); // a variation: not part of the first line
    m.ClassifyECCO();
    // The classifier is asked for the first line, following child 0 from each node even where
    // another branch is selected. The line is in letter notation with no separators, so b2e2, the
    // second branch, is left out.
    EXPECT_EQ(classifier->asked, QStringLiteral("C2.5N8+7"));
    EXPECT_EQ(m.header.ecco, 0x4243);

    classifier->asked.clear();
    // With Black to move the classifier is not called and the code is 0. With no classifier set
    // the code is also 0.
    m.header.color = pcBlack; // only games from the start with Red to move are classified
    m.ClassifyECCO();
    EXPECT_EQ(m.header.ecco, 0);
    EXPECT_TRUE(classifier->asked.isEmpty());
    setEccoClassifier(nullptr);
    m.header.color = pcRed;
    m.ClassifyECCO();
    EXPECT_EQ(m.header.ecco, 0) << "without a classifier every code is 0";
}

TEST_F(Record, ClassifyEccoLooksAtTheFirstTwentyPlies)
{
    auto classifier = std::make_shared<FixedClassifier>();
    setEccoClassifier(classifier);
    for (int i = 0; i < 6; ++i) // both right knights out and back: 24 plies
        play(QStringLiteral("h0g2 h9g7 g2h0 g7h9"));
    m.ClassifyECCO();
    // Twenty-four plies are played, but only the first 20 are sent, at 4 characters each, so 80
    // characters.
    EXPECT_EQ(classifier->asked.size(), 20 * 4);
    EXPECT_TRUE(classifier->asked.startsWith(QStringLiteral("N2+3N8+7N3-2N7-8")));
    setEccoClassifier(nullptr);
}

// An engine's line enters as one edit below the current node, which stays
// where it was; moves already there are followed, a bad line changes nothing.
TEST_F(Record, AddLineIsOneEditBelowTheCurrentNode)
{
    // Turns an ICCS line into TMove values for AddLine.
    const auto moves = [](const char* text) {
        std::vector<TMove> line;
        for (const QString& name : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            int fx, fy, tx, ty;
            EXPECT_TRUE(parseiccs(name.toUpper().insert(2, QLatin1Char('-')), fx, fy, tx, ty));
            line.push_back(TMove{std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx), std::uint8_t(ty)});
        }
        return line;
    };
    struct Case {
        const char* line;
        bool added;
        const char* selected; // the line shown from the start afterwards
        int count;            // moves below the root, every branch
    };
    // The record holds 炮二平五 马8进7 马二进三; the current node is after 炮二平五.
    const Case cases[] = {
        {"b9c7 h0g2 a9b9", true, "H2-E2 B9-C7 H0-G2 A9-B9", 6},   // a new variation
        {"h9g7 h0g2 i9h9", true, "H2-E2 H9-G7 H0-G2 I9-H9", 4},   // follows, then extends
        {"h9g7 h0g2", false, "H2-E2 H9-G7 H0-G2", 3},             // all there already
        {"h9g7 h0g2 h9h0", false, "H2-E2 H9-G7 H0-G2", 3},        // from an empty square
        {"h9g7 h0g2 e2e3", false, "H2-E2 H9-G7 H0-G2", 3},        // Red's piece on Black's turn
        {"b9c7 b0c2 c6d6", false, "H2-E2 H9-G7 H0-G2", 3},        // a pawn sideways before the river
        {"", false, "H2-E2 H9-G7 H0-G2", 3},
    };
    // The record holds 炮二平五 马８进７ 马二进三 and stands after the first move. A new line is added as a
    // variation, and existing moves are followed before any are added. A line with an illegal move
    // anywhere adds nothing, not even its legal first moves. The current node stays at ply 1, and
    // the added line becomes the selected one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m.NewRecord();
        play(QStringLiteral("h2e2 h9g7 h0g2"));
        m.gohere(1);
        const int undos = m.undoCount();
        notifications.clear();
        EXPECT_EQ(m.AddLine(moves(c.line)), c.added);
        EXPECT_EQ(m.no(), 1);
        EXPECT_EQ(m.board(), m.PositionAt(1));
        EXPECT_EQ(m.NodeCount() - 1, c.count);
        // An accepted line is one undo step and one notification. A line that adds nothing, or is
        // refused, takes neither.
        EXPECT_EQ(m.undoCount(), undos + (c.added ? 1 : 0));
        EXPECT_EQ(notifications, c.added ? std::vector<bool>{true} : std::vector<bool>{});
        m.Last();
        EXPECT_EQ(line(), QString::fromLatin1(c.selected));
        if (c.added) {
            // One Undo removes the whole added line and leaves the three moves from setup.
            m.Undo();
            EXPECT_EQ(m.NodeCount() - 1, 3);
        }
    }
    m.ReadOnly = true;
    m.gohere(1);
    // A read-only record refuses a line even when the line is legal.
    EXPECT_FALSE(m.AddLine(moves("b9c7")));
}
