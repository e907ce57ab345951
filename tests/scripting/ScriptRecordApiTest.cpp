// Record managers and move nodes in the script API: the record on the
// board walked and navigated by a script, a script's own record built move
// by move, and the fields of nodes.

#include "ScriptFixture.h"

using namespace dv;
using namespace dv::test;

namespace {

using ScriptRecordApiTest = ScriptFixture;

// Follows the first child from the root, not the selected one, naming each move of that line.
QString mainLineNames(const TMoveManage& record)
{
    QStringList names;
    for (const TMoveNode* node = &record.rootmovenode(); !node->child.empty(); node = node->child.front().get())
        names << GetNodeName(*node->child.front());
    return names.join(u' ');
}

TEST_F(ScriptRecordApiTest, WalksAndNavigatesTheRecordOnTheBoard)
{
    ASSERT_TRUE(OpenSample());
    const TMoveManage& record = session->Record();
    const QString walk = QStringLiteral(
        "local mm = dva.GetMainMoveManage()\n"
        "local node = dva.GetMoveNodeData(dva.GetMoveManageData(mm, 'rootmovenode'), 'next')\n"
        "local names = ''\n"
        "while dva.Assigned(node) do\n"
        "  if names ~= '' then names = names .. ' ' end\n"
        "  names = names .. dva.GetMoveNodeData(node, 'name')\n"
        "  node = dva.GetMoveNodeData(node, 'next')\n"
        "end\n"
        "dva.print(names)");
    // The script's 'next' walk must give the same line as the first-child walk above.
    EXPECT_EQ(Run(walk), mainLineNames(record));
    // At the start the record is at move 0, and currcolor is 1.
    EXPECT_EQ(Run("local mm = dva.GetMainMoveManage() dva.print(dva.GetMoveManageData(mm, 'count'), ' ', "
                  "dva.GetMoveManageData(mm, 'no'), ' ', dva.GetMoveManageData(mm, 'currcolor'))"),
              QStringLiteral("%1 0 1").arg(record.count()));

    // A script's gohere moves the record on the board itself, and the 'current' node handle
    // compares equal to the manager's currmovenode.
    EXPECT_EQ(Run("local mm = dva.GetMainMoveManage() dva.MoveManageOp(mm, 'gohere', 10) "
                  "dva.print(dva.GetMoveManageData(mm, 'no'), ' ', dva.GetMoveManageData(mm, 'currcolor'), ' ', "
                  "S(dva.MoveNodeOp(nil, 'current') == dva.GetMoveManageData(mm, 'currmovenode')))"),
              QStringLiteral("10 1 true"));
    EXPECT_EQ(record.no(), 10);
    Run("dva.GoHere(5)");
    EXPECT_EQ(record.no(), 5);
    // The board handle follows the record's position.
    EXPECT_EQ(Run("local b = dva.GetMoveManageData(dva.GetMainMoveManage(), 'board') dva.GoHere(0) "
                  "dva.print(S(dva.BoardOp(b, 'isstart')))"),
              QStringLiteral("true"));
    // Navigating alone must not mark the record modified.
    EXPECT_FALSE(record.modified());
}

TEST_F(ScriptRecordApiTest, BuildsARecordOfItsOwn)
{
    // First case: 70→67 and then 马８进７ (with comment 注) are accepted. The same 70→67 again, a text
    // that cannot be played, a move with only a from point, and movestring without text are all
    // refused, leaving 2 moves. Second case: replaying 82→65 from the root with comment 'c' reuses
    // the existing continuation, so the count stays 2. That continuation becomes selected (select
    // 1) and gets the comment.
    const TChunkCase cases[] = {
        {"local mm = dva.MoveManageOp(nil, 'create') dva.print(S(dva.MoveManageOp(mm, 'move', 70, 67)), "
         "S(dva.MoveManageOp(mm, 'movestring', '马８进７', '注')), S(dva.MoveManageOp(mm, 'move', 70, 67)), "
         "S(dva.MoveManageOp(mm, 'movestring', '车一进九')), S(dva.MoveManageOp(mm, 'move', 82)), "
         "S(dva.MoveManageOp(mm, 'movestring')), ' ', dva.GetMoveManageData(mm, 'count'), ' ', "
         "dva.GetMoveNodeData(dva.GetMoveManageData(mm, 'currmovenode'), 'comment'))",
         "truetruefalsefalsefalsefalse 2 注"},
        {"local mm = dva.MoveManageOp(nil, 'create') dva.MoveManageOp(mm, 'move', 70, 67) dva.MoveManageOp(mm, "
         "'gohere', 0) dva.MoveManageOp(mm, 'move', 82, 65) dva.MoveManageOp(mm, 'gohere', 0) "
         "local root = dva.GetMoveManageData(mm, 'rootmovenode') local children = dva.GetMoveNodeData(root, 'child') "
         "dva.print(dva.ListOp(children, 'count'), ' ', S(dva.MoveManageOp(mm, 'move', 82, 65, 'c')), ' ', "
         "dva.ListOp(children, 'count'), ' ', dva.GetMoveNodeData(root, 'select'), ' ', dva.GetMoveManageData(mm, "
         "'no'), ' ', dva.GetMoveNodeData(dva.ListOp(children, 'getitem', 1), 'comment'))",
         "2 true 2 1 1 c"},
        {"local mm = dva.MoveManageOp(nil, 'create') dva.MoveManageOp(mm, 'move', 91, 1)",
         "error: dva.MoveManageOp: argument 3: point 91 is outside the board"},
        {"local mm = dva.MoveManageOp(nil, 'create') dva.MoveManageOp(mm, 'free') dva.MoveManageOp(mm, 'move', 70, "
         "67)",
         "error: dva.MoveManageOp: argument 1 is a handle of a program object that no longer exists"},
        {"dva.MoveManageOp(dva.GetMainMoveManage(), 'free')",
         "error: dva.MoveManageOp: argument 1 is a record manager of the program or of a record"},
    };
    ExpectChunks(cases);
}

TEST_F(ScriptRecordApiTest, NodeFields)
{
    // No sample is opened, so the main record's root has no next move, and its from and to are -1.
    // A node made by the script reads isroot true even after isroot is set to false. A name that
    // is not a valid move text is stored as empty. Points outside 0 to 89, 56 as a captured piece,
    // and negative move numbers are refused.
    const TChunkCase cases[] = {
        {"local root = dva.GetMoveManageData(dva.GetMainMoveManage(), 'rootmovenode') local next = "
         "dva.GetMoveNodeData(root, 'next') dva.print(S(dva.Assigned(next)), S(dva.GetMoveNodeData(root, "
         "'isroot')), S(dva.Assigned(dva.GetMoveNodeData(root, 'parent'))), dva.GetMoveNodeData(root, 'no'), "
         "dva.GetMoveNodeData(root, 'from'), dva.GetMoveNodeData(root, 'to'))",
         "falsetruefalse0-1-1"},
        {"local mm = dva.MoveManageOp(nil, 'create') dva.MoveManageOp(mm, 'move', 70, 67) dva.MoveManageOp(mm, "
         "'move', 19, 22) dva.MoveManageOp(mm, 'move', 67, 31) local n = dva.GetMoveManageData(mm, 'currmovenode') "
         "dva.print(dva.GetMoveNodeData(n, 'no'), ' ', dva.GetMoveNodeData(n, 'from'), ' ', dva.GetMoveNodeData(n, "
         "'to'), ' ', dva.GetMoveNodeData(n, 'current'), ' ', dva.GetMoveNodeData(n, 'captured'), ' ', "
         "dva.GetMoveNodeData(n, 'name'), ' ', dva.GetMoveNodeData(n, 'select'), ' ', S(dva.GetMoveNodeData(n, "
         "'isroot')), ' ', dva.GetMoveNodeData(dva.GetMoveNodeData(n, 'parent'), 'no'), ' ', "
         "S(dva.GetMoveNodeData(n, 'nothing')))",
         "3 67 31 22 39 炮五进四 0 false 2 nil"},
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'from', 70) dva.SetMoveNodeData(n, 'to', "
         "67) dva.SetMoveNodeData(n, 'current', 22) dva.SetMoveNodeData(n, 'name', '炮二平五') "
         "dva.SetMoveNodeData(n, 'comment', '好棋') dva.SetMoveNodeData(n, 'no', 7) dva.SetMoveNodeData(n, "
         "'select', 3) dva.SetMoveNodeData(n, 'isroot', false) dva.print(dva.GetMoveNodeData(n, 'from'), ' ', "
         "dva.GetMoveNodeData(n, 'to'), ' ', dva.GetMoveNodeData(n, 'current'), ' ', dva.GetMoveNodeData(n, "
         "'name'), ' ', dva.GetMoveNodeData(n, 'comment'), ' ', dva.GetMoveNodeData(n, 'no'), ' ', "
         "dva.GetMoveNodeData(n, 'select'), ' ', S(dva.GetMoveNodeData(n, 'isroot')))",
         "70 67 22 炮二平五 好棋 7 3 true"},
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'name', '炮二平X') dva.print('[', "
         "dva.GetMoveNodeData(n, 'name'), ']')",
         "[]"},
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'to', 90)",
         "error: dva.SetMoveNodeData: argument 3: point 90 is outside the board"},
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'from', -1)",
         "error: argument 3: point -1 is outside the board"},
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'captured', 56)", "error: 56 is no piece"},
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'no', -3)", "error: move number -3"},
    };
    ExpectChunks(cases);
}

