// The library page's transfer commands without a window: records copied,
// moved, deleted and reordered with the open record following its stored
// record; imports and exports; the bulk copies with their reports, a
// target that does not open reported as a failure; cancels through the
// progress leaving every library whole.

#include "SessionFixture.h"

#include "app/shell/LibraryBulkCommands.h"
#include "app/shell/EarlierInstallation.h"
#include "app/shell/HeaderChanges.h"
#include "app/shell/LibraryRecordCommands.h"
#include "library/LibraryPaths.h"
#include "support/SampleLibrary.h"
#include "support/ScriptedLibraryDialogs.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace dv;
using namespace dv::test;
using TAnswer = TMainFormDialogs::TAnswer;

namespace {

// The sample record that every library in these tests is built from.
const QString Sample = QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr");

class LibraryTransferSessionTest : public TSessionFixture {
protected:
    // Source gets four records and target none. guids keeps source's GUIDs in stored order for the
    // checks that follow.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TSessionFixture::SetUp());
        // Both command objects share one context: the session, the settings, the scripted dialogs
        // and library chooser, and a callback that adds each ok flag to sounds.
        const TLibraryCommandContext context{session.get(), settings.get(), &dialogs, &chooser,
                                             [this](bool ok) { sounds << ok; }};
        records = std::make_unique<TLibraryRecordCommands>(context);
        bulk = std::make_unique<TLibraryBulkCommands>(context);
        source = Folder() + QStringLiteral("DVL/source.dvl");
        target = Folder() + QStringLiteral("DVL/target.dvl");
        guids = MakeSampleLibrary(source, Sample, 4);
        MakeSampleLibrary(target, Sample, 0);
    }

    // Paths of the libraryChanged signals caught since the last Listen.
    QStringList Announced() const
    {
        QStringList paths;
        for (const QList<QVariant>& call : *announced)
            paths << call.at(0).toString();
        return paths;
    }
    // A fresh spy forgets every earlier announcement, including those made during SetUp.
    void Listen() { announced = std::make_unique<QSignalSpy>(session.get(), &TRecordSession::libraryChanged); }

    // The scripted library chooser: chosen gives its answers, and choosers and openedFolders keep
    // what it was asked.
    TScriptedLibraryDialogs chooser;
    // One entry for each ok flag the commands pass to the feedback callback, in call order.
    QList<bool> sounds;
    std::unique_ptr<TLibraryRecordCommands> records;
    std::unique_ptr<TLibraryBulkCommands> bulk;
    std::unique_ptr<QSignalSpy> announced;
    QString source;
    QString target;
    QStringList guids;
};

TEST_F(LibraryTransferSessionTest, CopyAndMoveAnnounceTheirLibrariesAndTheOpenRecordFollowsItsRecord)
{
    // Record 3 is opened so that the move below can show the open record following it.
    ASSERT_TRUE(session->OpenLibraryRecord(source, 3, QStringLiteral("打开")));
    Listen();
    chooser.chosen = {target};
    EXPECT_EQ(records->CopyRecords(source, {0}), target);
    ASSERT_FALSE(chooser.choosers.empty());
    EXPECT_EQ(chooser.choosers[0].caption, QStringLiteral("复制棋谱"));
    // hidden names the library the chooser leaves out, here the source.
    EXPECT_EQ(chooser.choosers[0].hidden, source); // the source is no target
    EXPECT_EQ(StoredGuids(source), guids);
    EXPECT_EQ(StoredGuids(target), QStringList{guids[0]});
    // A copy changes only the target, so only the target is announced.
    EXPECT_EQ(Announced(), QStringList{target});

    // Moving record 1 and the open record 3: the open record is now the
    // target's, and nothing was lost on the way.
    chooser.chosen = {target};
    // Records 1 and 3 go to the end of target in their stored order. The open record 3 becomes
    // target's third record, at index 2, with the same GUID.
    EXPECT_EQ(records->MoveRecords(source, {1, 3}), target);
    EXPECT_EQ(StoredGuids(source), (QStringList{guids[0], guids[2]}));
    EXPECT_EQ(StoredGuids(target), (QStringList{guids[0], guids[1], guids[3]}));
    EXPECT_TRUE(Announced().contains(source));
    EXPECT_EQ(session->Files().FileName(), target);
    EXPECT_EQ(session->Files().RecordIndex(), 2);
    EXPECT_EQ(session->Record().header.guid, guids[3]);
    EXPECT_EQ(sounds, (QList<bool>{true, true}));

    // Nothing chosen: nothing happens.
    chooser.chosen = {};
    EXPECT_TRUE(records->CopyRecords(source, {0}).isEmpty());
    EXPECT_EQ(StoredGuids(target).size(), 3);
}

