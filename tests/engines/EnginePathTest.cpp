/*
 * Checks ResolveEnginePath against real files in two temporary folders: an absolute path comes
 * back as given, a relative one is found below the program folder with either slash, and a folder,
 * a missing file, a one-character name or an empty path give an empty result.
 */
#include "engines/EnginePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

TEST(EnginePath, ResolvesAsGivenThenBelowTheProgramFolder)
{
    QTemporaryDir program, elsewhere;
    ASSERT_TRUE(program.isValid() && elsewhere.isValid());
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Engines")));
    // The files are left empty, since only their existence is checked.
    for (const QString& file : {program.filePath(QStringLiteral("Engines/eleeye")), program.filePath(QStringLiteral("x")),
                                elsewhere.filePath(QStringLiteral("book.dat"))}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString absoluteBook = elsewhere.filePath(QStringLiteral("book.dat"));
    const QString belowProgram = program.filePath(QStringLiteral("Engines/eleeye"));
    struct Case {
        QString path;
        QString resolved;
    };
    const Case cases[] = {
        {absoluteBook, absoluteBook},
        {QStringLiteral("Engines/eleeye"), belowProgram},
        {QStringLiteral("Engines\\eleeye"), belowProgram}, // written on Windows
        {QStringLiteral("Engines"), QString()},             // a folder is no engine
        {QStringLiteral("Engines/missing"), QString()},
        {QStringLiteral("x"), QString()}, // one character names nothing, though the file exists
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ResolveEnginePath(c.path, program.path()), c.resolved);
    }
}
