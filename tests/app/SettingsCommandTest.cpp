/*
 * Runs the dvtool executable's "settings" command as a child process against a temporary program
 * folder and checks its exit codes and output. The checks cover get, set and list, including
 * case-insensitive names, values limited to their range, and usage errors that exit with 2. A set
 * that fails under a file-size limit must exit with 1, name the file on standard error and leave
 * Set.dat unchanged.
 */
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The child's exit code with its standard output and standard error decoded as UTF-8.
struct TRun {
    int code;
    QString out;
    QString err;
};

// With a limit, dvtool's files may not grow past that many bytes.
TRun dvtool(const QStringList& args, std::optional<rlim_t> fileSizeLimit = std::nullopt)
{
    QProcess p;
    if (fileSizeLimit)
        p.setChildProcessModifier([limit = *fileSizeLimit] { dv::test::LimitFileSize(limit); });
    p.start(QStringLiteral(DV_DVTOOL), QStringList{"settings"} + args);
    // A run that takes longer than 30 seconds gives code -1 and a message instead of an exit
    // status.
    if (!p.waitForFinished(30000))
        return {-1, {}, "did not finish"};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(SettingsCommand, GetSetAndListOverAProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList at{"--datadir", dir.path()};

    struct Case {
        QStringList args;
        int code;
        QString out; // start of the output
    };
    // Exit code 0 means success and 2 a usage error: a value that is not a number, a family index
    // past 8, an unknown key or an unknown command. A successful set echoes the stored value, so
    // 100 comes back as 72 and the escaped CR LF is echoed escaped.
    const Case cases[] = {
        {{"get", "UserName"}, 0, "\n"},
        {{"set", "UserName", "王嘉良"}, 0, "UserName=王嘉良\n"},
        {{"get", "username"}, 0, "王嘉良\n"},
        {{"set", "CommentFontSize", "100"}, 0, "CommentFontSize=72\n"},
        {{"set", "TxtFileHead", "a\\r\\nb"}, 0, "TxtFileHead=a\\r\\nb\n"},
        {{"set", "HistoryGUID8", "{X}"}, 0, "HistoryGUID8={X}\n"},
        {{"get", "CRName"}, 0, "250\n"},
        {{"set", "AutoTime", "soon"}, 2, ""},
        {{"get", "HistoryGUID9"}, 2, ""},
        {{"get", "NoSuchKey"}, 2, ""},
        {{"frobnicate"}, 2, ""},
    };
    for (const Case& c : cases) {
        const TRun run = dvtool(at + c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
        // Only the start of the output is compared, so an empty expected start checks the exit
        // code alone.
        EXPECT_EQ(run.out.left(c.out.size()), c.out) << c.args.join(' ').toStdString() << ": " << run.out.toStdString();
    }

    const TRun list = dvtool(at + QStringList{"list"});
    EXPECT_EQ(list.code, 0);
    for (const char* line : {"[Set.dat]\n", "\nUserName=王嘉良\n", "\nCommentFontSize=72\n", "\n[EngineSet.dat]\n",
                             "\nSlaveUseDeep=1\n", "\nCRScript=0\n", "\nCount=0\n"})
        EXPECT_TRUE(list.out.contains(QString::fromUtf8(line))) << line;

    EXPECT_EQ(dvtool({"--datadir", dir.filePath("missing"), "list"}).code, 2);
}

// The 600-character head makes Set.dat larger than any limit. Each limited set must exit with 1,
// report "cannot write" with the file's path, and leave its bytes unchanged.
TEST(SettingsCommand, AFailedWriteIsReportedAndKeepsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList at{"--datadir", dir.path()};
    ASSERT_EQ(dvtool(at + QStringList{"set", "TxtFileHead", QString(600, u'头')}).code, 0);
    const QString file = dir.filePath("Datas/Set.dat");
    const QByteArray before = dv::test::FileBytes(file);
    for (const rlim_t limit : dv::test::FileSizeLimits) {
        const TRun run = dvtool(at + QStringList{"set", "UserName", "王嘉良"}, limit);
        EXPECT_EQ(run.code, 1) << limit;
        EXPECT_TRUE(run.err.contains("cannot write " + file)) << run.err.toStdString();
        EXPECT_EQ(dv::test::FileBytes(file), before) << limit;
    }
}