TEST_F(LibraryTransferSessionTest, AMoveCancelledHalfwayLosesAndDoublesNothing)
{
    chooser.chosen = {target};
    // The progress cancels at step 3, after two records have moved.
    dialogs.cancelAtStep = 3;
    EXPECT_EQ(records->MoveRecords(source, {0, 1, 2, 3}), target);
    EXPECT_FALSE(dialogs.progressCaptions.isEmpty());
    const QStringList left = StoredGuids(source);
    const QStringList moved = StoredGuids(target);
    EXPECT_EQ(moved, (QStringList{guids[0], guids[1]}));
    // Sorted, the records left plus the records moved equal the four GUIDs, so no record was lost
    // or stored twice.
    QStringList all = left + moved;
    all.sort();
    QStringList expected = guids;
    expected.sort();
    EXPECT_EQ(all, expected);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().text.contains(QStringLiteral("已取消")));
    // A cancelled move reports failure to the feedback callback.
    EXPECT_EQ(sounds, QList<bool>{false});
}

TEST_F(LibraryTransferSessionTest, DeletingTheOpenRecordKeepsItOnTheBoardAsUnsavedWork)
{
    ASSERT_TRUE(session->OpenLibraryRecord(source, 2, QStringLiteral("打开")));
    const TXQDataHeader shown = session->Record().header;

    // Declining the confirmation deletes nothing and returns false.
    dialogs.answers = {TAnswer::No};
    EXPECT_FALSE(records->DeleteRecords(source, {guids[2]}));
    EXPECT_EQ(StoredGuids(source), guids);

    Listen();
    dialogs.answers = {TAnswer::Yes};
    // Deleting the open record 2 detaches the board from the library: it has no file name, it is
    // modified, and its header is the one shown before.
    EXPECT_TRUE(records->DeleteRecords(source, {guids[0], guids[2]}));
    EXPECT_EQ(dialogs.questions.back().text, QStringLiteral("确定要删除选中的棋谱?"));
    EXPECT_EQ(StoredGuids(source), (QStringList{guids[1], guids[3]}));
    EXPECT_EQ(Announced(), QStringList{source});
    EXPECT_TRUE(session->Files().FileName().isEmpty());
    EXPECT_TRUE(session->Record().modified());
    EXPECT_EQ(session->Record().header.name, shown.name);

    // An open record that stays moves up with the records before it going.
    dialogs.answers = {TAnswer::No}; // the unsaved record is not kept
    // Opening another record asks about the unsaved one, and No discards it. After the deletion,
    // index 1 holds guids[3].
    ASSERT_TRUE(session->OpenLibraryRecord(source, 1, QStringLiteral("打开")));
    dialogs.answers = {TAnswer::Yes};
    // Deleting guids[1], the record before the open one, moves the open record from index 1 to 0
    // and leaves it unmodified.
    EXPECT_TRUE(records->DeleteRecords(source, {guids[1]}));
    EXPECT_EQ(session->Files().FileName(), source);
    EXPECT_EQ(session->Files().RecordIndex(), 0);
    EXPECT_EQ(session->Files().RecordCount(), 1);
    EXPECT_FALSE(session->Record().modified());
}

