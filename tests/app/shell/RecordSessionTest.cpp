// The record session without a window: what replacing a changed record
// asks, that failed loads and saves keep what the user has, the records of
// a library, engine play ending with the record, and the search hearing of
// every library change.

#include "SessionFixture.h"

#include "catalog/DVASearchImpl.h"
#include "core/Ecco.h"
#include "formats/XQDVRFile.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/SampleLibrary.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace dv;
using namespace dv::test;
using TAnswer = TMainFormDialogs::TAnswer;
using TIcon = TMainFormDialogs::TIcon;

namespace {

// Every copy and library in these tests is built from this one sample record.
QString sampleRecord()
{
    return QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr");
}

// Loads a record file and counts the moves of its main line by following the first child from the
// root until a node has none; gives -1 when the load fails.
int storedMoveCount(const QString& file)
{
    TXQDataHeader header;
    auto root = NewRootNode();
    if (TXQDVRFile().LoadFromFile(file, header, *root) != xrOK)
        return -1;
    int count = 0;
    // The root is not counted: a root with one child that has no children gives 1.
    for (const TMoveNode* node = root.get(); !node->child.empty(); node = node->child.front().get())
        ++count;
    return count;
}

class RecordSessionTest : public TSessionFixture {
protected:
    // Copies the sample into the test folder, creating the folders on its path first. QFile::copy
    // fails when the target already exists, so each name may be used once per test. The
    // permissions are set so that saves back to the copy can write it.
    QString CopyOfSample(const QString& name) const
    {
        const QString target = Folder() + name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        EXPECT_TRUE(QFile::copy(sampleRecord(), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Builds a library of count copies of the sample and keeps their GUIDs in library order,
    // replacing those kept before.
    QString Library(int count = 3)
    {
        const QString library = Folder() + QStringLiteral("DVL/masters.dvl");
        guids = MakeSampleLibrary(library, sampleRecord(), count);
        return library;
    }

    // A new side line at the start: the record is changed and unsaved.
    void Change()
    {
        TMoveManage& record = session->Record();
        // The move is made from the start position, so it begins a side line rather than extending
        // the main line. The tests that follow rely on the record then being modified.
        record.First();
        ASSERT_TRUE(record.move(1, 7, 4, 7)); // 炮八平五
        ASSERT_TRUE(record.modified());
    }

    TMoveManage& Record() { return session->Record(); }
    const TFileCtrlState& FileState() { return session->Files().State(); }

    // Entry i is the GUID of record i of the last library built.
    QStringList guids;
};

} // namespace

// Every way of replacing a changed record asks first. "No" drops the change,
// "Cancel" keeps the record, "Yes" saves it where it came from, then goes on.
TEST_F(RecordSessionTest, ReplacingAChangedRecordAsksFirst)
{
    // The file that the open, bookmark and command line paths load instead of the changed record.
    const QString other = CopyOfSample(QStringLiteral("other.dvr"));
    struct Path {
        const char* name;
        std::function<bool(TRecordSession&)> replace;
    };
    TBookmarksItem bookmark{QString(), QStringLiteral("Game"), other, QString(), QString()};
    // The command line path counts as replaced only when the session also took other as its file;
    // its return value alone is not enough.
    const Path paths[] = {
        {"new record", [](TRecordSession& s) { return s.StartNewRecord(); }},
        {"open file", [&](TRecordSession& s) { return s.OpenFile(other, QStringLiteral("打开棋谱")); }},
        {"next record", [](TRecordSession& s) { return s.OpenNeighbour(1); }},
        {"history", [](TRecordSession& s) { return s.OpenHistoryEntry(1); }},
        {"bookmark", [&](TRecordSession& s) { return s.OpenBookmark(bookmark); }},
        {"command line", [&](TRecordSession& s) { return s.OpenByText(other, true) && s.Files().FileName() == other; }},
    };
    // Six paths times three answers: eighteen rounds, each starting from its own library.
    for (const Path& path : paths) {
        for (const TAnswer answer : {TAnswer::No, TAnswer::Cancel, TAnswer::Yes}) {
            SCOPED_TRACE(std::string(path.name) + " answer " + std::to_string(int(answer)));
            // A fresh library each round, because a "Yes" round rewrites record 1 under a new
            // GUID.
            const QString library = Library();
            ASSERT_TRUE(session->OpenFile(other, QStringLiteral("打开棋谱"))); // the history's entry 1
            // Record 1 of the library has a record after it, so the next record path has somewhere
            // to go.
            ASSERT_TRUE(session->OpenLibraryRecord(library, 1, QStringLiteral("打开棋谱")));
            Change();
            const QString guid = Record().header.guid;
            // Earlier opens may have asked questions; only the one asked by the replacement is
            // counted.
            dialogs.questions.clear();
            dialogs.answers = {answer};

            const bool replaced = path.replace(*session);

            ASSERT_EQ(dialogs.questions.size(), 1u);
            EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("当前棋谱的内容已经改变。\n\n想保存棋谱吗？"));
            // The streamed message is only evaluated when the check fails, and then messages is
            // not empty, so front() is valid.
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
            // Cancel leaves all of it as it was: the changed record, its GUID, the library as file
            // and the library's contents.
            if (answer == TAnswer::Cancel) {
                EXPECT_FALSE(replaced);
                EXPECT_TRUE(Record().modified());
                EXPECT_EQ(Record().header.guid, guid);
                EXPECT_EQ(FileState().FileName, library);
                EXPECT_EQ(StoredGuids(library), guids);
            } else {
                EXPECT_TRUE(replaced);
                EXPECT_FALSE(Record().modified());
                EXPECT_NE(Record().header.guid, guid);
                const QStringList stored = StoredGuids(library);
                ASSERT_EQ(stored.size(), 3);
                // A saved change takes the record's place under a new GUID.
                EXPECT_EQ(stored[1] == guids[1], answer == TAnswer::No);
            }
            // Clears the flag so that the next round's opens, and the teardown, ask nothing.
            session->Record().SetModified(false);
            QFile::remove(library);
        }
    }
}

// A changed record that has no file yet: "Yes" asks for one; cancelling
// that dialog keeps the record.
TEST_F(RecordSessionTest, SavingARecordWithoutAFileAsksForOneFirst)
{
    Change();
    dialogs.answers = {TAnswer::Yes};
    // An empty save name stands for the user cancelling the save dialog.
    dialogs.saveName.clear(); // the user cancels the save dialog
    EXPECT_FALSE(session->StartNewRecord());
    EXPECT_TRUE(Record().modified());
    // The one move made by Change is still in the record.
    EXPECT_EQ(Record().count(), 1);

    dialogs.answers = {TAnswer::Yes};
    dialogs.saveName = Folder() + QStringLiteral("first");
    EXPECT_TRUE(session->StartNewRecord());
    // The name was given without an extension; the saved file gets ".dvr" and holds the one move.
    EXPECT_EQ(storedMoveCount(Folder() + QStringLiteral("first.dvr")), 1);
    EXPECT_EQ(Record().count(), 0);
}

TEST_F(RecordSessionTest, AFailedLoadKeepsTheOpenRecordAndItsFile)
{
    // Two records, so index 2 is past the end.
    const QString library = Library(2);
    const QString good = CopyOfSample(QStringLiteral("good.dvr"));
    QFile damaged(Folder() + QStringLiteral("damaged.dvr"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("DVR but not really");
    damaged.close();
    // A folder with a record's name, which opening cannot read as a file.
    QDir().mkpath(Folder() + QStringLiteral("folder.dvr"));

    const struct {
        const char* name;
        std::function<bool()> open;
        QString message;
    } cases[] = {
        {"damaged", [&] { return session->OpenFile(damaged.fileName(), QStringLiteral("打开棋谱")); },
         QStringLiteral("文件格式错误.")},
        {"a folder", [&] { return session->OpenFile(Folder() + QStringLiteral("folder.dvr"), QStringLiteral("打开棋谱")); },
         QStringLiteral("文件读取错误.")},
        {"missing", [&] { return session->OpenFile(Folder() + QStringLiteral("gone.dvr"), QStringLiteral("打开棋谱")); },
         QStringLiteral("文件读取错误.")},
        {"past the library's end", [&] { return session->OpenLibraryRecord(library, 2, QStringLiteral("打开棋谱")); },
         QStringLiteral("棋谱索引号大于等于棋库棋谱数量.")},
    };
    ASSERT_TRUE(session->OpenFile(good, QStringLiteral("打开棋谱")));
    Change();
    // A snapshot of everything a failed load must leave untouched: file state, GUID, bookmark path
    // and history.
    const TFileCtrlState state = FileState();
    const QString guid = Record().header.guid;
    const QString path = Record().GetBookmarkPath();
    const QList<TFHNode> history = session->History().Entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        // Declining the save lets the session go on to the load, so the failure comes from the
        // load and not from the question.
        dialogs.answers = {TAnswer::No}; // drop the change: the load is what fails
        EXPECT_FALSE(c.open());
        // Each failure shows exactly one error under the caption "打开" with its own text, and
        // changes nothing in the snapshot.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("打开"));
        EXPECT_EQ(dialogs.messages[0].icon, TIcon::Error);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_TRUE(Record().modified());
        EXPECT_EQ(Record().header.guid, guid);
        EXPECT_EQ(Record().GetBookmarkPath(), path);
        EXPECT_EQ(Record().count(), 1);
        EXPECT_EQ(FileState(), state);
        EXPECT_EQ(session->History().Entries(), history);
    }
}

// A save that fails keeps the record's GUID, so that the next save still
// replaces the version the library holds, in its place.
TEST_F(RecordSessionTest, AFailedSaveKeepsTheGuidAndTheFile)
{
    const QString library = Library();
    ASSERT_TRUE(session->OpenLibraryRecord(library, 1, QStringLiteral("打开棋谱")));
    Change();
    const QString guid = Record().header.guid;
    {
        // The writer keeps the library open, not read-only, until the end of this block, so the
        // session's save fails while it is held.
        TDVL writer; // another writer holds the library
        writer.FileName = library;
        ASSERT_EQ(writer.Open(false), lsOK);
        EXPECT_FALSE(session->Save());
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("棋谱文件保存失败，请检查文件名及路径是否正确。"));
    EXPECT_EQ(Record().header.guid, guid);
    EXPECT_TRUE(Record().modified());
    EXPECT_EQ(FileState().FileName, library);
    // The library still holds the three original GUIDs in their order.
    EXPECT_EQ(StoredGuids(library), guids);

    // With the writer gone the same record saves, and its new GUID takes index 1 while records 0
    // and 2 keep theirs.
    ASSERT_TRUE(session->Save());
    const QStringList stored = StoredGuids(library);
    EXPECT_EQ(stored, (QStringList{guids[0], Record().header.guid, guids[2]}));

    // A record file whose place became a folder: nothing is written.
    const QString file = CopyOfSample(QStringLiteral("game.dvr"));
    ASSERT_TRUE(session->OpenFile(file, QStringLiteral("打开棋谱")));
    Change();
    const QString fileGuid = Record().header.guid;
    // The record file is replaced by a folder of the same path, so the save cannot write there.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    dialogs.messages.clear();
    EXPECT_FALSE(session->Save());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Record().header.guid, fileGuid);
    EXPECT_TRUE(Record().modified());
    EXPECT_EQ(FileState().FileName, file);
}

// A disk that fills up during the save: the user is told, and the record
// file and the library keep what they held.
TEST_F(RecordSessionTest, ASaveTheDiskRefusesIsReportedAndKeepsTheOldFile)
{
    const QString file = CopyOfSample(QStringLiteral("game.dvr"));
    const QString library = Library();
    for (const QString& target : {file, library}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(target == file ? session->OpenFile(file, QStringLiteral("打开棋谱"))
                                   : session->OpenLibraryRecord(library, 1, QStringLiteral("打开棋谱")));
        Change();
        const QByteArray before = FileBytes(target);
        // Each limit from FileSizeLimits is tried in turn, and RunUnderFileSizeLimit returns what
        // the lambda returns.
        for (const rlim_t limit : FileSizeLimits) {
            const int outcome = RunUnderFileSizeLimit(limit, [&] {
                const QString guid = Record().header.guid;
                const bool saved = session->Save();
                const bool told = dialogs.messages.size() == 1 &&
                                  dialogs.messages[0].text == QStringLiteral("棋谱文件保存失败，请检查文件名及路径是否正确。");
                // Packs the outcome into bits: bit 0 saved, bit 1 told with the save error, bit 2
                // GUID unchanged, bit 3 still modified.
                return int(saved) | int(told) << 1 | int(Record().header.guid == guid) << 2 |
                       int(Record().modified()) << 3;
            });
            // 0b1110 is 2 + 4 + 8: not saved, told, GUID kept, still modified.
            EXPECT_EQ(outcome, 0b1110) << "limit " << limit;
            EXPECT_EQ(FileBytes(target), before) << "limit " << limit;
        }
        // Without a limit the save goes through, and the target's bytes change.
        ASSERT_TRUE(session->Save());
        EXPECT_NE(FileBytes(target), before);
    }
}

TEST_F(RecordSessionTest, SaveAsFileThatFailsKeepsNamingTheOldFile)
{
    const QString file = CopyOfSample(QStringLiteral("game.dvr"));
    ASSERT_TRUE(session->OpenFile(file, QStringLiteral("打开棋谱")));
    Change();
    // A folder that does not exist, so writing the copy fails.
    dialogs.saveName = Folder() + QStringLiteral("no/such/folder/copy.dvr");
    // Filter 0 is the first format offered by the save dialog.
    dialogs.saveFilter = 0;
    EXPECT_FALSE(session->SaveAsFile(QStringLiteral("另存为")));
    // The session still names the file it was opened from, not the failed target.
    EXPECT_EQ(FileState().FileName, file);
    EXPECT_TRUE(Record().modified());
    EXPECT_FALSE(QFileInfo::exists(dialogs.saveName));
}

TEST_F(RecordSessionTest, LibraryRecordsHaveNeighboursAndDeletingShowsOne)
{
    const QString library = Library();
    ASSERT_TRUE(session->OpenLibraryRecord(library, 0, QStringLiteral("打开棋谱")));
    // Record 0 has no previous record, and stepping back from it fails.
    EXPECT_FALSE(session->Files().CanOpenPrevious());
    EXPECT_FALSE(session->OpenNeighbour(-1));
    // Steps forward to records 1 and 2; the record index and GUID follow each step.
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(session->OpenNeighbour(1));
        EXPECT_EQ(FileState().RecordIndex, i);
        EXPECT_EQ(Record().header.guid, guids[i]);
    }
    EXPECT_FALSE(session->OpenNeighbour(1));
    ASSERT_TRUE(session->OpenNeighbour(-1));
    EXPECT_EQ(Record().header.guid, guids[1]);
    // Records 0, 1, 2 and then 1 again were shown, yet there are three entries: showing record 1
    // again moves its entry to the front instead of adding another.
    ASSERT_EQ(session->History().Entries().size(), 3); // one entry per record, the last shown first
    EXPECT_EQ(session->History().Entries()[0].GUID, guids[1]);

