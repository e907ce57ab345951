// Lists in the script API: a script's own lists of handles, and the
// continuations of a node, through which a script builds and prunes trees.

#include "ScriptFixture.h"

using namespace dv;
using namespace dv::test;

namespace {

using ScriptListApiTest = ScriptFixture;

// Three boards a, b, c and a list l of them: the items are told apart by the
// piece on point 0.
const QString ListPrelude = QStringLiteral(
    "local function board(p) local x = dva.BoardOp(nil, 'create') dva.BoardOp(x, 'setpiece', 0, p) return x end\n"
    "a, b, c = board(1), board(2), board(3)\n"
    "l = dva.ListOp(nil, 'create') dva.ListOp(l, 'add', a) dva.ListOp(l, 'add', b) dva.ListOp(l, 'add', c)\n"
    "function items() local s = '' for i = 0, dva.ListOp(l, 'count') - 1 do\n"
    "  s = s .. dva.BoardOp(dva.ListOp(l, 'getitem', i), 'getpiece', 0) end return s end\n");

// Before every chunk, the prelude below rebuilds a, b, c and l, so each case starts again from the
// list 123 and does not depend on the cases before it.
TEST_F(ScriptListApiTest, ListsOfHandles)
{
    // Worked trace for the insert case: inserting c at 1 turns 123 into 1323, and inserting a at 4
    // (equal to the count) appends it, giving 13231. So insert accepts 0 to count, while getitem,
    // delete and move accept only 0 to count - 1, as the error cases show. Removing a board that
    // is not in the list leaves it unchanged. Adding a number that is no handle still grows the
    // list, but reading that item back gives an unassigned value.
    const TChunkCase cases[] = {
        {"dva.print(items(), ' ', dva.ListOp(l, 'count'), ' ', S(dva.Assigned(dva.ListOp(l, 'getitem'))))",
         "123 3 false"},
        {"dva.ListOp(l, 'move', 0, 2) dva.print(items()) dva.ListOp(l, 'move', 2, 0) dva.print(' ', items())",
         "231 123"},
        {"dva.ListOp(l, 'insert', 1, c) dva.ListOp(l, 'insert', 4, a) dva.print(items())", "13231"},
        {"dva.ListOp(l, 'setitem', 0, c) dva.ListOp(l, 'delete', 1) dva.print(items())", "33"},
        {"dva.ListOp(l, 'remove', c) dva.ListOp(l, 'remove', dva.BoardOp(nil, 'create')) dva.print(items())", "12"},
        {"dva.ListOp(l, 'clear') dva.print(dva.ListOp(l, 'count'))", "0"},
        {"dva.ListOp(l, 'add', 42) dva.print(S(dva.Assigned(dva.ListOp(l, 'getitem', 3))))", "false"},
        {"dva.ListOp(l, 'getitem', 3)", "error: dva.ListOp: argument 3: index 3 is outside the list (0 to 2)"},
        {"dva.ListOp(l, 'getitem', -1)", "error: index -1 is outside the list"},
        {"dva.ListOp(l, 'insert', 5, a)", "error: index 5 is outside the list (0 to 3)"},
        {"dva.ListOp(l, 'move', 0, 3)", "error: index 3 is outside the list"},
        {"dva.ListOp(l, 'clear') dva.ListOp(l, 'delete', 0)", "error: index 0 is outside the list, which is empty"},
        // Items are values: a freed board stays in the list, and is refused when used.
        {"dva.BoardOp(b, 'free') dva.print(dva.ListOp(l, 'count')) dva.BoardOp(dva.ListOp(l, 'getitem', 1), "
         "'getpiece', 0)",
         "error: argument 1 is a handle of a program object that no longer exists"},
        {"dva.ListOp(l, 'free') dva.ListOp(l, 'count')", "error: no longer exists"},
    };
    // Each case is traced by its chunk text, so a failing expectation names the script that
    // produced it.
    for (const TChunkCase& c : cases) {
        SCOPED_TRACE(c.chunk);
        // The prelude is prepended to the chunk, not run separately, so its globals and the
        // function items() exist in the same run as the chunk.
        const QString got = Run(ListPrelude + QString::fromUtf8(c.chunk));
        const QString expected = QString::fromUtf8(c.expected);
        // An expected text starting with "error: " has that 7-character prefix cut off and is
        // matched as a substring, so a case may check only the tail of a message (for example
        // "index -1 is outside the list"). Every other expected text must match the output
        // exactly.
        if (expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(got.contains(expected.mid(7))) << got.toStdString();
        else
            EXPECT_EQ(got, expected);
    }
}

// A script's record with root ─ 炮二平五 ─ 马８进７ and root ─ 马八进七;
// `line()` shows the first line of names below the root's continuations.
const QString TreePrelude = QStringLiteral(
    "mm = dva.MoveManageOp(nil, 'create')\n"
    "dva.MoveManageOp(mm, 'movestring', '炮二平五') dva.MoveManageOp(mm, 'movestring', '马８进７')\n"
    "dva.MoveManageOp(mm, 'gohere', 0) dva.MoveManageOp(mm, 'movestring', '马八进七')\n"
    "root = dva.GetMoveManageData(mm, 'rootmovenode') kids = dva.GetMoveNodeData(root, 'child')\n"
    "function names(list) local s = '' for i = 0, dva.ListOp(list, 'count') - 1 do\n"
    "  local n = dva.ListOp(list, 'getitem', i) s = s .. dva.GetMoveNodeData(n, 'name') .. '(' ..\n"
    "  dva.ListOp(dva.GetMoveNodeData(n, 'child'), 'count') .. ')' end return s end\n");

// kids is the root's own child list, so adding, moving or deleting through it reshapes the tree.
// Each node's name is printed with its child count in brackets.
TEST_F(ScriptListApiTest, ContinuationsBuildAndPruneTrees)
{
    // In the third case, n is inserted at place 1 and then added again, yet it appears only once
    // and stays at place 1, so adding a node already in the list changes nothing. Its 'no' is 1,
    // its depth below the root. Setting 'parent' to root twice likewise attaches the node once, at
    // the end. Adding a node that is already a continuation prints nothing and raises no error.
    const TChunkCase cases[] = {
        {"dva.print(names(kids), ' ', dva.GetMoveNodeData(dva.ListOp(kids, 'getitem', 0), 'no'))",
         "炮二平五(1)马八进七(0) 1"},
        {"dva.ListOp(kids, 'move', 1, 0) dva.print(names(kids))", "马八进七(0)炮二平五(1)"},
        // A node made by the script goes into the tree with its place's number.
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'name', '兵七进一') dva.SetMoveNodeData(n, "
         "'from', 60) dva.SetMoveNodeData(n, 'to', 51) dva.ListOp(kids, 'insert', 1, n) dva.ListOp(kids, 'add', n) "
         "dva.print(names(kids), ' ', dva.GetMoveNodeData(n, 'no'), ' ', S(dva.GetMoveNodeData(n, 'parent') == root))",
         "炮二平五(1)兵七进一(0)马八进七(0) 1 true"},
        {"local n = dva.MoveNodeOp(nil, 'create') dva.SetMoveNodeData(n, 'name', '兵三进一') dva.SetMoveNodeData(n, "
         "'parent', root) dva.SetMoveNodeData(n, 'parent', root) dva.print(names(kids))",
         "炮二平五(1)马八进七(0)兵三进一(0)"},
        // Taken out, a node the script holds stays usable, and can go back.
        {"local n = dva.ListOp(kids, 'getitem', 0) dva.ListOp(kids, 'delete', 0) dva.print(names(kids), ' ', "
         "dva.GetMoveNodeData(n, 'name'), ' ', S(dva.GetMoveNodeData(n, 'isroot'))) dva.ListOp(kids, 'add', n) "
         "dva.print(' ', names(kids))",
         "马八进七(0) 炮二平五 true 马八进七(0)炮二平五(1)"},
        {"local n = dva.ListOp(kids, 'getitem', 1) dva.ListOp(kids, 'remove', n) dva.ListOp(kids, 'setitem', 0, n) "
         "dva.print(names(kids)) dva.ListOp(kids, 'clear') dva.print(' ', dva.ListOp(kids, 'count'), ' ', "
         "dva.GetMoveManageData(mm, 'no'))",
         "马八进七(0) 0 0"},
        // "delete" frees the selected continuation (the last one added).
        {"local n = dva.ListOp(kids, 'getitem', 1) dva.MoveNodeOp(root, 'delete') dva.print(names(kids)) "
         "dva.GetMoveNodeData(n, 'name')",
         "error: argument 1 is a handle of a program object that no longer exists"},
        {"dva.MoveNodeOp(root, 'deleteall') dva.print(dva.ListOp(kids, 'count'), dva.GetMoveManageData(mm, 'count'))",
         "00"},
        // What the tree refuses.
        {"dva.ListOp(kids, 'add', dva.ListOp(kids, 'getitem', 0))", nullptr},
        {"local first = dva.ListOp(kids, 'getitem', 0) local other = dva.MoveManageOp(nil, 'create') "
         "dva.ListOp(dva.GetMoveNodeData(dva.GetMoveManageData(other, 'rootmovenode'), 'child'), 'add', first)",
         "error: the move node belongs to a tree"},
        {"local n = dva.MoveNodeOp(nil, 'create') local m = dva.MoveNodeOp(nil, 'create') "
         "dva.ListOp(dva.GetMoveNodeData(n, 'child'), 'add', m) dva.ListOp(dva.GetMoveNodeData(m, 'child'), 'add', n)",
         "error: a move node cannot be put below itself"},
        {"dva.ListOp(kids, 'free')", "error: only lists made with \"create\" can be freed"},
        {"dva.MoveNodeOp(root, 'free')", "error: only what a script made with \"create\" can be freed"},
        {"dva.ListOp(kids, 'getitem', 2)", "error: index 2 is outside the list (0 to 1)"},
    };
    for (const TChunkCase& c : cases) {
        SCOPED_TRACE(c.chunk);
        const QString got = Run(TreePrelude + QString::fromUtf8(c.chunk));
        // A null expected text stands for a chunk that must print nothing at all, with no error.
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : QString();
        if (expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(got.contains(expected.mid(7))) << got.toStdString();
        else
            EXPECT_EQ(got, expected);
    }
}

} // namespace
