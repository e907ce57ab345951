// The import and export menus of the main window with the real clipboard
// of the offscreen platform, and the output window: its copy and its text
// file, in both interface languages, drawn to a picture in the build tree.

#include "MainWindowFixture.h"

#include "app/gui/OutputForm.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>

using namespace dv;
using namespace dv::test;

namespace {

// Checks the import and export menus of the main window and the output window that shows exports
// and failures. The window tests find menu items by object name and order them by the integer in
// each action's data. They run the items with the offscreen clipboard as input or output, and the
// sounds, messages and output windows land in the scripted dialogs. OutputFormTest builds a
// TCommonOutputForm alone over its own scripted dialogs and a temporary folder, to test its copy,
// its text file and the overwrite question, and saves a picture in each language. Page is a
// DhtmlXQ text with a title, a red player and two moves, read by the third import item.
const QString Page = QStringLiteral("[DhtmlXQ][DhtmlXQ_title]导入的对局[/DhtmlXQ_title][DhtmlXQ_red]甲[/DhtmlXQ_red]"
                                    "[DhtmlXQ_movelist]77477062[/DhtmlXQ_movelist][/DhtmlXQ]");

class ImportExportWindowTest : public MainWindowFixture {
protected:
    QList<QAction*> Items(const char* name) const
    {
        QList<QAction*> items;
        for (QAction* action : form->findChildren<QAction*>(QLatin1String(name)))
            items << action;
        std::sort(items.begin(), items.end(), [](QAction* a, QAction* b) { return a->data().toInt() < b->data().toInt(); });
        return items;
    }
    // Only the file name of the last sound is kept, so the check does not depend on the data
    // folder's path; with no sound played, the result is empty.
    QString LastSound() const { return dialogs->sounds.isEmpty() ? QString() : QFileInfo(dialogs->sounds.last()).fileName(); }
};

TEST_F(ImportExportWindowTest, TheMenusHoldOneItemPerFormat)
{
    for (const TLanguage language : {lgSimplified, lgTraditional}) {
        // Start writes the language and rereads the settings, and form.reset at the end of each
        // pass lets the next pass build a fresh window.
        Start({}, language);
        const bool t = language == lgTraditional;
        QStringList menus;
        for (QAction* menu : form->menuBar()->actions())
            menus << menu->text();
        const qsizetype edit = menus.indexOf(t ? QStringLiteral("編輯(&E)") : QStringLiteral("编辑(&E)"));
        ASSERT_GE(edit, 0) << menus.join(u' ').toStdString();
        // The import and export menus must directly follow the edit menu.
        EXPECT_EQ(menus.mid(edit + 1, 2), t ? (QStringList{"匯入(&I)", "匯出(&P)"}) : (QStringList{"导入(&I)", "导出(&P)"}));
        QStringList imports, exports;
        for (QAction* item : Items("mmsImportItem"))
            imports << item->text() + u'|' + item->statusTip();
        for (QAction* item : Items("mmsExportItem"))
            exports << item->text() + u'|' + item->statusTip();
        EXPECT_EQ(imports, t ? (QStringList{"Java Applet代碼|匯入Java Applet格式的棋譜資料", "文字棋譜|匯入文字格式的棋譜。",
                                            "東萍UBB格式|匯入東萍UBB格式的棋譜。"})
                             : (QStringList{"Java Applet代码|导入Java Applet格式的棋谱数据", "文本棋谱|导入文本格式的棋谱。",
                                            "东萍UBB格式|导入东萍UBB格式的棋谱。"}));
        // The built-in exports come first; the shipped export scripts follow.
        EXPECT_EQ(exports.mid(0, 2), t ? (QStringList{"文字棋譜|匯出文字格式的棋譜。", "東萍UBB格式|匯出東萍UBB格式。"})
                                       : (QStringList{"文本棋谱|导出文本格式的棋谱。", "东萍UBB格式|导出东萍UBB格式。"}));
        // The count is two built-in exports plus three shipped scripts.
        EXPECT_EQ(exports.size(), 5);
        form.reset();
    }
}

TEST_F(ImportExportWindowTest, ImportingTheClipboardsText)
{
    Start();
    const QList<QAction*> imports = Items("mmsImportItem");
    ASSERT_EQ(imports.size(), 3);
    QGuiApplication::clipboard()->setText(Page);
    // The third item is the DhtmlXQ importer, and it reads Page from the clipboard.
    Trigger(imports[2]);
    // mid(1) skips the list's first row, which holds no move.
    EXPECT_EQ(Rows(MoveList()).mid(1),
              (QStringList{QStringLiteral("   1. 炮二平五      "), QStringLiteral("      马８进７      ")}));
    EXPECT_EQ(Record().header.red, QStringLiteral("甲"));
    EXPECT_TRUE(form->RecordPage().InfoView().toPlainText().contains(QStringLiteral("导入的对局")));
    EXPECT_EQ(LastSound(), QStringLiteral("ok.wav"));

    // The text import continues the record where it stands.
    Record().Last();
    QGuiApplication::clipboard()->setText(QStringLiteral("2. 马二进三 车９平８"));
    Trigger(imports[1]);
    EXPECT_EQ(Record().count(), 4);
    EXPECT_EQ(MoveList().count(), 5);

    // A text the importer refuses: the refusal sound and why.
    QGuiApplication::clipboard()->setText(QStringLiteral("没有棋谱"));
    // A refused text plays the refusal sound, gives a message, and leaves the 4 moves as they
    // were.
    Trigger(imports[2]);
    EXPECT_EQ(LastSound(), QStringLiteral("no.wav"));
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("文本中没有东萍UBB格式（DhtmlXQ）的棋谱。"));
    EXPECT_EQ(Record().count(), 4);

