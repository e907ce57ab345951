// The library catalogue's widgets offscreen: the tree control with its
// lists, the chooser, the library property dialog, the text box and the
// record preview frame.

#include "LibraryFolderFixture.h"

#include "catalog/DVLLists.h"
#include "catalog/PinyinFirst.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryForm.h"
#include "catalog/gui/LibraryPropertyForm.h"
#include "catalog/gui/RecordPreviewFrame.h"
#include "catalog/gui/TextInputBox.h"

#include "app/InstallCoreServices.h"
#include "core/CoreServices.h"
#include "presentation/BoardBox.h"
#include "presentation/TestApplication.h"

#include "support/QStringPrinter.h"
#include "support/SampleLibrary.h"
#include "support/ScriptedLibraryDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <climits>

using namespace dv;
using namespace dv::test;

namespace {

// What a tree view shows, indented by depth: only expanded nodes' children.
QStringList Visible(const QTreeView& view, const QModelIndex& parent = {}, int depth = 0)
{
    QStringList lines;
    // The view must already have a model, and rows are read from column 0 only.
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << QString(depth * 2, u' ') + index.data().toString();
        // Recursion goes only into expanded nodes, so a collapsed folder gives its own line but
        // none of its children. Each level is indented two more spaces.
        if (view.isExpanded(index))
            lines << Visible(view, index, depth + 1);
    }
    return lines;
}

// gtest builds a fresh fixture object for each test, so every test gets its own LibraryFolder and
// pinyin helper. SetUp calls TestApplication and installCoreServices before any widget in the test
// body is made.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        installCoreServices();
    }

    LibraryFolder folder;
    // This is passed by reference into tree views and chooser setups. Widgets made in a test body
    // are destroyed before this member.
    TPinyinFirst pinyin;
};

} // namespace

TEST_F(WidgetsTest, TheTreeShowsFoldersThenLibrariesAndFillsItsLists)
{
    // Folder b is made before A, yet the tree lists A first, so the order shown is not the order
    // of creation. b/in.dvl stays out of view until b is opened.
    folder.Folder(QStringLiteral("b"));
    folder.Folder(QStringLiteral("A"));
    folder.Library(QStringLiteral("late.dvl"), QStringLiteral("Late"), INT_MAX);
    folder.Library(QStringLiteral("five.dvl"), QStringLiteral("Five"), 5, PlainRecords(2));
    folder.Library(QStringLiteral("b/in.dvl"), QStringLiteral("In"), 0);

    TDVLTreeView tree(pinyin);
    // The lists use the tree's own model and are attached before the root is set, so the first
    // selection already fills them.
    TDVLLists lists(tree.Model());
    tree.AttachLists(&lists);
    std::vector<TDVLNode*> selected;
    // Every selectItem emission is kept, so the test can check that setting the root selects
    // exactly once.
    QObject::connect(&tree, &TDVLTreeView::selectItem, [&](TDVLNode* n) { selected.push_back(n); });
    // Showing the tree with a size lets it lay out its rows. visualRect, used for the right click
    // below, needs that layout to give a real position.
    tree.resize(300, 400);
    tree.show();
    tree.SetRootFolder(folder.Root());
    // All collapsed but the root; the root selected and its lists filled.
    EXPECT_EQ(Visible(tree), (QStringList{"棋库", "  A", "  b", "  Five", "  Late"}));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], &tree.Model().Root());
    EXPECT_EQ(lists.Mode(), TDVLLists::TMode::LibraryList);
    EXPECT_EQ(lists.Libraries().Count(), 4);

    // Selecting a path opens it one level.
    tree.SelectPath(folder.Path(QStringLiteral("b")));
    EXPECT_EQ(Visible(tree), (QStringList{"棋库", "  A", "  b", "    In", "  Five", "  Late"}));
    // A right click selects the node under the mouse before its menu.
    const QModelIndex five = tree.Model().IndexOf(tree.Model().FindNode(folder.Path(QStringLiteral("five.dvl"))));
    // The point is the row's centre in viewport coordinates, where the view receives mouse events.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, tree.visualRect(five).center());
    EXPECT_EQ(tree.CurrentNode()->caption, QStringLiteral("Five"));
    EXPECT_EQ(lists.Mode(), TDVLLists::TMode::Library);
    // There are two records, as PlainRecords(2) gave when five.dvl was made.
    EXPECT_EQ(lists.Records().Count(), 2);
    // "向上" selects the parent.
    tree.SelectParent();
    EXPECT_EQ(tree.CurrentNode(), &tree.Model().Root());

    // A rescan keeps the selection; a selected node that is gone gives way to the root.
    tree.SelectPath(folder.Path(QStringLiteral("b/in.dvl")));
    // more.dvl exists only on disk until RefreshFolder rescans b.
    folder.Library(QStringLiteral("b/more.dvl"), QStringLiteral("More"), 1);
    tree.Model().RefreshFolder(folder.Path(QStringLiteral("b")));
    EXPECT_EQ(tree.CurrentNode()->caption, QStringLiteral("In"));
    EXPECT_EQ(lists.Current(), tree.CurrentNode());
    // Deleting the selected library's file and rescanning removes its node, so the tree and the
    // lists both fall back to the root.
    QFile::remove(folder.Path(QStringLiteral("b/in.dvl")));
    tree.Model().RefreshFolder(folder.Path(QStringLiteral("b")));
    EXPECT_EQ(tree.CurrentNode(), &tree.Model().Root());
    EXPECT_EQ(lists.Current(), &tree.Model().Root());
    // The search reaches More starting from the root. When nothing matches it returns false and
    // the selection stays where it was.
    EXPECT_TRUE(tree.FindNext(QStringLiteral("More")));
    EXPECT_EQ(tree.CurrentNode()->caption, QStringLiteral("More"));
    EXPECT_FALSE(tree.FindNext(QStringLiteral("nothing")));
    EXPECT_EQ(tree.CurrentNode()->caption, QStringLiteral("More"));
}

