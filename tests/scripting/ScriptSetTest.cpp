// A plug-in folder becomes a set of scripts: which files load, their order
// and what their menu hooks answer.

#include "ScriptFixture.h"

#include "scripting/ScriptSet.h"

namespace dv::test {
namespace {

// Fixture for script-set tests; Names reads the names back through the set's own indexing, so each
// list checked below is in the order the set itself keeps.
class ScriptSetTest : public ScriptFixture {
protected:
    QStringList Names(TScriptSet& set)
    {
        QStringList names;
        // Indexes run from 0 to Count() - 1, so an empty set gives an empty list.
        for (int i = 0; i < set.Count(); ++i)
            names << set.Name(i);
        return names;
    }
};

// Traced order: c.dvs (MenuOrder 1) gives "one" and b.dvs (2) gives "two"; a.dvs and e.dvs have no
// numeric order and keep file order; sub/d.dvs comes last because it sits in a subfolder.
TEST_F(ScriptSetTest, OrderComesFromMenuOrderThenFolderOrder)
{
    WriteFile(QStringLiteral("Menu/b.dvs"), "function MenuName() return 'two' end function MenuOrder() return 2 end");
    WriteFile(QStringLiteral("Menu/a.dvs"), "function MenuName() return 'none' end");
    WriteFile(QStringLiteral("Menu/c.dvs"), "function MenuName() return 'one' end function MenuOrder() return 1 end");
    WriteFile(QStringLiteral("Menu/sub/d.dvs"), "function MenuName() return 'sub' end");
    // MenuOrder returns the text '0' here, not a number, so the script counts as having no order
    // and sorts after a.dvs instead of first.
    WriteFile(QStringLiteral("Menu/e.dvs"), "function MenuName() return 'text' end function MenuOrder() return '0' end");
    // Left out: an empty file, one that fails to run, one whose MenuOpen
    // fails, a hidden file and a file of another kind.
    WriteFile(QStringLiteral("Menu/empty.dvs"), "");
    // The missing closing "end" keeps this chunk from compiling.
    WriteFile(QStringLiteral("Menu/broken.dvs"), "function MenuName() return 'broken'");
    // MenuOpen indexes nil and fails, and the expected names show that a failing MenuOpen keeps a
    // script out of the set.
    WriteFile(QStringLiteral("Menu/open.dvs"), "function MenuName() return 'open' end function MenuOpen() local t = nil; t.x = 1 end");
    // Both files define MenuName but are left out: the first by its leading dot, the second by its
    // extension.
    WriteFile(QStringLiteral("Menu/.hidden.dvs"), "function MenuName() return 'hidden' end");
    WriteFile(QStringLiteral("Menu/notes.txt"), "function MenuName() return 'txt' end");

    TScriptSet set;
    set.Load(*host, Folder() + QStringLiteral("Menu"));
    // Same order without MenuOrder (or with a text): file order, the
    // folder's own files before its subfolder's.
    EXPECT_EQ(Names(set), (QStringList{"one", "two", "none", "text", "sub"}));
    // Index 0 is c.dvs with order 1; index 2 is a.dvs, which defines no MenuOrder and so reports
    // NoOrder.
    EXPECT_EQ(set.Order(0), 1);
    EXPECT_EQ(set.Order(2), TScriptSet::NoOrder);
    // File gives the script's path, which here includes the subfolder.
    EXPECT_TRUE(set.File(4).endsWith(QStringLiteral("Menu/sub/d.dvs")));
}

TEST_F(ScriptSetTest, MenuHooksGiveTheirDefaultsWhenMissingOrFailing)
{
    // MenuName returns the number 12, which is read as "12"; the shortcut is 16384 + 78 = 16462;
    // MenuEnabled returns 0, which is still a true value in Lua.
    WriteFile(QStringLiteral("M/a.dvs"),
              "function MenuName() return 12 end function MenuHint() return 'h|long' end\n"
              "function MenuShortCut() return 16384 + 78 end function MenuEnabled() return 0 end");
    // Each hook here either returns the wrong type or fails, and the asserts show the fallbacks:
    // DefaultName(), an empty hint, shortcut 0, and disabled for the boolean false.
    WriteFile(QStringLiteral("M/b.dvs"),
              "function MenuName() return {} end function MenuHint() local t = nil; return t.x end\n"
              "function MenuShortCut() return 'x' end function MenuEnabled() return false end");
    // With no MenuName at all, the name becomes the literal "UnknowName"; a failing MenuEnabled
    // leaves the script enabled.
    WriteFile(QStringLiteral("M/c.dvs"), "function MenuEnabled() local t = nil; return t.x end");
    TScriptSet set;
    set.Load(*host, Folder() + QStringLiteral("M"));
    // All three load, because failures in these hooks, unlike one in MenuOpen, do not drop a
    // script.
    ASSERT_EQ(set.Count(), 3);
    EXPECT_EQ(set.Name(0), QStringLiteral("12"));
    EXPECT_EQ(set.Hint(0), QStringLiteral("h|long"));
    EXPECT_EQ(set.ShortCut(0), 16462);
    EXPECT_TRUE(set.Enabled(0)); // only the boolean false disables
    EXPECT_EQ(set.Name(1), TScriptSet::DefaultName());
    EXPECT_EQ(set.Hint(1), QString());
    EXPECT_EQ(set.ShortCut(1), 0);
    EXPECT_FALSE(set.Enabled(1));
    EXPECT_EQ(set.Name(2), QStringLiteral("UnknowName"));
    EXPECT_TRUE(set.Enabled(2));
}

// Each script gets its own state: a.dvs sets the global n, but b.dvs never sees it.
TEST_F(ScriptSetTest, OpenExecuteAndCloseReachEachScriptInItsOwnState)
{
    WriteFile(QStringLiteral("M/a.dvs"),
              "n = 0 function MenuOpen() dva.StringSet('a', 'open') end\n"
              "function MenuExecute() n = n + 1 dva.StringSet('a', 'run' .. n) end\n"
              "function MenuClose() dva.StringSet('a', 'closed after ' .. n) end");
    WriteFile(QStringLiteral("M/b.dvs"), "function MenuClose() dva.StringSet('b', 'closed, n is ' .. (n or 'nil')) end");
    TScriptSet set;
    set.Load(*host, Folder() + QStringLiteral("M"));
    ASSERT_EQ(set.Count(), 2);
    // MenuOpen has already run during Load, before any Execute.
    EXPECT_EQ(host->StringGet(QStringLiteral("a")), QStringLiteral("open"));
    set.Execute(0);
    // Two calls raise a.dvs's n from 0 to 2, so the last write is "run2".
    set.Execute(0);
    EXPECT_EQ(host->StringGet(QStringLiteral("a")), QStringLiteral("run2"));
    // Close runs each MenuClose before it empties the set.
    set.Close();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(host->StringGet(QStringLiteral("a")), QStringLiteral("closed after 2"));
    // b.dvs reads n as nil, which proves that a.dvs's global lives only in a.dvs's state.
    EXPECT_EQ(host->StringGet(QStringLiteral("b")), QStringLiteral("closed, n is nil"));
}

} // namespace
} // namespace dv::test