    // A record that may not change takes no import.
    Record().ReadOnly = true;
    form->UpdateCommands();
    // While the record is read-only, UpdateCommands disables every import item, and clearing the
    // flag enables them again.
    for (QAction* item : imports)
        EXPECT_FALSE(item->isEnabled());
    Record().ReadOnly = false;
    form->UpdateCommands();
    EXPECT_TRUE(imports[0]->isEnabled());
}

TEST_F(ImportExportWindowTest, ExportingTheRecord)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("sample.dvr")));
    const QList<QAction*> exports = Items("mmsExportItem");
    ASSERT_EQ(exports.size(), 5); // two built in, three shipped scripts
    QGuiApplication::clipboard()->clear();
    Trigger(exports[1]);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), form->Session().ExportRecord(1).text);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("[DhtmlXQ]")));
    EXPECT_EQ(LastSound(), QStringLiteral("ok.wav"));

    Trigger(exports[0]);
    ASSERT_EQ(dialogs->outputs.size(), 1u);
    EXPECT_EQ(dialogs->outputs[0].caption, QStringLiteral("导出"));
    EXPECT_EQ(dialogs->outputs[0].text, form->Session().ExportRecord(0).text);
    EXPECT_TRUE(dialogs->outputs[0].text.contains(QStringLiteral("炮二平五")));
}

class OutputFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(m_folder.isValid());
    }
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    TScriptedDialogs dialogs;

private:
    QTemporaryDir m_folder;
};

TEST_F(OutputFormTest, CopyAndSave)
{
    // The sound path given here is the one played when the text is copied.
    TCommonOutputForm form(dialogs, lgSimplified, QStringLiteral("/sounds/ok.wav"));
    form.SetOutput(QStringLiteral("导出"), QStringLiteral("ab"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("导出"));
    EXPECT_TRUE(form.TextBox().isReadOnly());

    form.CopyToClipboard();
    // The copied text gains a trailing \r\n after "ab".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab\r\n"));
    EXPECT_EQ(dialogs.sounds, QStringList{QStringLiteral("/sounds/ok.wav")});

    dialogs.saveName = Path(QStringLiteral("out.txt"));
    form.SaveButton().click();
    EXPECT_EQ(dialogs.filters, QStringList{QStringLiteral("文本文件(*.txt)")});
    QFile saved(dialogs.saveName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is UTF-16 little-endian with its byte-order mark: 2 bytes of mark plus 4 characters
    // of 2 bytes each, 10 bytes in all.
    EXPECT_EQ(saved.readAll(), QByteArray("\xFF\xFE" "a\0b\0\r\0\n\0", 10));
    saved.close();

    // An existing file: replaced only after Yes.
    form.SetOutput(QStringLiteral("导出"), QStringLiteral("第一行\r\n第二行\r\n"));
    // No leaves the existing file as it was, still 10 bytes.
    dialogs.answers = {TMainFormDialogs::TAnswer::No};
    form.SaveToFile();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].caption, QStringLiteral("覆盖"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().size(), 10);
    saved.close();
    // The second save, with no scripted answer left, replaces the file.
    form.SaveToFile();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The new text is 3 + 2 + 3 + 2 = 10 UTF-16 units, 20 bytes after the 2-byte mark.
    EXPECT_EQ(saved.readAll(), QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(u"第一行\r\n第二行\r\n"), 20));
    saved.close();

    // A folder that is not there: said, nothing written.
    dialogs.saveName = Path(QStringLiteral("missing/out.txt"));
    // Saving into a folder that does not exist shows an error and creates no file.
    form.SaveToFile();
    EXPECT_EQ(dialogs.messages.back().icon, TMainFormDialogs::TIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(dialogs.saveName));
}

TEST_F(OutputFormTest, BothInterfacesDrawn)
{
    // Each language is drawn to its own picture file.
    for (const auto& [language, file] : {std::pair{lgSimplified, "output-simplified.png"}, std::pair{lgTraditional, "output-traditional.png"}}) {
        TCommonOutputForm form(dialogs, language, QString());
        const bool t = language == lgTraditional;
        // The caption comes in the caller's words, the characters of the
        // interface's script.
        form.SetOutput(t ? QStringLiteral("匯出") : QStringLiteral("导出"),
                       QStringLiteral("标题：对局\r\n  1. 炮二平五  马８进７\r\n  2. 马二进三"));
        form.resize(520, 300);
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), t ? QStringLiteral("匯出") : QStringLiteral("导出"));
        EXPECT_EQ(form.CopyButton().text(), t ? QStringLiteral("複製到剪貼簿") : QStringLiteral("复制到剪贴板"));
        // The \r\n pairs of the input read back from the text box as \n.
        EXPECT_EQ(form.TextBox().toPlainText(), QStringLiteral("标题：对局\n  1. 炮二平五  马８进７\n  2. 马二进三"))
            << "the text is shown as it is";
        const QImage image = form.grab().toImage();
        // The screenshot folder is created first, because save does not create missing folders.
        QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
        ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + QLatin1String(file)));
    }
}

} // namespace