    // Deleting shows the next record, or the previous one at the end, or a
    // new record when the library is empty.
    const struct {
        QString shown;
        int index;
    } after[] = {{guids[2], 1}, {guids[0], 0}, {QString(), 0}};
    for (const auto& expected : after) {
        // "Yes" confirms each deletion.
        dialogs.answers = {TAnswer::Yes};
        ASSERT_TRUE(session->DeleteCurrentRecord());
        if (expected.shown.isEmpty()) {
            EXPECT_TRUE(FileState().FileName.isEmpty());
            EXPECT_EQ(Record().count(), 0);
        } else {
            EXPECT_EQ(Record().header.guid, expected.shown);
            EXPECT_EQ(FileState().RecordIndex, expected.index);
            // The record count shown follows the library as it shrinks.
            EXPECT_EQ(FileState().RecordCount, StoredGuids(library).size());
        }
    }
    EXPECT_TRUE(StoredGuids(library).isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A library dropped or chosen in the open dialog opens at its first record.
TEST_F(RecordSessionTest, ALibraryOpensAtItsFirstRecord)
{
    const QString library = Library();
    // A library file can be opened, but the folder that holds the libraries cannot.
    EXPECT_TRUE(session->CanOpenFile(library));
    EXPECT_FALSE(session->CanOpenFile(Folder() + QStringLiteral("DVL")));
    ASSERT_TRUE(session->OpenFile(library, QStringLiteral("打开棋谱")));
    EXPECT_EQ(Record().header.guid, guids[0]);
    EXPECT_EQ(FileState().RecordIndex, 0);
    EXPECT_EQ(FileState().RecordCount, 3);
}

// Saving and deleting library records reach the search: its next search
// finds the new versions and no longer the old or deleted ones.
TEST_F(RecordSessionTest, TheSearchHearsOfEveryLibraryChange)
{
    const QString library = Library();
    // The search covers the libraries folder, where Library() writes.
    session->StartSearch(Folder() + QStringLiteral("DVL/"));
    TDVASearchImpl& search = *session->Search();
    // Runs a search with default criteria and returns the GUIDs found, sorted so that result order
    // does not matter.
    auto found = [&] {
        search.Search(TDVASearchData{});
        QStringList results;
        for (int i = 0; i < search.GetResultCount(); ++i) {
            TDVASearchResult result;
            search.GetResult(i, result);
            results << result.guid;
        }
        results.sort();
        return results;
    };
    QStringList expected = guids;
    expected.sort();
    ASSERT_EQ(found(), expected);
    // The spy starts after the first search, so it only hears the save and the delete below.
    QSignalSpy announced(session.get(), &TRecordSession::libraryChanged);

    ASSERT_TRUE(session->OpenLibraryRecord(library, 1, QStringLiteral("打开棋谱")));
    Change();
    ASSERT_TRUE(session->Save());
    // The save gave record 1 a new GUID in place of guids[1]; the search must find the new one and
    // not the old.
    expected = QStringList{guids[0], Record().header.guid, guids[2]};
    expected.sort();
    EXPECT_EQ(found(), expected);

    dialogs.answers = {TAnswer::Yes};
    const QString deleted = Record().header.guid;
    ASSERT_TRUE(session->DeleteCurrentRecord());
    expected.removeOne(deleted);
    EXPECT_EQ(found(), expected);
    // One announcement for the save and one for the delete, the first naming the library's path.
    EXPECT_EQ(announced.size(), 2);
    EXPECT_EQ(announced[0][0].toString(), library);
}

// A new or opened record ends engine play: the mode returns to 0, the board
// turned for the mode turns back, and the answer of an engine that was
// thinking never enters the new record.
TEST_F(RecordSessionTest, ReplacingTheRecordEndsEnginePlay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Thinks until told to stop, then answers 炮二平五, a move of the start
    // position, so that only the ending of play keeps it out.
    TEngineSettings master;
    // A shell loop that answers the handshake and readiness lines, gives its best move only when
    // told to stop, and exits on quit.
    master.path = writeScript(dir, QStringLiteral("engine"),
                              QStringLiteral("while IFS= read -r line; do case \"$line\" in\n"
                                             "  ucci*) echo ucciok ;;\n  isready*) echo readyok ;;\n"
                                             "  stop*) echo 'bestmove h2e2' ;;\n  quit*) exit 0 ;;\nesac; done\n"));
    master.deep = 0;
    const QString other = CopyOfSample(QStringLiteral("other.dvr"));
    const struct {
        const char* name;
        std::function<bool()> replace;
    } cases[] = {
        {"new record", [&] { return session->StartNewRecord(); }},
        {"open file", [&] { return session->OpenFile(other, QStringLiteral("打开棋谱")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new record, so the start position is on the board when the
        // engine answers.
        ASSERT_TRUE(session->StartNewRecord());
        TEnginePlay& play = session->EnginePlay();
        // The second engine gets default settings; only the master plays here.
        play.PrepareEngines(master, TEngineSettings{}, dir.path());
        // quickLimits keeps the waits on the engine short.
        play.Engine(MasterEngine).SetWaitLimits(quickLimits());
        QSignalSpy turned(&play, &TEnginePlay::boardTurnRequested);
        // Mode 1 gives the master the red side, which turns the board: the first signal carries
        // true.
        play.ChooseMode(1); // the master plays red: the board turns
        ASSERT_EQ(turned.size(), 1);
        EXPECT_TRUE(turned[0][0].toBool());

        bool thinking = false, replaced = false;
        QString loaded;
        // The test expects Thinking() to be true here, so the timer fires while EngineMove below
        // is still waiting for the answer; it replaces the record then and keeps the move rows
        // shown right after.
        QTimer::singleShot(200, [&] {
            thinking = play.Thinking();
            replaced = c.replace();
            loaded = Record().MoveListRows().join(u'|');
        });
        play.EngineMove(MasterEngine);

        EXPECT_TRUE(thinking);
        EXPECT_TRUE(replaced);
        // Replacing the record set the mode back to 0 and turned the board back: the second signal
        // carries false.
        EXPECT_EQ(play.Mode(), 0);
        ASSERT_EQ(turned.size(), 2);
        EXPECT_FALSE(turned[1][0].toBool());
        // The engine answered only after being stopped, and its move, legal in the start position,
        // was not entered.
        EXPECT_EQ(Record().no(), 0) << "the engine's answer entered the new record";
        EXPECT_EQ(Record().MoveListRows().join(u'|'), loaded);
        EXPECT_FALSE(play.Thinking());
        // The engines are shut down so that the next case prepares new ones.
        play.ShutdownEngines();
    }
}

// Saves from the session write in the formats' settings, and in the new
// ones once the user changed them.
TEST_F(RecordSessionTest, SavesFollowTheFormatSettings)
{
    // The setting takes effect only once ApplySettings reads it.
    settings->Write(rkPGNICCS, 1);
    session->ApplySettings();
    ASSERT_TRUE(session->OpenFile(CopyOfSample(QStringLiteral("game.dvr")), QStringLiteral("打开棋谱")));
    // Finds the index of the PGN format among the save formats by its extension mask; the loop
    // takes for granted that such a format exists.
    int pgn = 0;
    while (session->Files().FormatAt(pgn, false)->GetExtensionMask() != QStringLiteral("*.pgn"))
        ++pgn;
    auto saveAsPgn = [&](const QString& name) {
        dialogs.saveName = Folder() + name;
        dialogs.saveFilter = pgn;
        EXPECT_TRUE(session->SaveAsFile(QStringLiteral("另存为")));
        QFile file(Folder() + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // Each save into this format is answered "Yes" twice.
    dialogs.answers = {TAnswer::Yes, TAnswer::Yes}; // the format loses variations
    EXPECT_TRUE(saveAsPgn(QStringLiteral("iccs.pgn")).contains("[Format \"ICCS\"]"));
    // After ApplySettings the next save uses the other setting, and the file no longer carries the
    // ICCS format tag.
    settings->Write(rkPGNICCS, 0);
    session->ApplySettings();
    dialogs.answers = {TAnswer::Yes, TAnswer::Yes};
    EXPECT_FALSE(saveAsPgn(QStringLiteral("chinese.pgn")).contains("[Format \"ICCS\"]"));
}

// A file of many games opens at its first; the user is told how many there
// are and may import them all into a library, watching and cancelling.
TEST_F(RecordSessionTest, ACollectionOpensAtItsFirstGameAndImportsIntoALibrary)
{
    const QString collection = QStringLiteral(DV_TEST_DATA_DIR "/pgn/wxf15-chinese.pgn");
    // The name is given without an extension; the import writes the library with ".dvl" added, as
    // the reports show.
    const QString library = Folder() + QStringLiteral("DVL/wxf15");
    QDir().mkpath(Folder() + QStringLiteral("DVL"));
    QSignalSpy announced(session.get(), &TRecordSession::libraryChanged);
    // A stored value of -1 means no library is expected, and a cancelAtStep of -1 means the import
    // is never cancelled.
    const struct {
        const char* name;
        TAnswer answer;
        int cancelAtStep;
        int stored;
        QString report;
    } cases[] = {
        {"declined", TAnswer::No, -1, -1, QString()},
        {"imported", TAnswer::Yes, -1, 15, QStringLiteral("已将 15 局棋谱导入棋库 %1.dvl。").arg(library)},
        {"cancelled", TAnswer::Yes, 4, 4, QStringLiteral("已将 4 局棋谱导入棋库 %1.dvl。\r\n导入已取消。").arg(library)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the library left by the previous case, so each case counts only its own records.
        QFile::remove(library + QStringLiteral(".dvl"));
        dialogs.questions.clear();
        dialogs.messages.clear();
        dialogs.progressSteps.clear();
        dialogs.answers = {c.answer};
        dialogs.saveName = library;
        dialogs.cancelAtStep = c.cancelAtStep;
        // Whatever the answer, the first game opens: its red player and its 127 moves are shown.
        ASSERT_TRUE(session->OpenFile(collection, QStringLiteral("打开棋谱")));
        EXPECT_EQ(FileState().FileName, collection);
        EXPECT_EQ(Record().header.red, QStringLiteral("ZHAO GuoRong"));
        EXPECT_EQ(Record().count(), 127);
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_TRUE(dialogs.questions[0].text.startsWith(QStringLiteral("该文件包含 15 局棋谱")));
        if (c.stored < 0) {
            EXPECT_FALSE(QFileInfo::exists(library + QStringLiteral(".dvl")));
            EXPECT_TRUE(dialogs.messages.empty());
            continue;
        }
        EXPECT_EQ(StoredGuids(library + QStringLiteral(".dvl")).size(), c.stored);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.report);
        // One progress step per stored record, so cancelling at step 4 leaves 4 records.
        EXPECT_EQ(dialogs.progressSteps.size(), c.stored);
        ASSERT_FALSE(announced.isEmpty());
        EXPECT_EQ(announced.back()[0].toString(), library + QStringLiteral(".dvl"));
    }
    // A single game asks nothing.
    dialogs.questions.clear();
    // A file with one game opens without asking anything.
    ASSERT_TRUE(session->OpenFile(CopyOfSample(QStringLiteral("one.dvr")), QStringLiteral("打开棋谱")));
    EXPECT_TRUE(dialogs.questions.empty());
}

// The opening code is worked out anew on opening and saving; with the setting
// off a record keeps the code its file gave it.
TEST_F(RecordSessionTest, OpeningCodeFollowsTheSettingOnOpeningAndSaving)
{
    const QString file = CopyOfSample(QStringLiteral("sample.dvr"));
    TXQDataHeader header;
    auto root = NewRootNode();
    ASSERT_EQ(TXQDVRFile().LoadFromFile(file, header, *root), xrOK);
    // A code different from the sample's own classification is written into the file, so it shows
    // which of the two the session kept.
    const std::int32_t stored = TextToEcco(QStringLiteral("A01"));
    header.ecco = stored;
    ASSERT_EQ(TXQDVRFile().SaveToFile(file, header, *root), xrOK);
    // Reloads the file and gives the opening code it holds, as text.
    const auto storedCode = [&] {
        TXQDataHeader h;
        auto r = NewRootNode();
        EXPECT_EQ(TXQDVRFile().LoadFromFile(file, h, *r), xrOK);
        return EccoToText(h.ecco);
    };

    ASSERT_TRUE(session->OpenFile(file, QStringLiteral("打开棋谱")));
    const QString classified = EccoToText(session->Record().header.ecco);
    // With the setting on, its default, opening works the code out again instead of keeping A01.
    EXPECT_EQ(classified, QStringLiteral("C11")) << "中炮右横车对屏风马, 红左马盘河";

    // With the setting off, opening keeps the file's A01, and saving writes it back unchanged.
    settings->Write(rkEccoOnLoad, false);
    ASSERT_TRUE(session->OpenFile(file, QStringLiteral("打开棋谱")));
    EXPECT_EQ(session->Record().header.ecco, stored);
    Change();
    ASSERT_TRUE(session->Save());
    EXPECT_EQ(storedCode(), QStringLiteral("A01"));

    // Turned on again without reopening, the next save works the code out anew, so the setting is
    // read when saving.
    settings->Write(rkEccoOnLoad, true);
    ASSERT_TRUE(session->Save());
    EXPECT_EQ(storedCode(), classified);
}

// A library's opening codes worked out anew: only wrong codes are rewritten,
// a cancel keeps what was done, and a change is announced.
TEST_F(RecordSessionTest, ALibrarysOpeningCodesAreWorkedOutAnew)
{
    const QString library = Folder() + QStringLiteral("DVL/codes.dvl");
    MakeSampleLibrary(library, QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr"), 3);
    // Reads the opening code of every record of the library, as text, without opening it for
    // writing.
    const auto codes = [&] {
        TDVL file;
        file.FileName = library;
        file.ReadOnly = true;
        EXPECT_EQ(file.Open(false), lsOK);
        QStringList texts;
        for (int i = 0; i < file.RecordCount(); ++i) {
            TXQDataHeader header;
            EXPECT_TRUE(file.ReadRecordHeader(i, header));
            texts << EccoToText(header.ecco);
        }
        return texts;
    };
    // Writes A01 into the given records' headers, keeping each record's GUID.
    const auto spoil = [&](QList<int> indexes) {
        TDVL file;
        file.FileName = library;
        ASSERT_EQ(file.Open(false), lsOK);
        for (int i : indexes) {
            TXQDataHeader header;
            ASSERT_TRUE(file.ReadRecordHeader(i, header));
            header.ecco = TextToEcco(QStringLiteral("A01"));
            ASSERT_TRUE(file.UpdateRecordHeader(i, header, header.guid));
        }
    };
    // All three copies of the sample start out with the right code, C11.
    const QStringList right(3, QStringLiteral("C11"));
    ASSERT_EQ(codes(), right);
    QSignalSpy announced(session.get(), &TRecordSession::libraryChanged);

    spoil({0, 1, 2});
    // Cancelling at step 2 keeps the two records already fixed, leaves the third at A01, and the
    // change is still announced once.
    dialogs.cancelAtStep = 2;
    TLibraryEccoCounts counts = session->ClassifyLibrary(library);
    EXPECT_TRUE(counts.cancelled);
    EXPECT_EQ(counts.changed, 2);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("C11"), QStringLiteral("C11"), QStringLiteral("A01")}));
    EXPECT_EQ(announced.count(), 1);

    dialogs.cancelAtStep = -1;
    // The second run looks at all 3 records but rewrites only the one left wrong, and reports that
    // count.
    counts = session->ClassifyLibrary(library);
    EXPECT_EQ(counts.records, 3);
    EXPECT_EQ(counts.changed, 1);
    EXPECT_EQ(codes(), right);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("棋库 %1 的 3 局棋谱中，1 局的开局编码已更新。").arg(library));

    // Nothing to change: nothing announced.
    announced.clear();
    // With every code right nothing is rewritten, and nothing is announced.
    EXPECT_EQ(session->ClassifyLibrary(library).changed, 0);
    EXPECT_EQ(announced.count(), 0);
}
