#include "app/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

TEST(ProgramFolder, RelativePathsJoinTheMainFolder)
{
    struct Case {
        QString path;
        bool absolute;
        QString joined;
    };
    const Case cases[] = {
        {"DVL/", false, "/main/DVL/"},
        {"DVL\\sub\\", false, "/main/DVL/sub/"},
        {"", false, "/main/"},
        {"/srv/xq/", true, "/srv/xq/"},
        {"\\\\server\\share\\", true, "\\\\server\\share\\"},
        {"C:\\Dorvanta\\DVL\\", true, "C:\\Dorvanta\\DVL\\"},
        {"\\DVL\\", false, "/main//DVL/"}, // one backslash is not a network path
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAbsoluteSettingPath(c.path), c.absolute) << c.path.toStdString();
        EXPECT_EQ(AbsoluteSettingPath(c.path, "/main"), c.joined) << c.path.toStdString();
    }
}

TEST(ProgramFolder, DataFoldersBesideTheProgramOrInTheUsersFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString user = dir.filePath("user");
    EXPECT_EQ(ChooseMainFolder(dir.path(), user), dir.path() + "/");
    EXPECT_EQ(DataFolder(dir.path()), dir.path() + "/Datas/");
    EXPECT_EQ(ChooseMainFolder(dir.filePath("gone"), user), user + "/");

    // A "Datas" that is not a folder cannot hold the settings.
    QFile blocker(dir.filePath("Datas"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(ChooseMainFolder(dir.path(), user), user + "/");
}

// Installed, the executable sits in <prefix>/bin and the shipped data in
// <prefix>/share/dorvanta: the user's folder holds the settings, whoever runs
// the program and whether or not bin/ is writable.
TEST(ProgramFolder, AnInstallationReadsShareAndWritesTheUsersFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath("usr/bin");
    const QString user = dir.filePath("home/Dorvanta");
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(ChooseShippedFolder(bin), bin + "/") << "nothing installed beside it";
    ASSERT_TRUE(QDir().mkpath(dir.filePath("usr/share/dorvanta/Datas")));
    EXPECT_EQ(ChooseShippedFolder(bin), dir.filePath("usr/share/dorvanta") + "/");
    EXPECT_EQ(ChooseMainFolder(bin, user), user + "/");

    // Data beside the executable (a build tree, a portable copy) wins.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("usr/bin/Datas")));
    EXPECT_EQ(ChooseShippedFolder(bin), bin + "/");
    EXPECT_EQ(ChooseMainFolder(bin, user), bin + "/");
}
