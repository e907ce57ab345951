// The tools menu's batch converter of older libraries into folders of
// record files.

#include "MainWindowFixture.h"

#include "library/DVLConvert.h"
#include "support/SampleLibrary.h"

#include <QDirIterator>

using namespace dv;
using namespace dv::test;

namespace {

// Fixture that only adds a helper for listing the record files a conversion wrote, so the test can
// compare them by name.
class LegacyConvertCommandTest : public MainWindowFixture {
protected:
    // Searches the folder and all its subfolders for files ending in .dvr and returns their bare
    // names sorted. Sorting makes the comparison independent of directory iteration order.
    // Subfolder names are dropped, so the result says nothing about where below the folder a file
    // was written.
    QStringList RecordFilesBelow(const QString& folder) const
    {
        QStringList files;
        for (QDirIterator it(folder, {QStringLiteral("*.dvr")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << QFileInfo(it.next()).fileName();
        files.sort();
        return files;
    }
};

} // namespace

TEST_F(LegacyConvertCommandTest, ConvertsAnOlderLibraryOrReportsTheOneThatFailed)
{
    installCoreServices(*settings); // the library is made before the window starts
    const QString current = Folder() + QStringLiteral("DVL/current.dvl");
    // Two records go in, which is why exactly two record files are expected after the conversion.
    MakeSampleLibrary(current, SampleRecord(), 2);
    const QString old = Folder() + QStringLiteral("old/older.dvl");
    QDir().mkpath(Folder() + QStringLiteral("old"));
    // The older-format copy is the command's only input, so the test stops here if it could not be
    // written.
    ASSERT_TRUE(ExportOldLibrary(current, old).opened);
    const QString target = Folder() + QStringLiteral("converted");
    QDir().mkpath(target);

    Start();
    const QString title = form->windowTitle();
    // Preset answers for the file chooser and the folder chooser that the command opens, in that
    // order.
    dialogs->openNames = {old};
    dialogs->folderName = target;
    Trigger(Action("mmsToolsConvertDVL"));
    // If the count is wrong, the streamed text shows every message that was displayed.
    ASSERT_EQ(dialogs->messages.size(), 1u) << ShownMessages().toStdString();
    EXPECT_EQ(dialogs->messages[0].caption, QStringLiteral("DVL棋库批量转换"));
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(QStringLiteral("棋谱转换成功。")));
    EXPECT_EQ(RecordFilesBelow(target), (QStringList{QStringLiteral("1. Game 0.dvr"), QStringLiteral("2. Game 1.dvr")}));
    EXPECT_EQ(libraryDialogs->openedFolders, QStringList{target});
    EXPECT_TRUE(form->isEnabled());
    // An unchanged title shows the conversion left the open record alone.
    EXPECT_EQ(form->windowTitle(), title);

    // A file that is no older library is listed in the report.
    const QString broken = CopyIn(SampleRecord(), QStringLiteral("old/broken.dvl"));
    // A record file under a library name, which the converter cannot read as a library.
    dialogs->openNames = {broken};
    Trigger(Action("mmsToolsConvertDVL"));
    // The failure goes to the separate output report, not to a message box.
    ASSERT_EQ(dialogs->outputs.size(), 1u);
    EXPECT_TRUE(dialogs->outputs[0].text.startsWith(QStringLiteral("在转换时下列棋库遇到了一些问题，不完全成功：\r\n") + broken));
    // Still one message: the failed run added no success message of its own.
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(Action("mmsToolsConvertDVL")->isEnabled());
}
