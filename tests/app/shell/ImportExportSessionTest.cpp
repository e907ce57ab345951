// Import and export through the record session: text that replaces the
// record asks first and never lands in the file that was open; the text
// import continues the record as one step of undo; refusals say why and
// change nothing; exports; folders into a library with progress and cancel;
// library records as text.

#include "SessionFixture.h"

#include "app/RecordFormatSettings.h"
#include "formats/LoadedRecordSupport.h"
#include "importexport/XQDongPingExport.h"
#include "importexport/XQTextExport.h"
#include "support/SampleLibrary.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace dv;
using namespace dv::test;
using TAnswer = TMainFormDialogs::TAnswer;
using TResult = TRecordSession::TImportResult;

namespace {

// These are importer indices as ImportText and ImportFolder take them. Index 7 lies outside them
// and does nothing.
constexpr int AppletImporter = 0, TextImporter = 1, DhtmlXQImporter = 2;

// One DhtmlXQ game with a red name, two moves and a comment on the first move; the outline checked
// below shows how it is read.
const QString Page = QStringLiteral("<div>[DhtmlXQ][DhtmlXQ_red]甲[/DhtmlXQ_red][DhtmlXQ_movelist]77477062[/DhtmlXQ_movelist]"
                                    "[DhtmlXQ_comment1]好[/DhtmlXQ_comment1][/DhtmlXQ]</div>");

class ImportExportSessionTest : public TSessionFixture {
protected:
    // Copies the sample record into the fixture folder and gives the owner read and write access,
    // so the copy can be edited and saved whatever the data file's permissions are.
    QString Sample(const QString& name) const
    {
        const QString target = Folder() + name;
        EXPECT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr"), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    QStringList Outline() const { return treeOutline(session->Record().rootmovenode()); }
};

TEST_F(ImportExportSessionTest, AnImportThatReplacesTheRecordAsksFirstAndLeavesTheFileAlone)
{
    const QString file = Sample(QStringLiteral("game.dvr"));
    const QByteArray stored = readBytes(file);
    // Cancel must keep the unsaved edit and the open file. No drops the edit and imports into a
    // record that is tied to no file.
    for (const TAnswer answer : {TAnswer::Cancel, TAnswer::No}) {
        SCOPED_TRACE(int(answer));
        ASSERT_TRUE(session->OpenFile(file, QStringLiteral("打开")));
        session->Record().First();
        // Makes the record modified, so the import has unsaved work to ask about.
        ASSERT_TRUE(session->Record().move(1, 7, 4, 7)); // a change the user has not saved
        const QStringList changed = Outline();
        dialogs.questions.clear();
        dialogs.answers = {answer};
        QSignalSpy loaded(session.get(), &TRecordSession::recordLoaded);
        const TResult result = session->ImportText(DhtmlXQImporter, Page);
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].caption, QStringLiteral("导入"));
        if (answer == TAnswer::Cancel) {
            EXPECT_EQ(result, TResult::NothingDone);
            EXPECT_EQ(Outline(), changed);
            EXPECT_EQ(session->Files().FileName(), file);
            EXPECT_EQ(loaded.count(), 0);
            // Clears the modified flag so that the next pass's OpenFile meets no unsaved work.
            session->Record().SetModified(false);
            continue;
        }
        EXPECT_EQ(result, TResult::Imported);
        EXPECT_EQ(loaded.count(), 1);
        EXPECT_EQ(Outline(), (QStringList{"0  ", "1 H2-E2 好", "2 H9-G7 "}));
        EXPECT_EQ(session->Record().header.red, QStringLiteral("甲"));
        EXPECT_TRUE(session->Record().modified());
        // The imported game belongs to no file: saving asks where and, when
        // the user cancels, writes nothing.
        EXPECT_TRUE(session->Files().FileName().isEmpty());
        // An empty save name stands for the user cancelling the save dialog: Save returns false
        // and the file's bytes stay as they were stored.
        dialogs.saveName.clear();
        EXPECT_FALSE(session->Save());
        EXPECT_EQ(readBytes(file), stored);
    }
}