TEST_F(LibraryTransferSessionTest, TheSavedOrderIsTheLibrarysAndTheOpenRecordKeepsItsPlaceInIt)
{
    ASSERT_TRUE(session->OpenLibraryRecord(source, 0, QStringLiteral("打开")));
    dialogs.answers = {TAnswer::Yes};
    // Saving the order asks first. Afterwards the open record, which was first, is at index 3.
    EXPECT_TRUE(records->SaveOrder(source, {3, 2, 1, 0}));
    EXPECT_EQ(StoredGuids(source), (QStringList{guids[3], guids[2], guids[1], guids[0]}));
    EXPECT_EQ(session->Files().RecordIndex(), 3);
    // A list that does not name every record once is refused.
    dialogs.answers = {TAnswer::Yes};
    EXPECT_FALSE(records->SaveOrder(source, {0, 0, 1, 2}));
    // The accepted order and the refused one each leave one flag, true and then false.
    EXPECT_EQ(sounds, (QList<bool>{true, false}));
}

TEST_F(LibraryTransferSessionTest, RecordFilesAndFoldersOfRealFilesComeInWithProgress)
{
    // An XQF file and a PGN file give 16 records between them; how they split is not checked.
    dialogs.openNames = {QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf"),
                         QStringLiteral(DV_TEST_DATA_DIR "/pgn/wxf15-iccs.pgn")};
    Listen();
    const TLibraryRecordImport files = records->ImportRecords(target);
    EXPECT_TRUE(files.opened);
    EXPECT_EQ(files.counts.added, 16);
    EXPECT_EQ(StoredGuids(target).size(), 16);
    EXPECT_EQ(Announced(), QStringList{target});

    // A folder of record files, searched below; the window shows the
    // progress and a cancel at the start leaves the library as it was.
    const QString games = Folder() + QStringLiteral("games/");
    QDir().mkpath(games + QStringLiteral("old"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/xqf/game_test.xqf"), games + QStringLiteral("a.xqf")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/pgn/xqbase-gbk-1.pgn"), games + QStringLiteral("old/b.pgn")));
    dialogs.folderName = games;
    // old/b.pgn, in a subfolder, is found too, so two records come in.
    const TLibraryRecordImport folder = records->ImportRecordFolder(source);
    EXPECT_EQ(folder.counts.added, 2);
    EXPECT_EQ(StoredGuids(source).size(), 6);
    EXPECT_TRUE(dialogs.progressCaptions.contains(QStringLiteral("导入棋谱文件夹")));

    // A cancel at the very first step.
    dialogs.cancelAtStep = 0;
    const TLibraryRecordImport cancelled = records->ImportRecordFolder(source);
    // The flag is asked after each game: at most the first one is in.
    EXPECT_TRUE(cancelled.counts.cancelled);
    EXPECT_LE(cancelled.counts.added, 1);
    EXPECT_EQ(StoredGuids(source).size(), 6 + cancelled.counts.added);
}

TEST_F(LibraryTransferSessionTest, TheFolderImportMakesNestedLibrariesAndAnnouncesEach)
{
    const QString games = Folder() + QStringLiteral("games/");
    QDir().mkpath(games + QStringLiteral("old"));
    QDir().mkpath(games + QStringLiteral("empty"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/pgn/xqbase-gbk-1.pgn"), games + QStringLiteral("a.pgn")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/xqf/game_test.xqf"), games + QStringLiteral("old/b.xqf")));
    // A folder of DhtmlXQ pages only: read by the page importer.
    QDir().mkpath(games + QStringLiteral("pages"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/dhtmlxq/44.html"), games + QStringLiteral("pages/44.html")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/dhtmlxq/45.html"), games + QStringLiteral("pages/45.html")));
    const QString into = Folder() + QStringLiteral("DVL/");
    dialogs.folderName = games;
    Listen();
    // Each folder that holds records becomes a library named after it, nested as the folders are,
    // and the empty folder makes none.
    EXPECT_TRUE(bulk->ImportRecordFolder(into));
    EXPECT_EQ(StoredGuids(into + QStringLiteral("games.dvl")).size(), 1);
    EXPECT_EQ(StoredGuids(into + QStringLiteral("games/old.dvl")).size(), 1);
    EXPECT_EQ(StoredGuids(into + QStringLiteral("games/pages.dvl")).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(into + QStringLiteral("games/empty.dvl")));
    QStringList announced = Announced();
    announced.sort();
    // Each library that was made is announced once. The list is sorted because the order of the
    // folder walk is not checked.
    EXPECT_EQ(announced, (QStringList{into + QStringLiteral("games.dvl"), into + QStringLiteral("games/old.dvl"),
                                      into + QStringLiteral("games/pages.dvl")}));
}

