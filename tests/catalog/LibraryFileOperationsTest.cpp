// Copying, moving, renaming and deleting below the library root: refusals
// of a transfer onto itself in any spelling, the trash and deleting for good.

#include "LibraryFolderFixture.h"

#include "catalog/LibraryFileOperations.h"
#include "catalog/LibraryNames.h"

#include "support/QStringPrinter.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// The desktop trash of the test: XDG_DATA_HOME points into the test folder,
// on the same file system as the files it receives.
class TrashFolder {
public:
    // Saves the old XDG_DATA_HOME, creates dataHome and points the variable at it. The trash's
    // files folder is then dataHome/Trash/files.
    explicit TrashFolder(const QString& dataHome) : m_old(qgetenv("XDG_DATA_HOME"))
    {
        QDir().mkpath(dataHome);
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        m_files = dataHome + QStringLiteral("/Trash/files/");
    }
    // Restores the old value. A variable that was set but empty counts as unset and is removed.
    ~TrashFolder()
    {
        if (m_old.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_old);
    }
    // Entry names in the trash's files folder. This is an empty list while that folder does not
    // exist.
    QStringList Names() const { return QDir(m_files).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

private:
    // The raw bytes of XDG_DATA_HOME as the constructor found them.
    QByteArray m_old;
    QString m_files;
};

// Every entry below root as a sorted relative path. QDir::System keeps broken links, and since the
// iterator does not follow symlinks, a link back up is listed without being entered.
QStringList Tree(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

} // namespace

TEST(LibraryFileOperations, ACopyOrMoveOntoItselfIsRefusedInAnySpelling)
{
    LibraryFolder folder;
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"));
    folder.Folder(QStringLiteral("a/inner"));
    folder.Folder(QStringLiteral("b"));
    // The link gives folder a a second spelling.
    ASSERT_TRUE(QFile::link(folder.Path(QStringLiteral("a")), folder.Path(QStringLiteral("link"))));
    const QString a = folder.Path(QStringLiteral("a"));
    const QStringList before = Tree(folder.Root());

    // Each case pairs a source and a target folder with the check expected. "a/./inner/.."
    // resolves to a itself. a/inner and link/inner lie inside a. Moving into the root would put a
    // where it already is. Moving one.dvl into link means into a, which already holds it.
    const struct {
        QString source;
        QString target;
        TTransferCheck check;
    } cases[] = {
        {a, folder.Path(QStringLiteral("a")), TTransferCheck::OntoItself},
        {a + u'/', folder.Path(QStringLiteral("a/./inner/..")), TTransferCheck::OntoItself},
        {a, folder.Path(QStringLiteral("a/inner")), TTransferCheck::OntoItself},
        {a, folder.Path(QStringLiteral("link/inner")), TTransferCheck::OntoItself},
        {a, folder.Root(), TTransferCheck::OntoItself}, // into its own parent: onto itself
        {folder.Path(QStringLiteral("link")), folder.Path(QStringLiteral("b/../a")), TTransferCheck::OntoItself},
        {folder.Path(QStringLiteral("a/one.dvl")), folder.Path(QStringLiteral("link")), TTransferCheck::OntoItself},
        {folder.Path(QStringLiteral("a/missing.dvl")), folder.Path(QStringLiteral("b")), TTransferCheck::SourceMissing},
        {folder.Path(QStringLiteral("b")), a, TTransferCheck::Ok},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckTransfer(c.source, c.target), c.check) << c.source.toStdString() << " -> " << c.target.toStdString();
        // Only the refused cases are attempted, so copying b into a never runs and the tree must
        // stay as it was.
        if (c.check != TTransferCheck::Ok) {
            EXPECT_FALSE(CopyIntoFolder(c.source, c.target));
            EXPECT_FALSE(MoveIntoFolder(c.source, c.target));
        }
    }
    // Nothing was copied, moved or lost.
    EXPECT_EQ(Tree(folder.Root()), before);
}

