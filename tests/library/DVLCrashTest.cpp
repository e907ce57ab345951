// A writer killed at any moment (SIGKILL) while it adds, replaces and
// deletes records and resources, grows the entry table and compacts leaves a
// library that opens, holds every record and resource it reported stored,
// and whose every entry still reads.

#include "LibraryTestSupport.h"

#include "library/DVLReaders.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <iostream>

using namespace dv;
using namespace dvtest;

namespace {

using Expected = QHash<QString, QSet<QString>>; // name -> hashes any of which may be stored

QString hashOf(const QByteArray& bytes)
{
    // The hex SHA-1 lets the report store which contents are allowed for each name.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// What the writer said before it died.
struct Report {
    // Each maps a name to the hashes it may hold. After a replace, the old and the new hash both
    // count, since the kill may fall before or after the write takes effect.
    Expected records, resources;
    QString lastLine;
    // Cleared before each writer run, so a phase word seen in an earlier run is not taken for this
    // one.
    QSet<QString> seen; // kinds of line of the current run

    // Only the first word of a line decides. Lines of another kind or with the wrong word count
    // change neither map, but still update lastLine and seen, as ready, growing and compacting do.
    void apply(const QString& line)
    {
        const QStringList w = line.split(u' ');
        const QString& what = w[0];
        // Adding resets a name to one hash. A replace counts only for a name already known. A
        // deleted name is dropped and not checked later, since the kill may come before the delete
        // is stored.
        if (what == QLatin1String("added") && w.size() == 3)
            records[w[1]] = {w[2]};
        else if (what == QLatin1String("replacing") && w.size() == 3 && records.contains(w[1]))
            records[w[1]].insert(w[2]);
        else if (what == QLatin1String("deleting") && w.size() == 2)
            records.remove(w[1]);
        else if (what == QLatin1String("resource") && w.size() == 3)
            resources[w[1]] = {w[2]};
        else if (what == QLatin1String("replacing-resource") && w.size() == 3 && resources.contains(w[1]))
            resources[w[1]].insert(w[2]);
        else if (what == QLatin1String("deleting-resource") && w.size() == 2)
            resources.remove(w[1]);
        // After the kill this is the last phase the writer announced, so the test can tell what it
        // interrupted.
        lastLine = what;
        seen.insert(what);
    }
};

class DVLCrashTest : public LibraryFixture {
protected:
    // Checks the library as the next user finds it.
    void verify(const QString& file, const Report& report, int kill)
    {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        // The file check must pass before the library is opened and read.
        ASSERT_EQ(CheckLibraryFile(file), lsOK);
        TDVL library;
        library.FileName = file;
        ASSERT_EQ(library.Open(false), lsOK); // also for writing: the dead writer's lock is gone
        // Every stored record must read, reported or not, so half-written entries also show up.
        for (int i = 0; i < library.RecordCount(); ++i) {
            TXQDataHeader header;
            auto root = NewRootNode();
            ASSERT_TRUE(library.ReadRecord(i, header, *root)) << "record " << i;
        }
        for (auto it = report.records.cbegin(); it != report.records.cend(); ++it) {
            QByteArray bytes;
            // A reported record is looked up by its guid, and its stored bytes must hash to one of
            // the allowed contents.
            ASSERT_TRUE(library.ReadRecordBytes(library.IndexOfGuid(it.key()), bytes)) << it.key().toStdString();
            EXPECT_TRUE(it.value().contains(hashOf(bytes))) << it.key().toStdString();
        }
        for (int i = 0; i < library.ResourceCount(); ++i) {
            TDVLResourceHeader header;
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            ASSERT_TRUE(library.GetResourceHeader(i, header) && library.ReadResource(header.name, out));
            // Each resource must yield exactly as many bytes as its header states.
            EXPECT_EQ(out.data().size(), header.size);
        }
        for (auto it = report.resources.cbegin(); it != report.resources.cend(); ++it) {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            ASSERT_TRUE(library.ReadResource(it.key(), out)) << it.key().toStdString();
            EXPECT_TRUE(it.value().contains(hashOf(out.data()))) << it.key().toStdString();
        }
        // Counts the reported records checked over all kills, for the final check that the test
        // actually compared records.
        m_recordsChecked += report.records.size();
    }

    qint64 m_recordsChecked = 0;
};

TEST_F(DVLCrashTest, KilledWriterLeavesEveryReportedRecordIntact)
{
    constexpr int Kills = 200;
    constexpr int KillsPerLibrary = 10; // each library grows from 128 entries a few times
    // The fixed seed makes the sleeps, and so the kill times, repeat from run to run.
    QRandomGenerator random(4711);
    Report report;
    QString file;
    int inGrowth = 0, inCompaction = 0, grown = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // Every ten kills start a new file and a new report. Within a library, each writer run
        // continues the file the previous one left.
        if (kill % KillsPerLibrary == 0) {
            file = path(QStringLiteral("crash%1.dvl").arg(kill / KillsPerLibrary));
            report = {};
        }
        QProcess writer;
        writer.start(QStringLiteral(DVL_WRITER_PATH),
                     {QStringLiteral("write"), file, QString::number(kill), QStringLiteral("400")});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QString pending;
        // Output can stop in the middle of a line, so only whole lines are applied and the rest
        // waits in pending.
        const auto take = [&] {
            pending += QString::fromUtf8(writer.readAllStandardOutput());
            qsizetype end;
            while ((end = pending.indexOf(u'\n')) >= 0) {
                report.apply(pending.left(end));
                pending.remove(0, end + 1);
            }
        };
        report.seen.clear();
        // Killing only after "ready" means the writer has got as far as reporting ready.
        while (!report.seen.contains(QStringLiteral("ready")) && writer.waitForReadyRead(10000))
            take();
        ASSERT_TRUE(report.seen.contains(QStringLiteral("ready")));
        // Every fourth kill waits for a whole-file rewrite to begin, so that
        // growth and compaction are interrupted often, not only by chance.
        if (kill % 4 == 3) {
            // Kills with remainder 3 mod 8 (3, 11, ...) wait for growing, those with 7 (7, 15,
            // ...) for compacting. Each waits at most 3 s and then up to 20 ms more.
            const QString phase = kill % 8 == 3 ? QStringLiteral("growing") : QStringLiteral("compacting");
            QElapsedTimer waited;
            waited.start();
            while (!report.seen.contains(phase) && waited.elapsed() < 3000 && writer.waitForReadyRead(100))
                take();
            QThread::usleep(random.bounded(20000));
        } else {
            QThread::usleep(random.bounded(60000));
        }
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        // A writer that ended on its own interrupted nothing, so the kill must be what stopped it.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer stopped by itself: "
                                                            << writer.readAllStandardError().toStdString();
        // Applies what the writer printed before it died, so the report matches the file on disk.
        take();
        if (report.lastLine == QLatin1String("growing"))
            ++inGrowth;
        if (report.lastLine == QLatin1String("compacting"))
            ++inCompaction;
        verify(file, report, kill);
        // An ASSERT failure inside verify only leaves verify, so the loop checks for it and stops
        // here.
        if (HasFatalFailure())
            return;
        TDVL library;
        library.FileName = file;
        library.ReadOnly = true;
        // A capacity above the initial 128 entries shows that this library's table has grown.
        if (library.Open(false) == lsOK && library.Capacity() > 128)
            ++grown;
    }
    std::cout << "kills: " << Kills << ", during table growth: " << inGrowth << ", during compaction: " << inCompaction
              << ", libraries that grew: " << grown << ", reported records checked: " << m_recordsChecked << '\n';
    EXPECT_GT(inGrowth, 0);
    EXPECT_GT(inCompaction, 0);
    // More reported records must be checked than there were kills.
    EXPECT_GT(m_recordsChecked, Kills);
}

} // namespace
