// The menu scripts shipped as samples (data/Plugins/Menu*, PopupMenu*), one
// per menu, each run over a real record and held against the record itself.

#include "ScriptFixture.h"

#include "core/MoveNameCode.h"
#include "core/TextDiagram.h"
#include "record/MoveManage.h"
#include "scripting/ScriptSet.h"

namespace dv::test {
namespace {

// The headless environment with the window functions the samples use.
class TWindowlessEnvironment : public TSessionScriptEnvironment {
public:
    using TSessionScriptEnvironment::TSessionScriptEnvironment;
    // Logs each box as caption|text and returns the preset answer, so a test decides how the user
    // replies.
    int MessageBox(const QString& text, const QString& caption, int) override
    {
        shown << caption + u'|' + text;
        return answer;
    }
    void CopyToClipboard(const QString& text) override { clipboard = text; }
    void ChangeMainPage(const QString& page) override { this->page = page; }
    // Keeps only the board of the search criteria, which is the part the search test checks.
    void Search(const TDVASearchData& criteria) override { searched = criteria.board; }
    QStringList shown;
    int answer = 6; // IDYES
    QString clipboard, page;
    // Starts empty, so a search test passes only if the script really handed over a board.
    TBoard searched = EmptyBoard;
};

class ScriptMenuSamplesTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        // The base fixture's state and host are released so that the samples run in the host built
        // below, which has the windowless environment registered.
        state.reset();
        host.reset();
        window = std::make_unique<TWindowlessEnvironment>(*session, *settings,
                                                          TProgramFolders(Folder(), QStringLiteral(DV_DATA_DIR "/")),
                                                          QStringLiteral("/opt/dorvanta/dorvanta"), nullptr);
        // This host is given Folder()/Datas/ as its data folder.
        host = std::make_unique<TLuaControl>(Folder() + QStringLiteral("Datas/"));
        host->RegisterMainWindow(window.get());
        ASSERT_TRUE(OpenSample());
    }
    void TearDown() override
    {
        // The order is deliberate: the set's scripts are closed while their host still exists, and
        // the window is freed last because the host was given a raw pointer to it.
        set.Close();
        host.reset();
        window.reset();
        ScriptFixture::TearDown();
    }
    // Each sample folder must yield exactly one menu item, so the tests can address it as item 0.
    void LoadMenu(const char* folder)
    {
        set.Load(*host, QStringLiteral(DV_DATA_DIR "/Plugins/") + QLatin1String(folder));
        ASSERT_EQ(set.Count(), 1);
    }
    // Visits a node before its children, depth first, so the root is always visited first.
    static void Walk(const TMoveNode& node, const std::function<void(const TMoveNode&)>& visit)
    {
        visit(node);
        for (const auto& child : node.child)
            Walk(*child, visit);
    }

    std::unique_ptr<TWindowlessEnvironment> window;
    TScriptSet set;
};

// Comments are numbered in walk order, so the root's comment is 注释0. Answering no must leave them
// untouched; answering yes must clear every node. Each run shows exactly one box, which makes two
// in total. On a new record the item is disabled.
TEST_F(ScriptMenuSamplesTest, EditMenuClearsEveryCommentAfterAsking)
{
    LoadMenu("MenuEdit");
    TMoveManage& record = session->Record();
    int nodes = 0;
    Walk(record.rootmovenode(), [&](const TMoveNode& node) {
        const_cast<TMoveNode&>(node).comment = QStringLiteral("注释%1").arg(nodes++);
    });
    ASSERT_GT(nodes, 10);
    EXPECT_TRUE(set.Enabled(0));
    window->answer = 7; // IDNO
    set.Execute(0);
    EXPECT_EQ(record.rootmovenode().comment, QStringLiteral("注释0"));
    window->answer = 6;
    set.Execute(0);
    Walk(record.rootmovenode(), [](const TMoveNode& node) { EXPECT_EQ(node.comment, QString()); });
    EXPECT_EQ(window->shown.size(), 2);
    record.NewRecord();
    EXPECT_FALSE(set.Enabled(0));
}

TEST_F(ScriptMenuSamplesTest, SearchToolsBoardAndMoveListMenus)
{
    TMoveManage& record = session->Record();
    // Going to the start position makes the board handed to the search the opening one.
    record.gohere(0);

    LoadMenu("MenuSearch");
    set.Execute(0);
    EXPECT_EQ(window->searched, record.board());
    EXPECT_EQ(window->page, QStringLiteral("search"));

    // The set is closed before the next folder is loaded, so Count() stays 1.
    set.Close();
    LoadMenu("MenuTools");
    set.Execute(0);
    EXPECT_EQ(window->shown, QStringList{QStringLiteral("子力统计|红方: 车2 马2 相2 仕2 炮2 兵5\r\n黑方: 车2 马2 相2 仕2 炮2 兵5")});

    set.Close();
    LoadMenu("PopupMenuBoard");
    // Moves to the position after six plies, so the copied diagram differs from the start.
    record.gohere(6);
    set.Execute(0);
    EXPECT_EQ(window->clipboard, maketext(record.board(), lgSimplified));

    set.Close();
    LoadMenu("PopupMenuMoveList");
    set.Execute(0);
    // Builds the expected move list along each node's selected child. With ply counting from 0,
    // even plies open a pair: at ply 2 the counter is already 3, so 3 / 2 + 1 = 2 gives "2. name".
    // Odd plies append the reply to that pair.
    QStringList pairs;
    const TMoveNode* node = &record.rootmovenode();
    int ply = 0;
    while (!node->child.empty()) {
        node = node->child[size_t(node->select)].get();
        const QString name = NameCodeToText(node->name);
        if (ply++ % 2 == 0)
            pairs << QStringLiteral("%1. %2").arg(ply / 2 + 1).arg(name);
        else
            pairs.last() += u' ' + name;
    }
    // The pairing above assumes red moves first, so a record starting with black would make the
    // expectation wrong.
    ASSERT_EQ(record.header.color == pcBlack, false);
    EXPECT_EQ(window->clipboard, pairs.join(u' '));
}

} // namespace
} // namespace dv::test
