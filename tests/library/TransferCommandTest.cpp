// The transfer commands of dvtool as a user runs them: a folder tree into
// libraries, merge and duplicate-free copies with their report, export of
// records as files, and libraries of the older generation.

#include "LibraryTestSupport.h"

#include "tools/DvtoolRun.h"

#include <QDir>

using namespace dv;
using namespace dvtest;

namespace {

class TransferCommandTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("games/old")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("games/pages")));
        ASSERT_TRUE(QFile::copy(dataFile("wxf15-iccs.pgn"), path(QStringLiteral("games/a.pgn"))));
        ASSERT_TRUE(QFile::copy(dataFile("030-huang-vs-feng.xqf"), path(QStringLiteral("games/old/b.xqf"))));
        // A web page holding a DhtmlXQ game is a record file of the walk too.
        ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/dhtmlxq/44.html"), path(QStringLiteral("games/pages/c.html"))));
        const DvtoolRun imported =
            runDvtool({QStringLiteral("import-folder"), path(QStringLiteral("games")), path(QStringLiteral("libs"))});
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        ASSERT_TRUE(imported.out.contains(QStringLiteral("3 libraries below the target"))) << imported.out.toStdString();
    }

    static int records(const QString& file)
    {
        TDVL library;
        library.FileName = file;
        library.ReadOnly = true;
        return library.Open(false) == lsOK ? library.RecordCount() : -1;
    }
};

TEST_F(TransferCommandTest, MergeAndDedupeCopiesCountAndReport)
{
    const QString games = path(QStringLiteral("libs/games.dvl"));
    EXPECT_EQ(records(games), 15);
    EXPECT_EQ(records(path(QStringLiteral("libs/games/old.dvl"))), 1);
    EXPECT_EQ(records(path(QStringLiteral("libs/games/pages.dvl"))), 1);

    const DvtoolRun merged = runDvtool({QStringLiteral("merge-copy"), path(QStringLiteral("m.dvl")), path(QStringLiteral("libs"))});
    EXPECT_EQ(merged.exitCode, 0) << merged.err.toStdString();
    EXPECT_EQ(records(path(QStringLiteral("m.dvl"))), 17);

    // The same library twice: each record is its own duplicate; the record
    // with variations is left out.
    const DvtoolRun deduped = runDvtool({QStringLiteral("dedupe-copy"), path(QStringLiteral("d.dvl")), games,
                                         games, path(QStringLiteral("libs/games/old.dvl"))});
    EXPECT_EQ(deduped.exitCode, 0) << deduped.err.toStdString();
    EXPECT_TRUE(deduped.out.startsWith(QStringLiteral("复制完成.")));
    EXPECT_TRUE(deduped.out.contains(QStringLiteral("(含有变着)")));
    EXPECT_EQ(deduped.out.count(QStringLiteral(" (被复制)")), 15);
    EXPECT_TRUE(deduped.out.contains(QStringLiteral("15 records copied, 15 duplicates and 1 records left out")))
        << deduped.out.toStdString();
    EXPECT_EQ(records(path(QStringLiteral("d.dvl"))), 15);

    // A target that cannot be written is a failure, not "完成".
    writeFile(path(QStringLiteral("bad.dvl")), "not a library");
    const DvtoolRun refused = runDvtool({QStringLiteral("merge-copy"), path(QStringLiteral("bad.dvl")), games});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("nothing was copied")));
}

TEST_F(TransferCommandTest, ExportAndOlderLibrariesRoundTrip)
{
    const QString games = path(QStringLiteral("libs/games.dvl"));
    const DvtoolRun exported = runDvtool({QStringLiteral("export"), games, QStringLiteral("--format"),
                                          QStringLiteral("dvr"), path(QStringLiteral("out"))});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files).size(), 15);
    // Again, the records take their second names (title and GUID); a third
    // time every name is taken and nothing is replaced.
    const QStringList exportArgs{QStringLiteral("export"), games, QStringLiteral("--format"), QStringLiteral("dvr"),
                                 path(QStringLiteral("out"))};
    EXPECT_EQ(runDvtool(exportArgs).exitCode, 1);
    const QStringList twice = QDir(path(QStringLiteral("out"))).entryList(QDir::Files);
    EXPECT_GT(twice.size(), 15);
    const DvtoolRun again = runDvtool(exportArgs);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.out.contains(QStringLiteral("0 files written, 15 records skipped"))) << again.out.toStdString();
    EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files), twice);
    EXPECT_EQ(runDvtool({QStringLiteral("export"), games, QStringLiteral("--format"), QStringLiteral("doc"),
                         path(QStringLiteral("out"))})
                  .exitCode,
              2);

    const QString old = path(QStringLiteral("old.DVL"));
    EXPECT_EQ(runDvtool({QStringLiteral("legacy"), QStringLiteral("export"), games, old}).exitCode, 0);
    EXPECT_TRUE(readFile(old).startsWith("Dorvanta"));
    EXPECT_EQ(runDvtool({QStringLiteral("legacy"), QStringLiteral("convert"), old, path(QStringLiteral("back.dvl"))}).exitCode, 0);
    EXPECT_EQ(records(path(QStringLiteral("back.dvl"))), 15);
    const DvtoolRun folders = runDvtool({QStringLiteral("legacy"), QStringLiteral("to-folder"), old,
                                         path(QStringLiteral("folders")), QStringLiteral("--numbered")});
    EXPECT_EQ(folders.exitCode, 0) << folders.out.toStdString();
    EXPECT_TRUE(folders.out.contains(QStringLiteral("棋谱转换成功。")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("folders/games/Comment.txt"))));
    EXPECT_EQ(QDir(path(QStringLiteral("folders/games/games.dvl"))).entryList({QStringLiteral("01. *.dvr")}, QDir::Files).size(), 1);
    // A library is not an older library.
    EXPECT_EQ(runDvtool({QStringLiteral("legacy"), QStringLiteral("to-folder"), games, path(QStringLiteral("f2"))}).exitCode, 1);
}

} // namespace
