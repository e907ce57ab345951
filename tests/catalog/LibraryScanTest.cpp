#include "catalog/LibraryScan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

TEST(LibraryScan, FindsLibrariesInEveryCaseAndSurvivesLinkCycles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("a/b")));
    for (const char* name : {"one.dvl", "a/TWO.DVL", "a/b/three.Dvl", "a/notes.txt", "a/b/dvl"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    // A link back up the tree and a link to a sibling: each real folder is read once.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("a/b/loop"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("alias"))));

    const QStringList found = FindLibraryFiles(root.path());
    QStringList names;
    for (const QString& f : found)
        names << QDir(root.path()).relativeFilePath(f);
    std::sort(names.begin(), names.end());
    // Each library appears once, under whichever path reached its folder first.
    ASSERT_EQ(names.size(), 3) << names.join(',').toStdString();
    EXPECT_TRUE(names.filter(QStringLiteral("one.dvl")).size() == 1);
    EXPECT_TRUE(names.filter(QStringLiteral("TWO.DVL")).size() == 1);
    EXPECT_TRUE(names.filter(QStringLiteral("three.Dvl")).size() == 1);
    EXPECT_TRUE(FindLibraryFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
