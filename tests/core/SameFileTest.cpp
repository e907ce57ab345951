/*
 * Checks that NamesSameFile treats two paths as one file only when both reach the same existing
 * file, through a dot, a parent step, a symbolic link or a hard link, in either order. A separate
 * copy with equal bytes, a missing path, a directory and two empty paths all count as different.
 */
#include "core/SameFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace dv;

TEST(SameFile, EveryNameOfOneFileIsTheSameFileAndNoOtherIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("a.dvr");
    const auto create = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("same bytes") == 10;
    };
    ASSERT_TRUE(create(file));
    ASSERT_TRUE(create(dir.filePath("copy.dvr")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(file, dir.filePath("symbolic.dvr")));
    // The POSIX link call makes the hard link; 0 means it succeeded.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(dir.filePath("hard.dvr")).constData()), 0);

    const struct {
        const char* other;
        bool same;
    } cases[] = {
        {"a.dvr", true},
        {"./a.dvr", true},
        {"sub/../a.dvr", true},
        {"symbolic.dvr", true},
        {"hard.dvr", true},
        {"copy.dvr", false},      // the same bytes in another file
        {"missing.dvr", false},   // an output that does not exist yet
        {"sub", false},
    };
    for (const auto& c : cases) {
        const QString other = dir.path() + u'/' + QLatin1String(c.other);
        EXPECT_EQ(NamesSameFile(file, other), c.same) << c.other;
        EXPECT_EQ(NamesSameFile(other, file), c.same) << c.other << " (the other way round)";
    }
    // A missing file is not the same file even as itself.
    EXPECT_FALSE(NamesSameFile(dir.filePath("missing.dvr"), dir.filePath("missing.dvr")));
    EXPECT_FALSE(NamesSameFile(QString(), QString()));
}