TEST_F(WidgetsTest, TheFolderChooserHidesAndRefusesPaths)
{
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"));
    folder.Folder(QStringLiteral("a/inner"));
    folder.Folder(QStringLiteral("b"));
    folder.Folder(QStringLiteral("c"));
    TLibraryChooserSetup setup;
    setup.pinyin = &pinyin;
    setup.libraryFolder = folder.Root();
    QString remembered;
    setup.rememberFolder = [&](const QString& path) { remembered = path; };
    // In Folder mode the fifth argument lists a/ as hidden, ending in CRLF. The sixth refuses B,
    // which blocks folder b, so the refusal ignores case.
    TLibraryForm form(setup, TLibraryForm::TMode::Folder, QStringLiteral("复制棋库文件夹"),
                      QStringLiteral("请选择复制目标文件夹"), folder.Path(QStringLiteral("a/")) + QStringLiteral("\r\n"),
                      folder.Path(QStringLiteral("B")), QString());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("复制棋库文件夹"));
    // The frame title is the prompt with one space added on each side.
    EXPECT_EQ(form.Frame().title(), QStringLiteral(" 请选择复制目标文件夹 "));
    EXPECT_FALSE(form.NewLibraryButton().isVisible());
    // The hidden folder and what is in it are not there; no libraries.
    EXPECT_EQ(Visible(form.Tree()), (QStringList{"棋库", "  b", "  c"}));
    EXPECT_EQ(form.Tree().CurrentNode(), &form.Tree().Model().Root());
    // The root itself is an acceptable target when the form opens.
    EXPECT_TRUE(form.OkButton().isEnabled());
    // The refused folder can be selected, OK stays disabled.
    form.Tree().SelectPath(folder.Path(QStringLiteral("b")));
    EXPECT_EQ(form.Tree().CurrentNode()->caption, QStringLiteral("b"));
    EXPECT_FALSE(form.OkButton().isEnabled());
    // accept() is called directly, yet with OK disabled the dialog stays open.
    form.accept();
    EXPECT_TRUE(form.isVisible());
    form.Tree().SelectPath(folder.Path(QStringLiteral("c")));
    ASSERT_TRUE(form.OkButton().isEnabled());
    QTest::mouseClick(&form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The chosen folder ends with a slash, and rememberFolder received the same string.
    EXPECT_EQ(form.Chosen(), folder.Path(QStringLiteral("c/")));
    EXPECT_EQ(remembered, folder.Path(QStringLiteral("c/")));
}

