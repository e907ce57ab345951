// Library writes that fail part-way (disk full, file-size limit), each run in
// a child process whose files may not grow past a limit: the library stays as
// it was, and whatever a command reports stored is there.

#include "LibraryTestSupport.h"

#include "support/FileSizeLimit.h"
#include "tools/DvtoolRun.h"

#include "library/DVLRecordStore.h"

#include "formats/FileCtrlManage.h"

using namespace dv;
using namespace dv::test;
using namespace dvtest;

namespace {

class DVLFileSizeLimitTest : public LibraryFixture {
protected:
    void SetUp() override { addRecords(3); }

    void addRecords(int count)
    {
        TDVL library;
        library.FileName = path();
        ASSERT_EQ(library.Open(true), lsOK);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(library.AddRecordBytes(smallRecord(QStringLiteral("record %1").arg(i))));
    }

    // Nothing at all; the first bytes of a file; nothing past the library's
    // end; and a part of one more record.
    std::vector<rlim_t> limits() const
    {
        const auto size = rlim_t(QFileInfo(path()).size());
        return {0, 512, size, size + 1000};
    }

    // Adds one record under the limit: 1 stored, 0 refused, 2 not opened.
    int addUnderLimit(rlim_t limit)
    {
        return RunUnderFileSizeLimit(limit, [&] {
            TDVL library;
            library.FileName = path();
            if (library.Open(false) != lsOK)
                return 2;
            return library.AddRecordBytes(smallRecord(QStringLiteral("new"))) ? 1 : 0;
        });
    }
};

TEST_F(DVLFileSizeLimitTest, ARecordThatDoesNotFitLeavesTheLibraryAsItWas)
{
    const QByteArray before = readFile(path());
    for (const rlim_t limit : limits()) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(addUnderLimit(limit), 0);
        EXPECT_EQ(readFile(path()), before);

        // The window's save of an edited record through the registry.
        const int saved = RunUnderFileSizeLimit(limit, [&] {
            TFileCtrlManage registry;
            InstallLibraryStore(registry);
            registry.SetFileName(path());
            registry.SetRecordIndex(1);
            TXQDataHeader header;
            auto root = NewRootNode();
            QString message;
            if (!registry.LoadRecord(header, *root, message))
                return 2;
            const QString oldGuid = header.guid;
            newguid(header);
            root->comment = QStringLiteral("edited");
            bool ask = true;
            return registry.SaveRecord(header, *root, oldGuid, ask) ? 1 : 0;
        });
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(readFile(path()), before);
    }
    EXPECT_EQ(FolderEntries(m_dir.path()), QStringList{"lib.dvl"});
    EXPECT_EQ(addUnderLimit(RLIM_INFINITY), 1);
}

TEST_F(DVLFileSizeLimitTest, AFullTableThatCannotGrowLeavesTheLibraryAsItWas)
{
    addRecords(DVLInitialCapacity - 3);
    const QByteArray before = readFile(path());
    ASSERT_EQ(storedCapacity(before), DVLInitialCapacity);
    for (const rlim_t limit : limits()) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(addUnderLimit(limit), 0);
        EXPECT_EQ(readFile(path()), before);
    }
    EXPECT_EQ(FolderEntries(m_dir.path()), QStringList{"lib.dvl"});
}

TEST_F(DVLFileSizeLimitTest, ANewLibraryThatCannotBeWrittenIsNotLeftBehind)
{
    for (const rlim_t limit : FileSizeLimits) {
        const int status = RunUnderFileSizeLimit(limit, [&] {
            TDVL library;
            library.FileName = path(QStringLiteral("new.dvl"));
            return int(library.Open(true));
        });
        EXPECT_EQ(status, lsCreateFailed) << limit;
    }
    EXPECT_EQ(FolderEntries(m_dir.path()), QStringList{"lib.dvl"});
}

TEST_F(DVLFileSizeLimitTest, LibAddReportsExactlyTheRecordsThatWereStored)
{
    const QString data = QStringLiteral(DV_TEST_DATA_DIR);
    const QStringList files = {data + "/pgn/xqbase-gbk-1.pgn", data + "/pgn/xqbase-gbk-2.pgn",
                               data + "/xqf/030-huang-vs-feng.xqf"};
    // Room for one more block: the first record fits, the others do not.
    const rlim_t limit = rlim_t(QFileInfo(path()).size() + DVLBlockSize);
    const DvtoolRun r = runDvtoolWithFileSizeLimit(QStringList{"lib", "add", path()} + files, limit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("1 added, 0 replaced, 2 failed; 4 records")) << r.out.toStdString();
    EXPECT_EQ(r.err.count("the record cannot be stored"), 2) << r.err.toStdString();

    const DvtoolRun check = runDvtool({"lib", "check", path()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const DvtoolRun list = runDvtool({"lib", "list", path()});
    EXPECT_EQ(list.out.split('\n', Qt::SkipEmptyParts).size(), 4) << list.out.toStdString();
}

} // namespace
