#include "app/FirstStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The first start copies the sample libraries and plug-ins; later starts and
// newer versions never touch what the user has.
TEST(FirstStart, SeedsTheUsersFolderOnceAndNeverOverwrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shipped = dir.filePath("share/dorvanta/");
    const QString main = dir.filePath("home/Dorvanta/");
    write(shipped + "DVL/masters.dvl", "library");
    write(shipped + "DVL/sub/more.dvl", "more");
    write(shipped + "Plugins/Menu/hello.dvs", "script");
    write(shipped + "Datas/Info.THT", "template"); // read from the installation, not copied
    QFile::setPermissions(shipped + "DVL/masters.dvl", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    ASSERT_TRUE(SeedMainFolder(shipped, main));
    EXPECT_EQ(read(main + "DVL/masters.dvl"), "library");
    EXPECT_EQ(read(main + "DVL/sub/more.dvl"), "more");
    EXPECT_EQ(read(main + "Plugins/Menu/hello.dvs"), "script");
    EXPECT_FALSE(QFile::exists(main + "Datas/Info.THT"));
    EXPECT_TRUE(QFileInfo(main + "DVL/masters.dvl").isWritable()) << "the user's copy is theirs to change";

    // The user changes and removes; a newer version ships other files.
    write(main + "DVL/masters.dvl", "the user's games");
    ASSERT_TRUE(QFile::remove(main + "DVL/sub/more.dvl"));
    QFile::setPermissions(shipped + "DVL/masters.dvl", QFile::ReadOwner | QFile::WriteOwner);
    write(shipped + "DVL/masters.dvl", "newer library");
    write(shipped + "DVL/new.dvl", "new");
    ASSERT_TRUE(SeedMainFolder(shipped, main));
    EXPECT_EQ(read(main + "DVL/masters.dvl"), "the user's games");
    EXPECT_FALSE(QFile::exists(main + "DVL/sub/more.dvl"));
    EXPECT_FALSE(QFile::exists(main + "DVL/new.dvl"));

    // A portable copy keeps everything in one folder: nothing to copy.
    EXPECT_TRUE(SeedMainFolder(shipped, shipped));
}
