// dvtool page: the information and comment pages of a real record.

#include "DvtoolRun.h"

#include <gtest/gtest.h>

namespace {

const QString Record = QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf");
// Folder passed with --program; the page commands need it, and '/nonexistent' below turns into the
// THT read error with exit 1.
const QString Program = QStringLiteral(DV_DATA_DIR);

TEST(DvtoolPage, PrintsTheInformationAndCommentPages)
{
    const DvtoolRun info = runDvtool({"page", "info", Record, "--program", Program});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.startsWith(QStringLiteral("<html>")));
    EXPECT_TRUE(info.out.contains(QStringLiteral("<B><BIG>030-黄松轩先胜冯敬如</BIG></B>")));

    // --traditional switches the page's labels to traditional characters, as in 紅方.
    const DvtoolRun traditional = runDvtool({"page", "info", Record, "--traditional", "--program", Program});
    EXPECT_TRUE(traditional.out.contains(QStringLiteral("<Td>紅方</td>")));

    const DvtoolRun comment = runDvtool({"page", "comment", Record, "--program", Program});
    ASSERT_EQ(comment.exitCode, 0) << comment.err.toStdString();
    EXPECT_TRUE(comment.out.contains(QStringLiteral("冯敬如，棋艺变化多端")));
}

TEST(DvtoolPage, RefusesWhatItCannotShow)
{
    // An unknown page kind and a --move of 9999 are refused with exit 2, while a missing program
    // folder is a failure during the run with exit 1.
    EXPECT_EQ(runDvtool({"page", "board", Record}).exitCode, 2);
    EXPECT_EQ(runDvtool({"page", "comment", Record, "--move", "9999", "--program", Program}).exitCode, 2);
    const DvtoolRun missing = runDvtool({"page", "info", Record, "--program", "/nonexistent"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("THT文件读取错误")));
}

} // namespace