TEST_F(ImportExportSessionTest, RefusedAndEmptyTextsChangeNothing)
{
    TMoveManage& record = session->Record();
    ASSERT_TRUE(record.movestring(QStringLiteral("炮二平五"), QStringLiteral("注"), false));
    const QStringList before = Outline();
    struct Case {
        int importer;
        QString text;
        QString message;
    };
    // An empty text gives NothingDone rather than Refused, but it still shows its message. The
    // applet importer refuses the DhtmlXQ page because the page has no applet.
    const Case cases[] = {
        {DhtmlXQImporter, QStringLiteral("没有棋谱"), QStringLiteral("文本中没有东萍UBB格式（DhtmlXQ）的棋谱。")},
        {AppletImporter, Page, QStringLiteral("文本中没有带 codebase 的 <applet> 棋盘。")},
        {TextImporter, QStringLiteral("只是一句话。"), QStringLiteral("文本中没有找到棋步。")},
        {TextImporter, QString(), QStringLiteral("剪贴板中没有合适的数据。")},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        const TResult result = session->ImportText(c.importer, c.text);
        EXPECT_EQ(result, c.text.isEmpty() ? TResult::NothingDone : TResult::Refused);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("导入"));
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        // Every refusal leaves the record's move and comment as they were and asks no question.
        EXPECT_EQ(Outline(), before);
        EXPECT_TRUE(dialogs.questions.empty());
    }
    EXPECT_EQ(session->ImportText(7, Page), TResult::NothingDone);
}

TEST_F(ImportExportSessionTest, TheTextImportContinuesTheRecordAsOneStep)
{
    const QString file = Sample(QStringLiteral("game.dvr"));
    ASSERT_TRUE(session->OpenFile(file, QStringLiteral("打开")));
    TMoveManage& record = session->Record();
    // The import continues from the current position, not from the end of the record.
    record.gohere(2);
    const QStringList before = Outline();
    const int undo = record.undoCount();
    QSignalSpy imported(session.get(), &TRecordSession::recordImported);
    ASSERT_EQ(session->ImportText(TextImporter, QStringLiteral("2. 马八进七 马２进３\r\n好棋\r\n3. 车九平八")),
              TResult::Imported);
    EXPECT_EQ(imported.count(), 1);
    EXPECT_TRUE(record.modified());
    EXPECT_EQ(session->Files().FileName(), file) << "the record is edited, not replaced";
    // Position 2 plus the three moves read gives 5. The comment line after the second move read
    // attaches to that move, which is the parent of the current one.
    EXPECT_EQ(record.no(), 5);
    EXPECT_EQ(record.currmovenode().parent->comment, QStringLiteral("好棋"));
    // The whole import is one undo step, so a single Undo restores the outline.
    EXPECT_EQ(record.undoCount(), undo + 1);
    record.Undo();
    EXPECT_EQ(Outline(), before);

    // A move that does not fit: the record keeps what was read, says why,
    // and one undo takes all of it back.
    record.gohere(2);
    // The second move read does not fit the position. The first move stays, the rest of the text
    // goes into the comment, and the result is Refused.
    ASSERT_EQ(session->ImportText(TextImporter, QStringLiteral("马八进七 车一平二")), TResult::Refused);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("第2步“车一平二”不符合棋局，导入到此为止；其后的文字已加入注解。"));
    EXPECT_NE(Outline(), before);
    record.Undo();
    EXPECT_EQ(Outline(), before);
}

TEST_F(ImportExportSessionTest, ARecordThatMayNotChangeTakesNoImport)
{
    TMoveManage& record = session->Record();
    // Each flag alone blocks the import: first ReadOnly without Locked, then Locked without
    // ReadOnly. The record keeps only its root.
    for (const bool locked : {false, true}) {
        record.ReadOnly = !locked;
        record.Locked = locked;
        for (const int importer : {TextImporter, DhtmlXQImporter})
            EXPECT_EQ(session->ImportText(importer, Page), TResult::NothingDone);
        EXPECT_EQ(record.NodeCount(), 1);
    }
    // Both flags are cleared again before the test ends.
    record.Locked = false;
    record.ReadOnly = false;
}

TEST_F(ImportExportSessionTest, ATextOfSeveralGamesImportsTheFirstAndSaysSo)
{
    // The second game is the same page with its red name changed, so the header shows which game
    // came in.
    const QString two = Page + QStringLiteral("<p>") + QString(Page).replace(QStringLiteral("甲"), QStringLiteral("乙"));
    ASSERT_EQ(session->ImportText(DhtmlXQImporter, two), TResult::Imported);
    EXPECT_EQ(session->Record().header.red, QStringLiteral("甲"));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("文本中共有 2 局棋谱，已导入第一局。"));
}

