/*
 * Tests that FindOpenTarget splits a line of text into a file to open, a selector and the rest,
 * and that CommandLineText turns program arguments back into one line. The fixture makes a
 * temporary folder of empty files and calls FindOpenTarget through find with two checks: one says
 * whether a name is an existing file, the other whether it is a record by its ".dvr" ending in any
 * letter case. The cases cover a path containing a blank, a library with a selector, and a
 * no-break space between words. Text that names nothing openable must give the None kind.
 */
#include "app/shell/OpenText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

class OpenTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // "my" exists as a file but is not a record, which lets the first test show that a shorter
        // existing name does not stop the search. "notes.txt" is a file of neither kind.
        for (const char* name : {"my game.dvr", "my", "masters.DVL", "notes.txt"})
            touch(QString::fromUtf8(name));
    }
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    void touch(const QString& name) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The first check answers only for plain files, so folders do not count. The second decides
    // the record kind by its ending alone.
    TOpenTarget find(const QString& text) const
    {
        return FindOpenTarget(
            text, [](const QString& name) { return QFileInfo(name).isFile(); },
            [](const QString& name) { return name.endsWith(QStringLiteral(".dvr"), Qt::CaseInsensitive); });
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(OpenTextTest, FindsTheFileTheWordsName)
{
    const QString fen = QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1");
    // A path with a blank: "my" exists but is not a record, so the
    // candidate grows until it names the record file.
    TOpenTarget target = find(path(QStringLiteral("my game.dvr")) + u' ' + fen);
    EXPECT_EQ(target.kind, TOpenTarget::TKind::RecordFile);
    EXPECT_EQ(target.file, path(QStringLiteral("my game.dvr")));
    EXPECT_EQ(target.rest, fen);

    // A library followed by one word takes that word as its selector and leaves the rest empty.
    target = find(path(QStringLiteral("masters.DVL")) + QStringLiteral(" 3"));
    EXPECT_EQ(target.kind, TOpenTarget::TKind::Library);
    EXPECT_EQ(target.selector, QStringLiteral("3"));
    EXPECT_TRUE(target.rest.isEmpty());

    // A no-break space separates words too.
    target = find(path(QStringLiteral("masters.DVL")) + QChar(0x00A0) + QStringLiteral("{GUID} ") + fen);
    EXPECT_EQ(target.selector, QStringLiteral("{GUID}"));
    EXPECT_EQ(target.rest, fen);
}

TEST_F(OpenTextTest, NamesNothingThatCannotBeOpened)
{
    // Each case gives None: empty text, blanks only, a text file, a record that does not exist,
    // and an existing file that is not a record.
    for (const QString& text : {QString(), QStringLiteral("   "), path(QStringLiteral("notes.txt")),
                                path(QStringLiteral("missing.dvr")), path(QStringLiteral("my"))})
        EXPECT_EQ(find(text).kind, TOpenTarget::TKind::None) << text.toStdString();
}

TEST(CommandLineText, JoinsTheArgumentsWithoutQuotes)
{
    // The first argument is the program and is dropped. The quotes around a path are removed and
    // the trailing blank is trimmed. With the program alone the result is an empty string.
    EXPECT_EQ(CommandLineText({QStringLiteral("/usr/bin/dorvanta"), QStringLiteral("\"/a b/c.dvr\""), QStringLiteral("x ")}),
              QStringLiteral("/a b/c.dvr x"));
    EXPECT_EQ(CommandLineText({QStringLiteral("/usr/bin/dorvanta")}), QString());
}
