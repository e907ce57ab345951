// One writer at a time across processes: a library that another process
// has open for writing cannot be opened as a library here, while the
// stand-alone readers go on working beside it.

#include "LibraryTestSupport.h"

#include "library/DVLReaders.h"

#include <QBuffer>
#include <QProcess>

using namespace dv;
using namespace dvtest;

namespace {

class DVLLockTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        TDVL library;
        openNew(library);
        ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("info.txt"), "shared"));
    }

    // Starts the writer process holding the library; true once it has it open.
    bool startHolder(QProcess& holder)
    {
        holder.start(QStringLiteral(DVL_WRITER_PATH), {QStringLiteral("hold"), path()});
        return holder.waitForStarted(10000) && holder.waitForReadyRead(10000) &&
               holder.readLine().trimmed() == "ready";
    }

    static int exitCodeOf(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(10000))
            return -1;
        return process.exitCode();
    }

    TDVLStatus openHere(bool readOnly)
    {
        TDVL library;
        library.FileName = path();
        library.ReadOnly = readOnly;
        return library.Open(false);
    }
};

TEST_F(DVLLockTest, AnotherProcessWritingKeepsThisOneOut)
{
    QProcess holder;
    ASSERT_TRUE(startHolder(holder));
    EXPECT_EQ(openHere(false), lsOpenFailed);
    EXPECT_EQ(openHere(true), lsOpenFailed);
    EXPECT_EQ(CheckLibraryFile(path()), lsOK);
    EXPECT_FALSE(ReadLibraryGuid(path()).isNull());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ReadResourceFromFile(path(), QStringLiteral("INFO.TXT"), out));
    EXPECT_EQ(out.data(), "shared");

    holder.closeWriteChannel();
    EXPECT_EQ(exitCodeOf(holder), 0);
    EXPECT_EQ(openHere(false), lsOK);
}

TEST_F(DVLLockTest, ThisProcessWritingKeepsAnotherOne)
{
    TDVL library;
    library.FileName = path();
    ASSERT_EQ(library.Open(false), lsOK);
    QProcess holder;
    EXPECT_FALSE(startHolder(holder));
    EXPECT_EQ(exitCodeOf(holder), 1);

    // The lock moves with the library when growing the table replaces the file.
    for (int i = 0; i < 130; ++i)
        ASSERT_TRUE(library.AddRecordBytes(smallRecord()));
    ASSERT_EQ(library.Capacity(), 256);
    QProcess again;
    EXPECT_FALSE(startHolder(again));
    EXPECT_EQ(exitCodeOf(again), 1);
}

} // namespace
