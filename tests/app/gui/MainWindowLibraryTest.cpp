// Records of a library: the command line, saving in place, the neighbours
// and deleting the open record.

#include "MainWindowFixture.h"

#include "support/SampleLibrary.h"

#include <QPlainTextEdit>

using namespace dv;
using namespace dv::test;
using TAnswer = TMainFormDialogs::TAnswer;

namespace {

class LibraryTest : public MainWindowFixture {
protected:
    // A library of three copies of the sample, titled "Game 0" to "Game 2".
    QString MakeLibrary()
    {
        const QString library = Folder() + QStringLiteral("DVL/masters.dvl");
        // Keeps the three GUIDs in stored order, so guids[i] belongs to "Game i".
        guids = MakeSampleLibrary(library, SampleRecord(), 3);
        return library;
    }

    QStringList guids;
};

} // namespace

TEST_F(LibraryTest, CommandLineNamesARecordByIndexOrGuid)
{
    const QString library = MakeLibrary();
    // The command line is the library path followed by a record index. Index 2 is the last record,
    // so "next" is disabled and "previous" is enabled.
    Start(library + QStringLiteral(" 2"));
    EXPECT_EQ(form->Files().RecordIndex(), 2);
    EXPECT_EQ(Record().header.name, QStringLiteral("Game 2"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Game 2 - masters.dvl - Dorvanta"));
    // Command states are refreshed only here, so this call must come before the isEnabled checks.
    form->UpdateCommands();
    EXPECT_TRUE(form->Actions().fileOpenPrev->isEnabled());
    EXPECT_FALSE(form->Actions().fileOpenNext->isEnabled());
    Trigger(form->Actions().fileOpenPrev);
    EXPECT_EQ(Record().header.name, QStringLiteral("Game 1"));
    TearDown();

    // The same command line form also accepts a GUID in place of the index.
    Start(library + u' ' + guids[1]);
    EXPECT_EQ(form->Files().RecordIndex(), 1);
    EXPECT_EQ(Record().header.guid, guids[1]);
    TearDown();

    // When the GUID lookup fails, one message appears under the "DVL文件" caption and no file is
    // left open.
    Start(library + QStringLiteral(" {00000000-0000-0000-0000-000000000000}"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].caption, QStringLiteral("DVL文件"));
    EXPECT_TRUE(form->Files().FileName().isEmpty());
}

TEST_F(LibraryTest, SavingStoresAFreshGuidInTheSamePlace)
{
    const QString library = MakeLibrary();
    Start(library + QStringLiteral(" 1"));
    // Each save writes the record back at index 1 under a new GUID, and the records on either side
    // keep theirs.
    for (int save = 0; save < 2; ++save) {
        form->RecordPage().CommentEditor().setPlainText(QStringLiteral("note %1").arg(save));
        const QString before = Record().header.guid;
        Trigger(form->Actions().fileSave);
        // If a save does show a message, the failure output includes its text.
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
        EXPECT_NE(Record().header.guid, before);
        const QStringList stored = StoredGuids(library);
        EXPECT_EQ(stored, (QStringList{guids[0], Record().header.guid, guids[2]}));
        EXPECT_EQ(form->Files().RecordIndex(), 1);
    }
    // The history holds the record once, under its newest GUID.
    ASSERT_EQ(form->History().Entries().size(), 1);
    EXPECT_EQ(form->History().Entries()[0].GUID, Record().header.guid);
}

TEST_F(LibraryTest, DeletingTheOpenRecordShowsTheNextOne)
{
    const QString library = MakeLibrary();
    Start(library + QStringLiteral(" 1"));
    dialogs->answers = {TAnswer::Yes};
    Trigger(form->Actions().fileDelete);
    // The records after the deleted one move up, so guids[2] is now at index 1 and shown, and the
    // count drops to 2.
    EXPECT_EQ(StoredGuids(library), (QStringList{guids[0], guids[2]}));
    EXPECT_EQ(Record().header.guid, guids[2]);
    EXPECT_EQ(form->Files().FileName(), library);
    EXPECT_EQ(form->Files().RecordIndex(), 1);
    EXPECT_EQ(form->Files().RecordCount(), 2);
}

TEST_F(LibraryTest, DeletingARecordFileMovesItToTheTrash)
{
    // A temporary XDG_DATA_HOME gives the trash its own folder, and the variable is unset as soon
    // as the delete has run.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const QString file = CopyIn(SampleRecord(), QStringLiteral("doomed.dvr"));
    Start(file);
    dialogs->answers = {TAnswer::Yes};
    Trigger(form->Actions().fileDelete);
    qunsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(form->Files().FileName().isEmpty());
    EXPECT_EQ(Record().count(), 0);
    EXPECT_TRUE(form->History().Entries().isEmpty());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(LibraryTest, EveryShortcutHasOneCommand)
{
    Start();
    QMap<QString, QString> owners;
    // Goes through every QAction under the window and keys on each shortcut's text. A duplicate
    // names both owning actions in the failure output.
    for (QAction* action : form->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString();
            EXPECT_FALSE(owners.contains(text)) << text.toStdString() << " belongs to "
                                                << owners[text].toStdString() << " and "
                                                << action->objectName().toStdString();
            owners[text] = action->objectName();
        }
    }
    EXPECT_EQ(owners.value(QStringLiteral("Ctrl+F1")), QStringLiteral("mmsViewSheetRecord"));
    EXPECT_EQ(owners.value(QStringLiteral("Ctrl+Z")), QStringLiteral("actEditUndo"));
}