TEST_F(LibraryTransferSessionTest, MergeCopyReportsCompletionOrAFailureNeverBoth)
{
    const QString other = Folder() + QStringLiteral("DVL/sub/other.dvl");
    const QStringList otherGuids = MakeSampleLibrary(other, Sample, 2);
    chooser.chosen = {target};
    Listen();
    // Merging a library and a folder: target receives source's records first, then the records of
    // other.dvl from inside the folder.
    EXPECT_EQ(bulk->MergeCopy({source, Folder() + QStringLiteral("DVL/sub")}, QString()), target);
    EXPECT_EQ(StoredGuids(target), guids + otherGuids);
    EXPECT_EQ(Announced(), QStringList{target});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // A completed merge shows one message and adds no entry to sounds, as the check at the end
    // shows.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("合并复制棋谱完成."));

    // A target that is not a library: nothing copied, and said so.
    const QString broken = Folder() + QStringLiteral("DVL/broken.dvl");
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 300 bytes of 'x', a file that does not open as a library.
    junk.write(QByteArray(300, 'x'));
    junk.close();
    chooser.chosen = {broken};
    EXPECT_TRUE(bulk->MergeCopy({source}, QString()).isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].icon, TMainFormDialogs::TIcon::Warning);
    EXPECT_FALSE(dialogs.messages[1].text.contains(QStringLiteral("完成")));
    // The size is unchanged, so the failed merge wrote nothing into the file. Only this failure
    // adds a sound, and it is false.
    EXPECT_EQ(QFileInfo(broken).size(), 300);
    EXPECT_EQ(sounds, QList<bool>{false});
}

TEST_F(LibraryTransferSessionTest, CopyWithoutDuplicatesShowsItsReportOrSaysAllWereCopied)
{
    const QString unique = Folder() + QStringLiteral("DVL/unique.dvl");
    MakeSampleLibrary(unique, Sample, 1);
    const QString fresh = Folder() + QStringLiteral("DVL/fresh.dvl");
    chooser.chosen = {fresh};
    // fresh does not exist yet, and the third argument names the library the chooser hides.
    EXPECT_EQ(bulk->CopyWithoutDuplicates({unique}, QStringLiteral("复制无重复棋谱"), unique), fresh);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("复制完成, 所有棋谱被复制."));
    EXPECT_EQ(chooser.choosers.back().hidden, unique);

    // The four copies of one game end alike: one is copied, the report
    // lists the group.
    chooser.chosen = {target};
    // Source holds four copies of one sample game, so one record is copied and the report in the
    // output window marks it.
    EXPECT_EQ(bulk->CopyWithoutDuplicates({source}, QStringLiteral("复制无重复棋谱"), source), target);
    EXPECT_EQ(StoredGuids(target).size(), 1);
    ASSERT_EQ(dialogs.outputs.size(), 1u);
    EXPECT_EQ(dialogs.outputs[0].caption, QStringLiteral("复制无重复棋谱"));
    EXPECT_TRUE(dialogs.outputs[0].text.contains(QStringLiteral(" (被复制)")));

    // A target that does not open: a failure, never "完成".
    const QString blocked = Folder() + QStringLiteral("DVL/blocked.dvl");
    // A folder at the target path keeps it from opening as a library.
    QDir().mkpath(blocked);
    chooser.chosen = {blocked};
    EXPECT_TRUE(bulk->CopyWithoutDuplicates({source}, QStringLiteral("复制无重复棋谱"), source).isEmpty());
    EXPECT_EQ(dialogs.messages.back().icon, TMainFormDialogs::TIcon::Warning);
    EXPECT_FALSE(dialogs.messages.back().text.contains(QStringLiteral("完成")));
}