TEST_F(ImportExportSessionTest, ExportsOfTheOpenRecord)
{
    ASSERT_TRUE(session->OpenFile(Sample(QStringLiteral("game.dvr")), QStringLiteral("打开")));
    TMoveManage& record = session->Record();
    // Export 0 goes to the output window and must match a TXQTextExport laid out from the stored
    // format settings. Export 1 is DhtmlXQ text for the clipboard, and index 2 is no export, so it
    // gives kind -1.
    const TRecordSession::TExportResult text = session->ExportRecord(0);
    EXPECT_EQ(text.kind, ekOutputWindow);
    TXQTextExport textExport;
    const TRecordFormatSettings formats = ReadRecordFormatSettings(*settings);
    textExport.SetLayout(formats.txtFileHead, formats.textFileCols);
    EXPECT_EQ(text.text, textExport.Export(record));
    const TRecordSession::TExportResult dhtmlxq = session->ExportRecord(1);
    EXPECT_EQ(dhtmlxq.kind, ekClipboard);
    EXPECT_EQ(dhtmlxq.text, TXQDongPingExport().Export(record));
    EXPECT_EQ(session->ExportRecord(2).kind, -1);
}

TEST_F(ImportExportSessionTest, SettingsReachTheImportersAndExporters)
{
    settings->Write(rkTextImportFilter, QStringLiteral("★"));
    settings->Write(rkTxtFileHead, QStringLiteral("对局：{TITLE}"));
    // The settings are written first and reach the session only through ApplySettings.
    session->ApplySettings();
    EXPECT_EQ(session->ImportText(TextImporter, QStringLiteral("★炮二平五")), TResult::Imported);
    session->Record().header.name = QStringLiteral("测试");
    // The export head uses the template written above, so {TITLE} gives the header's name.
    EXPECT_TRUE(session->ExportRecord(0).text.startsWith(QStringLiteral("对局：测试")));
}

TEST_F(ImportExportSessionTest, AFolderIntoALibrary)
{
    const QString library = Folder() + QStringLiteral("DVL/target.dvl");
    MakeSampleLibrary(library, QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr"), 1);
    const QString source = Folder() + QStringLiteral("pages/");
    QDir().mkpath(source + QStringLiteral("sub"));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(writeBytes(source + QStringLiteral("sub/p%1.html").arg(i), Page.toUtf8()));
    ASSERT_TRUE(writeBytes(source + QStringLiteral("none.htm"), "<html>no game</html>"));
    QSignalSpy changed(session.get(), &TRecordSession::libraryChanged);

    // No folder chosen: nothing happens.
    EXPECT_EQ(session->ImportFolder(DhtmlXQImporter, library).added, 0);
    EXPECT_EQ(StoredGuids(library).size(), 1);

    dialogs.folderName = source;
    // Cancelling at step 3 stops after two pages are added, and the page without a game counts as
    // failed. The report lists both counts and the cancel, and the library is announced once.
    dialogs.cancelAtStep = 3;
    TRecordImportCounts counts = session->ImportFolder(DhtmlXQImporter, library);
    EXPECT_TRUE(counts.cancelled);
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.failed, 1);
    EXPECT_EQ(dialogs.progressCaptions.back(), QStringLiteral("导入东萍UBB格式"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("已将 2 局棋谱导入棋库 %1。\r\n1 局无法读取，未导入。\r\n导入已取消。").arg(library));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toString(), library);

    dialogs.cancelAtStep = -1;
    // Without a cancel, all five pages come in again and the page without a game fails again, so
    // the library holds 1 + 2 + 5 = 8 records.
    counts = session->ImportFolder(DhtmlXQImporter, library);
    EXPECT_EQ(counts.added, 5);
    EXPECT_EQ(StoredGuids(library).size(), 8);
    TDVL stored;
    stored.FileName = library;
    stored.ReadOnly = true;
    ASSERT_EQ(stored.Open(false), lsOK);
    TXQDataHeader header;
    // Record 7 is the last one added. An imported page's record is named after its file, and its
    // red name comes from the page.
    ASSERT_TRUE(stored.ReadRecordHeader(7, header));
    EXPECT_EQ(header.name, QStringLiteral("p4.html"));
    EXPECT_EQ(header.red, QStringLiteral("甲"));
}

TEST_F(ImportExportSessionTest, LibraryRecordsAsText)
{
    const QString library = Folder() + QStringLiteral("DVL/masters.dvl");
    MakeSampleLibrary(library, QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr"), 3);
    // Index 9 is past the three records and is skipped. The others come out in the order given,
    // and each game is closed by [/DhtmlXQ] and three CR LF.
    const QString text = session->ExportLibraryRecords(1, library, {2, 0, 9});
    const QStringList games = text.split(QStringLiteral("[/DhtmlXQ]\r\n\r\n\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(games.size(), 2);
    EXPECT_TRUE(games[0].contains(QStringLiteral("[DhtmlXQ_title]Game 2[/DhtmlXQ_title]")));
    EXPECT_TRUE(games[1].contains(QStringLiteral("[DhtmlXQ_title]Game 0[/DhtmlXQ_title]")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("[/DhtmlXQ]\r\n\r\n\r\n")));
}

} // namespace