TEST_F(WidgetsTest, TheLibraryChooserWantsALibraryAndMakesNewOnes)
{
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"));
    folder.Library(QStringLiteral("two.dvl"), QStringLiteral("Two"), 1);
    TScriptedLibraryDialogs dialogs;
    QStringList announced;
    TLibraryChooserSetup setup;
    setup.pinyin = &pinyin;
    setup.libraryFolder = folder.Root();
    // lastLibrary preselects that library when the form opens.
    setup.lastLibrary = folder.Path(QStringLiteral("a/one.dvl"));
    setup.dialogs = &dialogs;
    setup.libraryChanged = [&](const QString& path) { announced << path; };
    TLibraryForm form(setup, TLibraryForm::TMode::Library, QStringLiteral("保存到棋库"),
                      QStringLiteral("请选择保存棋谱的棋库"), QString(), QString(), QString());
    form.show();
    // The last choice is selected: a library, so OK works and no new one is offered.
    EXPECT_EQ(form.Tree().CurrentNode()->caption, QStringLiteral("One"));
    EXPECT_TRUE(form.OkButton().isEnabled());
    EXPECT_TRUE(form.NewLibraryButton().isVisible());
    // The new-library button is shown in Library mode. It is enabled only while a folder, not a
    // library, is selected.
    EXPECT_FALSE(form.NewLibraryButton().isEnabled());
    form.Tree().SelectPath(folder.Path(QStringLiteral("a")));
    EXPECT_FALSE(form.OkButton().isEnabled());
    EXPECT_TRUE(form.NewLibraryButton().isEnabled());

    // The scripted editor fills in a file name and a library name, then returns true as if the
    // user confirmed.
    dialogs.editInfo = [](TLibraryInfoEdit& edit) {
        edit.fileName = QStringLiteral("new.DVL");
        edit.info.Name = QStringLiteral("New");
        return true;
    };
    QTest::mouseClick(&form.NewLibraryButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.edits.size(), 1u);
    // The edit is made in the selected folder, which is given with a trailing slash.
    EXPECT_EQ(dialogs.edits[0].folder, folder.Path(QStringLiteral("a/")));
    // The new library is made, shown, selected and announced.
    EXPECT_EQ(form.Tree().CurrentNode()->caption, QStringLiteral("New"));
    EXPECT_TRUE(form.OkButton().isEnabled());
    // The file name keeps its .DVL case as typed, and libraryChanged is called once with the new
    // path.
    EXPECT_EQ(announced, QStringList{folder.Path(QStringLiteral("a/new.DVL"))});
    form.accept();
    EXPECT_EQ(form.Chosen(), folder.Path(QStringLiteral("a/new.DVL")));
}

TEST_F(WidgetsTest, ThePropertyDialogChecksBeforeItCloses)
{
    folder.Library(QStringLiteral("taken.dvl"), QStringLiteral("Taken"));
    // The user name is far longer than the creator field, which keeps 31 characters of it.
    coreServices().userName = [] { return QStringLiteral("一个名字非常非常长的用户").repeated(3); };
    TLibraryInfoEdit edit;
    edit.folder = folder.Root();
    TLibraryPropertyForm form(edit, lgSimplified);
    QStringList shown;
    form.SetMessage([&](const QString& caption, const QString& text) { shown << caption + u':' + text; });
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("创建棋库"));
    EXPECT_FALSE(form.DatesLabel().isVisible());
    EXPECT_EQ(form.CreatorEdit().text().size(), 31); // the user's name, cut
    EXPECT_EQ(form.NameEdit().maxLength(), 255);
    EXPECT_EQ(form.DataFromEdit().maxLength(), 127);

    // Each row gives a name and a file to type, and the one caption:text message accept() must
    // show while the dialog stays open.
    const struct {
        const char* name;
        const char* file;
        const char* message;
    } faults[] = {
        {"", "x", "创建棋库:请输入棋库名."},
        {"N", "*?:", "创建棋库:请输入文件名."},
        {"N", "..\\x", "创建棋库:文件名格式不正确."},
        {"N", "TAKEN", "创建棋库:同名文件已存在,请修改."},
    };
    for (const auto& f : faults) {
        shown.clear();
        form.NameEdit().setText(QString::fromUtf8(f.name));
        form.FileEdit().setText(QString::fromUtf8(f.file));
        // accept() runs the checks; a failure is reported through SetMessage and the dialog does
        // not close.
        form.accept();
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(f.message)}) << f.file;
        EXPECT_TRUE(form.isVisible()) << f.file;
        // A file name that cleans to nothing is cleared.
        EXPECT_EQ(form.FileEdit().text().isEmpty(), QByteArray(f.file) == "*?:") << f.file;
    }
    // Leaving the name with no file name proposes the name.
    form.FileEdit().clear();
    form.NameEdit().setText(QStringLiteral("赵国荣"));
    // setText does not emit editingFinished, so the signal is emitted by hand to trigger the file
    // name proposal.
    emit form.NameEdit().editingFinished();
    EXPECT_EQ(form.FileEdit().text(), QStringLiteral("赵国荣"));
    form.MemoEdit().setPlainText(QStringLiteral("备注"));
    shown.clear();
    form.accept();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // .DVL is appended to the proposed file name on accept.
    EXPECT_EQ(form.Edit().fileName, QStringLiteral("赵国荣.DVL"));
    EXPECT_EQ(form.Edit().info.Name, QStringLiteral("赵国荣"));
    EXPECT_EQ(form.Edit().info.Memo, QStringLiteral("备注"));
    EXPECT_FALSE(form.Edit().info.DateCreated.isEmpty());
    // The long user name is cleared once the creation dialog is done.
    coreServices().userName = nullptr;

    // Properties of an existing library: its dates and its own file name.
    TLibraryInfoEdit existing;
    // With creation false the form becomes a properties dialog: a different title, a dates line,
    // and the library's own file name.
    existing.creation = false;
    existing.folder = folder.Root();
    existing.fileName = QStringLiteral("taken.dvl");
    existing.info.Name = QStringLiteral("Taken");
    existing.info.DateCreated = QStringLiteral("2008-03-05 9:07:02");
    TLibraryPropertyForm properties(existing, lgSimplified);
    properties.show();
    EXPECT_EQ(properties.windowTitle(), QStringLiteral("棋库属性"));
    EXPECT_TRUE(properties.DatesLabel().text().startsWith(QStringLiteral("创建时间: 2008-03-05 9:07:02  最后修改: ")));
    EXPECT_EQ(properties.FileEdit().text(), QStringLiteral("taken.dvl"));
    properties.accept();
    EXPECT_EQ(properties.result(), QDialog::Accepted);
    // Accepting keeps the existing creation date rather than setting a new one.
    EXPECT_EQ(properties.Edit().info.DateCreated, QStringLiteral("2008-03-05 9:07:02"));
}