TEST(LibraryFileOperations, FoldersCopyWithTheirContentAndMoveWhole)
{
    LibraryFolder folder;
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"), 0, PlainRecords(2));
    folder.Library(QStringLiteral("a/sub/two.dvl"), QStringLiteral("Two"));
    // A link back to a, inside a itself.
    ASSERT_TRUE(QFile::link(folder.Path(QStringLiteral("a")), folder.Path(QStringLiteral("a/sub/up"))));
    folder.Folder(QStringLiteral("b"));
    folder.Folder(QStringLiteral("c"));

    // A trailing separator on the source still copies the folder a itself, producing b/a.
    ASSERT_TRUE(CopyIntoFolder(folder.Path(QStringLiteral("a/")), folder.Path(QStringLiteral("b"))));
    EXPECT_EQ(Tree(folder.Path(QStringLiteral("b"))),
              (QStringList{"a", "a/one.dvl", "a/sub", "a/sub/two.dvl", "a/sub/up"}));
    // The link is copied as a link: the copy does not descend into it.
    EXPECT_TRUE(QFileInfo(folder.Path(QStringLiteral("b/a/sub/up"))).isSymLink());
    QFile original(folder.Path(QStringLiteral("a/one.dvl")));
    QFile copy(folder.Path(QStringLiteral("b/a/one.dvl")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    // The copied library is byte for byte the same as the original.
    EXPECT_EQ(original.readAll(), copy.readAll());
    // A second copy finds the name taken.
    EXPECT_EQ(CheckTransfer(folder.Path(QStringLiteral("a")), folder.Path(QStringLiteral("b"))), TTransferCheck::TargetExists);
    EXPECT_FALSE(CopyIntoFolder(folder.Path(QStringLiteral("a")), folder.Path(QStringLiteral("b"))));

    // The move leaves nothing at the source.
    ASSERT_TRUE(MoveIntoFolder(folder.Path(QStringLiteral("b/a")), folder.Path(QStringLiteral("c"))));
    EXPECT_FALSE(QFileInfo::exists(folder.Path(QStringLiteral("b/a"))));
    EXPECT_TRUE(QFileInfo::exists(folder.Path(QStringLiteral("c/a/sub/two.dvl"))));
    ASSERT_TRUE(RenamePath(folder.Path(QStringLiteral("c/a/")), folder.Path(QStringLiteral("c/renamed"))));
    EXPECT_TRUE(QFileInfo::exists(folder.Path(QStringLiteral("c/renamed/one.dvl"))));
    // A rename never replaces.
    EXPECT_FALSE(RenamePath(folder.Path(QStringLiteral("c/renamed")), folder.Path(QStringLiteral("a"))));
    EXPECT_TRUE(QFileInfo::exists(folder.Path(QStringLiteral("a/one.dvl"))));
}

TEST(LibraryFileOperations, DeletingGoesToTheTrashOrIsForGood)
{
    LibraryFolder folder;
    // Deletions to the trash land below the test folder, not in the user's real trash.
    TrashFolder trash(folder.Path(QStringLiteral("xdg")));
    folder.Library(QStringLiteral("libs/a/one.dvl"), QStringLiteral("One"));
    folder.Library(QStringLiteral("libs/two.dvl"), QStringLiteral("Two"));
    folder.Library(QStringLiteral("libs/three.dvl"), QStringLiteral("Three"));

    // The second argument false sends the path to the trash; a folder goes whole, under its own
    // name.
    ASSERT_TRUE(DeletePath(folder.Path(QStringLiteral("libs/a/")), false));
    ASSERT_TRUE(DeletePath(folder.Path(QStringLiteral("libs/two.dvl")), false));
    EXPECT_FALSE(QFileInfo::exists(folder.Path(QStringLiteral("libs/a"))));
    EXPECT_EQ(trash.Names(), (QStringList{"a", "two.dvl"}));
    // With Shift: gone for good, not in the trash.
    ASSERT_TRUE(DeletePath(folder.Path(QStringLiteral("libs/three.dvl")), true));
    EXPECT_FALSE(QFileInfo::exists(folder.Path(QStringLiteral("libs/three.dvl"))));
    EXPECT_EQ(trash.Names(), (QStringList{"a", "two.dvl"}));
    // A missing path fails even when deleting for good.
    EXPECT_FALSE(DeletePath(folder.Path(QStringLiteral("libs/missing.dvl")), true));
}

// A user without a data folder yet (a new account) still gets the trash, and
// nothing lands in the working folder; where no trash can be made the
// deletion fails and the file stays.
TEST(LibraryFileOperations, TheTrashIsMadeWhereTheUserHasNoneYet)
{
    LibraryFolder folder;
    // Restores the working folder when the test ends, including after a failed ASSERT returns
    // early.
    struct WorkingFolder {
        QString old = QDir::currentPath();
        ~WorkingFolder() { QDir::setCurrent(old); }
    } restored;
    ASSERT_TRUE(QDir().mkpath(folder.Path(QStringLiteral("working"))));
    // Any file written with a relative path would now appear in working, which the last line
    // checks stays empty.
    ASSERT_TRUE(QDir::setCurrent(folder.Path(QStringLiteral("working"))));
    folder.Library(QStringLiteral("libs/one.dvl"), QStringLiteral("One"));
    folder.Library(QStringLiteral("libs/two.dvl"), QStringLiteral("Two"));
    {
        TrashFolder trash(folder.Path(QStringLiteral("home/.local/share")));
        // XDG_DATA_HOME now names a folder whose parent .local no longer exists, so the deletion
        // must create the whole trash path.
        ASSERT_TRUE(QDir(folder.Path(QStringLiteral("home/.local"))).removeRecursively());
        EXPECT_TRUE(DeletePath(folder.Path(QStringLiteral("libs/one.dvl")), false));
        EXPECT_EQ(trash.Names(), QStringList{"one.dvl"});
    }
    {
        // The data folder's place is taken by a file.
        folder.Folder(QStringLiteral("blocked"));
        QFile blocker(folder.Path(QStringLiteral("blocked/share")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The constructor's mkpath fails quietly here because a file sits at the data folder's
        // place.
        TrashFolder trash(folder.Path(QStringLiteral("blocked/share")));
        EXPECT_FALSE(DeletePath(folder.Path(QStringLiteral("libs/two.dvl")), false));
        EXPECT_TRUE(QFileInfo::exists(folder.Path(QStringLiteral("libs/two.dvl"))));
    }
    // Neither deletion wrote anything into the working folder.
    EXPECT_EQ(Tree(folder.Path(QStringLiteral("working"))), QStringList{});
}

TEST(LibraryNames, FolderAndFileNamesFromTheUser)
{
    // Separators, the colon and backslashes become "-", "*" and "?" are dropped, a double quote
    // becomes "'", and "<" and ">" become "{" and "}".
    EXPECT_EQ(CleanFolderName(QStringLiteral("a/b:c*?")), QStringLiteral("a-b-c"));
    EXPECT_EQ(CleanFolderName(QStringLiteral("x\\\"<y>")), QStringLiteral("x-'{y}"));
    // Library file names lose separators and reserved characters instead of having them replaced.
    EXPECT_EQ(CleanLibraryFileName(QStringLiteral("..\\x")), QStringLiteral("..x"));
    EXPECT_EQ(CleanLibraryFileName(QStringLiteral("/etc/\"p\"*?<>:")), QStringLiteral("etc'p'"));
    // ".", ".." and any name with either separator leave the folder; "...", "a..b" and a
    // leading-dot name do not.
    for (const char* name : {".", "..", "a/b", "a\\b"})
        EXPECT_TRUE(LeavesFolder(QString::fromLatin1(name))) << name;
    for (const char* name : {"a", "...", "a..b", ".hidden"})
        EXPECT_FALSE(LeavesFolder(QString::fromLatin1(name))) << name;
}

TEST(LibraryNames, TheLibraryDialogChecksNameAndFile)
{
    LibraryFolder folder;
    folder.Library(QStringLiteral("taken.dvl"), QStringLiteral("Taken"));
    const QString at = folder.Root();
    const struct {
        const char* name;
        const char* file;
        const char* original;
        TLibraryNameCheck check;
        const char* cleaned;
    } cases[] = {
        {"", "x", "", TLibraryNameCheck::NoName, "x"},
        {"N", "", "", TLibraryNameCheck::NoFileName, ""},
        {"N", "/:*?", "", TLibraryNameCheck::NoFileName, ""},
        {"N", "..\\x", "", TLibraryNameCheck::BadFormat, "..x"},
        {"N", "../../etc/passwd", "", TLibraryNameCheck::BadFormat, "....etcpasswd"},
        {"N", "games", "", TLibraryNameCheck::Ok, "games.DVL"},
        {"N", "games.Dvl", "", TLibraryNameCheck::Ok, "games.Dvl"},
        {"N", "taken", "", TLibraryNameCheck::Exists, "taken.DVL"},      // another case of taken.dvl
        {"N", "TAKEN.dvl", "taken.dvl", TLibraryNameCheck::Ok, "TAKEN.dvl"}, // its own name
    };
    // The file name is cleaned in place. A name without an extension gets ".DVL" and an existing
    // extension keeps its case. A cleaned name that starts with ".." is a bad format. "taken"
    // clashes with taken.dvl despite the case, unless it is the library's own original name.
    for (const auto& c : cases) {
        QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(CheckLibraryNames(QString::fromUtf8(c.name), file, at, QString::fromUtf8(c.original)), c.check)
            << c.file;
        // The cleaned file name is compared only when a library name was given.
        if (c.check != TLibraryNameCheck::NoName) {
            EXPECT_EQ(file, QString::fromUtf8(c.cleaned)) << c.file;
        }
    }
}