TEST_F(LibraryTransferSessionTest, ExportsWriteFilesInsideTheChosenFolderAndShowIt)
{
    const QString out = Folder() + QStringLiteral("out/");
    QDir().mkpath(out);
    dialogs.folderName = out;
    // The DVR format is the first writable one.
    const TRecordExportResult dvr = records->ExportRecords(source, {0, 1}, 0);
    ASSERT_EQ(dvr.written.size(), 2);
    for (const QString& file : dvr.written)
        EXPECT_TRUE(QFileInfo(file).absolutePath() == QDir(out).absolutePath()) << file.toStdString();
    EXPECT_EQ(chooser.openedFolders, QStringList{out});
    // The open record's file is not the export's.
    EXPECT_TRUE(session->Files().FileName().isEmpty());

    // The library itself: compacted and copied; never onto itself.
    dialogs.saveName = Folder() + QStringLiteral("out/copy.dvl");
    // saveName answers the save dialog, and the copy keeps every GUID in order.
    EXPECT_TRUE(bulk->ExportLibrary(source));
    EXPECT_EQ(StoredGuids(dialogs.saveName), guids);
    dialogs.saveName = source;
    // Exporting onto the library's own path is refused, and the library keeps its records.
    EXPECT_FALSE(bulk->ExportLibrary(source));
    EXPECT_EQ(StoredGuids(source), guids);

    // The older generation, and back in through the library import.
    dialogs.saveName = Folder() + QStringLiteral("out/old.dvl");
    EXPECT_TRUE(bulk->ExportOldLibrary(source));
    const QString into = Folder() + QStringLiteral("DVL/in/");
    QDir().mkpath(into);
    dialogs.openNames = {dialogs.saveName};
    // ImportLibraries brings the older-format file into the folder under its own name, with its
    // four records.
    EXPECT_EQ(bulk->ImportLibraries(into), 1);
    EXPECT_EQ(StoredGuids(into + QStringLiteral("old.dvl")).size(), 4);
    // Again: the name is taken, and No keeps the library there.
    dialogs.answers = {TAnswer::No};
    // The name is taken now. Answering No to the question keeps the library already there, and
    // nothing is imported.
    EXPECT_EQ(bulk->ImportLibraries(into), 0);
    EXPECT_EQ(dialogs.questions.back().caption, QStringLiteral("导入棋库"));
}

TEST_F(LibraryTransferSessionTest, CompactionOfAFolderShowsItsProgressAndAnnouncesEveryLibrary)
{
    dialogs.answers = {TAnswer::Yes};
    ASSERT_TRUE(records->DeleteRecords(source, {guids[1]}));
    const qint64 before = QFileInfo(source).size();
    Listen();
    // Both libraries under DVL are compacted, which gives 2. Source shrinks after its deletion and
    // keeps its remaining GUIDs in order.
    EXPECT_EQ(bulk->CompactFolder(Folder() + QStringLiteral("DVL")), 2);
    EXPECT_LT(QFileInfo(source).size(), before);
    EXPECT_EQ(StoredGuids(source), (QStringList{guids[0], guids[2], guids[3]}));
    EXPECT_TRUE(dialogs.progressTexts.join(u'\n').contains(QStringLiteral("正在处理 source.dvl")));
    QStringList announced = Announced();
    announced.sort();
    // Sorted, the announced paths are exactly the two libraries.
    EXPECT_EQ(announced, (QStringList{source, target}));
}