TEST_F(WidgetsTest, TheTextBoxStartsSelected)
{
    // The initial text is wholly selected, so typing replaces it.
    TTextInputBox box(QStringLiteral("重命名"), QStringLiteral("请输入文件夹新的名字："), QStringLiteral("Games"));
    box.show();
    EXPECT_EQ(box.Edit().text(), QStringLiteral("Games"));
    EXPECT_EQ(box.Edit().selectedText(), QStringLiteral("Games"));
    EXPECT_EQ(box.Edit().maxLength(), 255);
    EXPECT_TRUE(box.Prompt().wordWrap());
}

TEST_F(WidgetsTest, ThePreviewFrameNavigatesTheRecord)
{
    const QString library = folder.Path(QStringLiteral("m.dvl"));
    MakeSampleLibrary(library, QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr"), 2);
    TRecordPreviewFrame frame(lgSimplified);
    frame.Board().SetSkinPath(SkinDir(QStringLiteral("DefaultPreview")));
    frame.resize(320, 640);
    frame.show();
    // Empty: nothing to move through.
    EXPECT_FALSE(frame.NextButton().isEnabled());
    // With no record loaded the slider maximum is 0 and the branch box shows the start label.
    EXPECT_EQ(frame.Slider().maximum(), 0);
    EXPECT_EQ(frame.Branches().currentText(), QStringLiteral("==开始=="));

    frame.ShowRecord(library, 1);
    const TMoveManage& record = frame.Preview().Record();
    // The slider runs from 0 to the record's move count.
    EXPECT_EQ(frame.Slider().maximum(), record.count());
    EXPECT_FALSE(frame.FirstButton().isEnabled());
    EXPECT_TRUE(frame.NextButton().isEnabled());
    EXPECT_EQ(frame.Board().Position(), record.board());
    QTest::mouseClick(&frame.NextButton(), Qt::LeftButton);
    EXPECT_EQ(record.no(), 1);
    EXPECT_EQ(frame.Slider().value(), 1);
    EXPECT_TRUE(frame.PrevButton().isEnabled());
    // The branch box shows the current node's name followed by four spaces.
    EXPECT_EQ(frame.Branches().currentText(), GetNodeName(record.currmovenode()) + QStringLiteral("    "));
    // Setting the slider moves the record to that move number. The board then shows that position
    // and marks the last move's target square.
    frame.Slider().setValue(30);
    EXPECT_EQ(record.no(), 30);
    EXPECT_EQ(frame.Board().Position(), record.board());
    EXPECT_EQ(frame.Board().LastToX(), record.currmovenode().to.x);
    QTest::mouseClick(&frame.LastButton(), Qt::LeftButton);
    EXPECT_TRUE(record.IsLast());
    EXPECT_FALSE(frame.NextButton().isEnabled());
    EXPECT_EQ(frame.Slider().value(), record.count());
    QTest::mouseClick(&frame.FirstButton(), Qt::LeftButton);
    EXPECT_EQ(record.no(), 0);
    EXPECT_EQ(frame.Preview().Properties().Rows().front().value.section(u'/', 0, 0), QStringLiteral("0"));
    EXPECT_GT(frame.PropertyList().model()->rowCount(), 5);
}