// A script's change to the record on the board is a change of the record:
// the views hear of it and closing asks before it is lost.
TEST_F(ScriptRecordApiTest, ChangesToTheRecordMarkItModified)
{
    struct Case {
        const char* chunk;
        bool modifies;
    };
    // Reading a comment leaves the record unmodified. Setting a comment or deleting every
    // continuation modifies it. Changing a record the script made itself does not touch the
    // session's record.
    const Case cases[] = {
        {"local n = dva.GetMoveNodeData(dva.GetMoveManageData(dva.GetMainMoveManage(), 'rootmovenode'), 'next') "
         "dva.print(dva.GetMoveNodeData(n, 'comment'))",
         false},
        {"local n = dva.GetMoveNodeData(dva.GetMoveManageData(dva.GetMainMoveManage(), 'rootmovenode'), 'next') "
         "dva.SetMoveNodeData(n, 'comment', '新注解')",
         true},
        {"dva.MoveNodeOp(dva.GetMoveNodeData(dva.GetMoveManageData(dva.GetMainMoveManage(), 'rootmovenode'), "
         "'next'), 'deleteall')",
         true},
        {"local mm = dva.MoveManageOp(nil, 'create') dva.SetMoveNodeData(dva.GetMoveManageData(mm, "
         "'rootmovenode'), 'comment', 'x')",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        // Reopening the sample for each case keeps one case's changes from reaching the next.
        ASSERT_TRUE(OpenSample());
        int notified = 0;
        QObject::connect(session.get(), &TRecordSession::recordChanged, [&] { ++notified; });
        EXPECT_FALSE(Run(QString::fromUtf8(c.chunk)).startsWith(QLatin1String("error")));
        EXPECT_EQ(session->Record().modified(), c.modifies);
        EXPECT_EQ(notified > 0, c.modifies);
        // The flag is cleared and the handler disconnected before the next case, because the
        // lambda holds a reference to notified, a local of this iteration.
        session->Record().SetModified(false);
        QObject::disconnect(session.get(), &TRecordSession::recordChanged, nullptr, nullptr);
    }
}

} // namespace