TEST_F(LibraryTransferSessionTest, TheHeaderEditGivesNewGuidsAndTheOpenRecordTakesItsNewOne)
{
    ASSERT_TRUE(session->OpenLibraryRecord(source, 1, QStringLiteral("打开")));
    TXQDataHeader edited;
    edited.red = QStringLiteral("胡荣华");
    // Only the marked field, red, is written to the edited records, and the name stays as stored.
    std::array<bool, THeaderChanges::FieldCount> marks{};
    marks[std::size_t(HeaderEditFieldIndex("red"))] = true;
    Listen();
    EXPECT_TRUE(records->EditHeaders(source, {1, 2}, THeaderChanges(edited, marks, false, false)));
    EXPECT_EQ(Announced(), QStringList{source});
    const QStringList stored = StoredGuids(source);
    EXPECT_EQ(stored[0], guids[0]);
    EXPECT_NE(stored[1], guids[1]);
    EXPECT_NE(stored[2], guids[2]);
    // Edited records 1 and 2 get new GUIDs, and the others keep theirs.
    EXPECT_EQ(stored[3], guids[3]);
    // The open record is the stored one under its new GUID: a save
    // replaces it instead of adding a copy.
    EXPECT_EQ(session->Record().header.guid, stored[1]);
    // The open record keeps its place in source.
    EXPECT_EQ(session->Files().FileName(), source);
    EXPECT_EQ(session->Files().RecordIndex(), 1);
    TDVL file;
    file.FileName = source;
    file.ReadOnly = true;
    ASSERT_EQ(file.Open(false), lsOK);
    TXQDataHeader header;
    ASSERT_TRUE(file.ReadRecordHeader(2, header));
    EXPECT_EQ(header.red, QStringLiteral("胡荣华"));
    EXPECT_EQ(header.name, QStringLiteral("Game 2"));
}

TEST_F(LibraryTransferSessionTest, TheFirstStartOffersTheRecordsOfAnEarlierInstallation)
{
    const QString earlier = Folder() + QStringLiteral("earlier/");
    QDir().mkpath(earlier + QStringLiteral("masters/old"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/xqf/game_test.xqf"), earlier + QStringLiteral("own.xqf")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf"), earlier + QStringLiteral("masters/a.xqf")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/pgn/xqbase-gbk-1.pgn"), earlier + QStringLiteral("masters/old/b.pgn")));
    const QString libraries = Folder() + QStringLiteral("new/");
    QDir().mkpath(libraries);

    // None: the welcome only.
    EXPECT_FALSE(bulk->Welcome(QStringLiteral("welcome"), QString(), libraries));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("欢迎"));
    EXPECT_TRUE(dialogs.questions.empty());

    // Declined: nothing comes in.
    dialogs.answers = {TAnswer::No};
    // Declining the offer returns false and makes no library.
    EXPECT_FALSE(bulk->Welcome(QStringLiteral("welcome"), earlier, libraries));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.questions[0].text.startsWith(QStringLiteral("welcome\r\n\r\n\r\nDorvanta发现您原先的棋库文件夹为 ")));
    EXPECT_TRUE(ListLibraryFiles(libraries).isEmpty());

    // Yes: each subfolder with its own, then the folder's own files.
    dialogs.answers = {TAnswer::Yes};
    // Each subfolder becomes a library of its own, nested like the folders, and the folder's own
    // files make one library named after the folder.
    EXPECT_TRUE(bulk->Welcome(QStringLiteral("welcome"), earlier, libraries));
    EXPECT_EQ(StoredGuids(libraries + QStringLiteral("masters.dvl")).size(), 1);
    EXPECT_EQ(StoredGuids(libraries + QStringLiteral("masters/old.dvl")).size(), 1);
    EXPECT_EQ(StoredGuids(libraries + QStringLiteral("earlier.dvl")).size(), 1);

    // Where the earlier version's folder is read from.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder() + QStringLiteral("config"));
    {
        // The user-scope settings path was pointed at a test folder just above, so this value is
        // written there.
        QSettings old(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dorvanta"), QStringLiteral("Dorvanta"));
        old.setValue(QStringLiteral("LibraryPath"), QDir::toNativeSeparators(Folder() + QStringLiteral("earlier")));
    }
    // A LibraryPath in native separators reads back as the same folder with a trailing slash.
    EXPECT_EQ(EarlierLibraryFolder(), earlier);
    {
        QSettings old(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dorvanta"), QStringLiteral("Dorvanta"));
        old.setValue(QStringLiteral("LibraryPath"), Folder() + QStringLiteral("gone"));
    }
    // A LibraryPath that names a folder which does not exist gives an empty path.
    EXPECT_TRUE(EarlierLibraryFolder().isEmpty());
    // Restores the user-scope settings path to the standard config location.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace
