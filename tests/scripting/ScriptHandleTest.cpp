// Handles are checked on every use: the empty handle, a handle of the wrong
// kind, of another state or of an object that is gone is a script error;
// only what a script made can be freed; and a record's current node never
// points into what a script removed.

#include "ScriptFixture.h"

#include "core/Rules.h"
#include "scripting/HandleTable.h"

using namespace dv;
using namespace dv::test;

namespace {

using ScriptHandleTest = ScriptFixture;

TEST_F(ScriptHandleTest, WrongEmptyAndFreedHandlesAreScriptErrors)
{
    const TChunkCase cases[] = {
        {"dva.BoardOp(nil, 'clear')", "error: dva.BoardOp: argument 1 is the empty handle, not a board"},
        {"dva.GetMoveNodeData(5, 'no')", "error: argument 1 is the empty handle, not a move node"},
        {"dva.BoardOp(dva.GetMainMoveManage(), 'clear')",
         "error: argument 1 is a record manager handle, not a board handle"},
        {"dva.GetHeaderData(dva.GetCurrentLuaState(), 'red')",
         "error: argument 1 is a script state handle, not a header handle"},
        {"dva.ListOp(dva.MoveNodeOp(nil, 'create'), 'count')", "error: argument 1 is a move node handle, not a list"},
        {"dva.SetHeaderData(dva.HeaderOp(nil, 'create'), 'board', dva.SearchOp(nil, 'create'))",
         "error: argument 3 is a search criteria handle, not a board handle"},
        {"local b = dva.BoardOp(nil, 'create') dva.BoardOp(b, 'free') dva.BoardOp(b, 'free')",
         "error: argument 1 is a handle of a program object that no longer exists"},
        {"local s = dva.SearchOp(nil, 'create') dva.SearchOp(s, 'free') dva.GetSearchData(s, 'red')",
         "error: no longer exists"},
        // Parts of an object go with it.
        {"local mm = dva.MoveManageOp(nil, 'create') local h = dva.GetMoveManageData(mm, 'header') "
         "local b = dva.GetHeaderData(h, 'board') dva.MoveManageOp(mm, 'free') dva.BoardOp(b, 'isempty')",
         "error: no longer exists"},
        {"local mm = dva.MoveManageOp(nil, 'create') local root = dva.GetMoveManageData(mm, 'rootmovenode') "
         "local kids = dva.GetMoveNodeData(root, 'child') dva.MoveManageOp(mm, 'free') dva.ListOp(kids, 'count')",
         "error: no longer exists"},
        // Only what the script made can be freed.
        {"dva.HeaderOp(dva.GetMoveManageData(dva.GetMainMoveManage(), 'header'), 'free')",
         "error: only what a script made with \"create\" can be freed"},
        {"dva.BoardOp(dva.GetMoveManageData(dva.GetMainMoveManage(), 'board'), 'free')", "error: can be freed"},
        {"dva.BoardOp(dva.GetHeaderData(dva.HeaderOp(nil, 'create'), 'board'), 'free')", "error: can be freed"},
        {"dva.SearchOp(dva.GetCurrentLuaState(), 'free')", "error: not a search criteria handle"},
        // The board of a record's position is only read.
        {"dva.BoardOp(dva.GetMoveManageData(dva.GetMainMoveManage(), 'board'), 'setpiece', 0, 0)",
         "error: which scripts only read"},
        {"local b = dva.BoardOp(nil, 'create') dva.BoardOp(b, 'copy', dva.GetMoveManageData(dva.GetMainMoveManage(), "
         "'board')) dva.print(S(dva.BoardOp(b, 'isstart')))",
         "true"},
    };
    ExpectChunks(cases);
}

TEST_F(ScriptHandleTest, OneObjectOneHandleAndNoReuseAfterFree)
{
    EXPECT_EQ(Run("local mm = dva.GetMainMoveManage() dva.print(S(mm == dva.GetMainMoveManage()), "
                  "S(dva.GetMoveManageData(mm, 'header') == dva.GetMoveManageData(mm, 'header')), "
                  "S(dva.GetMoveManageData(mm, 'rootmovenode') == dva.MoveNodeOp(nil, 'current')), "
                  "S(dva.GetCurrentLuaState() == dva.GetCurrentLuaState()))"),
              QStringLiteral("truetruetruetrue"));
    // A freed slot serves again, under another value: the old handle stays dead.
    EXPECT_EQ(Run("local a = dva.BoardOp(nil, 'create') dva.BoardOp(a, 'free') local b = dva.BoardOp(nil, 'create') "
                  "dva.print(S(a == b)) dva.BoardOp(a, 'start')"),
              QStringLiteral("error: [string \"test\"](2) dva.BoardOp: argument 1 is a handle of a program object "
                             "that no longer exists"));
}

TEST_F(ScriptHandleTest, HandlesOfAnotherStateAreRefused)
{
    Run("theirs = dva.BoardOp(nil, 'create')");
    void* theirs = std::get<void*>(state->Global(QStringLiteral("theirs"))->value);
    const std::unique_ptr<TScriptState> other = host->NewState();
    Run("function take(h) mine = h end", other.get());
    ASSERT_TRUE(other->CallHook(QStringLiteral("take"), {theirs}, 0).has_value());
    EXPECT_TRUE(Run("dva.BoardOp(mine, 'isempty')", other.get())
                    .contains(QLatin1String("argument 1 is not a handle of this script state")));
    EXPECT_EQ(Run("dva.print(S(dva.Assigned(mine)))", other.get()), QStringLiteral("true"));
}

// Nodes the program frees (undo, loading, deleting) take their handles with
// them; nodes it keeps keep theirs.
TEST_F(ScriptHandleTest, NodeHandlesDieWithTheirNodes)
{
    ASSERT_TRUE(OpenSample());
    TMoveManage& record = session->Record();
    Run("mm = dva.GetMainMoveManage() first = dva.GetMoveNodeData(dva.GetMoveManageData(mm, 'rootmovenode'), 'next') "
        "deep = first for i = 1, 30 do deep = dva.GetMoveNodeData(deep, 'next') end "
        "root = dva.GetMoveManageData(mm, 'rootmovenode')");
    record.gohere(40);
    record.DeleteFromCurrent(); // frees from move 40 on
    EXPECT_EQ(Run("dva.print(dva.GetMoveNodeData(deep, 'no'), dva.GetMoveNodeData(first, 'name'))"),
              QStringLiteral("31") + GetNodeName(*record.rootmovenode().child.front()));
    record.gohere(10);
    record.DeleteFromCurrent();
    EXPECT_TRUE(Run("dva.GetMoveNodeData(deep, 'no')").contains(QLatin1String("no longer exists")));
    record.Undo(); // the whole tree is replaced by a copy
    EXPECT_TRUE(Run("dva.GetMoveNodeData(first, 'no')").contains(QLatin1String("no longer exists")));
    EXPECT_TRUE(Run("dva.ListOp(dva.GetMoveNodeData(root, 'child'), 'count')").contains(QLatin1String("no longer")));
    EXPECT_EQ(Run("dva.print(dva.GetMoveNodeData(dva.GetMoveManageData(mm, 'rootmovenode'), 'no'))"),
              QStringLiteral("0"));
    ASSERT_TRUE(session->OpenFile(SampleRecord(), QStringLiteral("open")));
    EXPECT_TRUE(Run("dva.GetMoveNodeData(first, 'no')").contains(QLatin1String("no longer exists")));
}

// Whatever a script removes from the record on the board, the record's
// current node moves out of it first, so the window keeps working on live
// nodes (AddressSanitizer would see any use of a freed one).
TEST_F(ScriptHandleTest, RemovingTheCurrentLineMovesTheRecordOutOfIt)
{
    struct Case {
        const char* chunk;
        int noAfter; // the record's move number after the script
    };
    const Case cases[] = {
        {"dva.MoveNodeOp(root, 'deleteall')", 0},
        {"dva.MoveNodeOp(root, 'delete')", 0},
        {"dva.MoveNodeOp(n5, 'delete')", 5},
        {"dva.ListOp(dva.GetMoveNodeData(n5, 'child'), 'delete', 0)", 5},
        {"dva.ListOp(dva.GetMoveNodeData(n5, 'child'), 'clear')", 5},
        {"dva.ListOp(dva.GetMoveNodeData(n5, 'child'), 'remove', dva.GetMoveNodeData(n5, 'next'))", 5},
        {"dva.ListOp(dva.GetMoveNodeData(n5, 'child'), 'setitem', 0, dva.MoveNodeOp(nil, 'create'))", 5},
        // Numbers a script wrote may send the record further up, never into
        // what goes.
        {"dva.SetMoveNodeData(dva.MoveNodeOp(nil, 'current'), 'no', 0) dva.MoveNodeOp(n5, 'deleteall')", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        ASSERT_TRUE(OpenSample());
        TMoveManage& record = session->Record();
        record.gohere(20);
        const QString got = Run(QStringLiteral("root = dva.GetMoveManageData(dva.GetMainMoveManage(), "
                                               "'rootmovenode') n5 = root for i = 1, 5 do n5 = "
                                               "dva.GetMoveNodeData(n5, 'next') end\n") +
                                QString::fromUtf8(c.chunk));
        EXPECT_EQ(got, QString());
        EXPECT_EQ(&record.currmovenode(), FindNodeByNo(record.rootmovenode(), c.noAfter));
        // The board is the position the moves from the root reach.
        std::vector<const TMoveNode*> path;
        for (const TMoveNode* n = &record.currmovenode(); n->parent; n = n->parent)
            path.insert(path.begin(), n);
        TBoard board = record.header.board;
        for (const TMoveNode* n : path)
            dv::move(board, n->from.x, n->from.y, n->to.x, n->to.y);
        EXPECT_EQ(record.board(), board);
        record.Last();
        record.First();
        record.SetModified(false);
    }
}

// A state closing frees what its scripts made and forgets the nodes it
// watched; nodes freed later do not reach it.
TEST_F(ScriptHandleTest, ClosingAStateFreesWhatItsScriptsMade)
{
    ASSERT_TRUE(OpenSample());
    {
        const std::unique_ptr<TScriptState> transient = host->NewState();
        Run("for i = 1, 200 do dva.BoardOp(nil, 'create') dva.MoveManageOp(nil, 'create') dva.ListOp(nil, 'create') "
            "end local n = dva.MoveNodeOp(nil, 'current') while dva.Assigned(n) do n = dva.GetMoveNodeData(n, "
            "'next') end kept = dva.ListOp(dva.GetMoveNodeData(dva.MoveNodeOp(nil, 'current'), 'child'), "
            "'getitem', 0) dva.ListOp(dva.GetMoveNodeData(dva.MoveNodeOp(nil, 'current'), 'child'), 'delete', 0)",
            transient.get());
        EXPECT_GT(transient->Handles().LiveCount(), 600);
    }
    // The record's nodes the closed state watched are freed without it.
    session->StartNewRecord();
    EXPECT_EQ(session->Record().NodeCount(), 1);
}

} // namespace
