// A process that moves records between two libraries and copies records
// into a third, killed at any moment (SIGKILL): every library still opens,
// every record in them reads, no record of the two is lost, and every record
// reported copied is in the third.

#include "LibraryTestSupport.h"

#include "library/DVLReaders.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <iostream>

using namespace dv;
using namespace dvtest;

namespace {

// Completed steps reported so far: moves and copies.
int stepsIn(const QByteArray& output)
{
    return int(output.count("\nmoved ") + output.count("\ncopied "));
}

class TransferCrashTest : public LibraryFixture {
protected:
    // The GUIDs of a library whose every record reads.
    QSet<QString> readable(const QString& file)
    {
        QSet<QString> guids;
        EXPECT_EQ(CheckLibraryFile(file), lsOK);
        TDVL library;
        library.FileName = file;
        EXPECT_EQ(library.Open(false), lsOK); // for writing too: the dead writer's lock is gone
        for (int i = 0; i < library.RecordCount(); ++i) {
            TXQDataHeader header;
            auto root = NewRootNode();
            EXPECT_TRUE(library.ReadRecord(i, header, *root)) << file.toStdString() << " record " << i;
            guids.insert(header.guid);
        }
        return guids;
    }
};

TEST_F(TransferCrashTest, KilledTransferLosesNoRecord)
{
    constexpr int Kills = 120;
    const QString a = path(QStringLiteral("a.dvl"));
    const QString b = path(QStringLiteral("b.dvl"));
    const QString c = path(QStringLiteral("c.dvl"));
    QSet<QString> all;
    for (const QString& file : {a, b, c}) {
        TDVL library;
        library.FileName = file;
        ASSERT_EQ(library.Open(true), lsOK);
        for (int i = 0; file != c && i < 40; ++i) {
            const QByteArray record = recordOfSize(3000 + 2500 * (i % 5), QString::number(i));
            all.insert(guidOf(record));
            ASSERT_TRUE(library.AddRecordBytes(record));
        }
    }
    QRandomGenerator random(1234);
    QSet<QString> copied;
    int moves = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        QProcess writer;
        writer.start(QStringLiteral(DVL_WRITER_PATH), {QStringLiteral("transfer"), a, b, c, QString::number(kill)});
        ASSERT_TRUE(writer.waitForStarted(10000));
        // The kill falls after a random number of completed steps, then a
        // random moment into the next: between steps and inside one alike,
        // however slowly the writer runs on this machine.
        const int wanted = random.bounded(3);
        QByteArray output;
        while ((!output.contains("ready\n") || stepsIn(output) < wanted) && writer.waitForReadyRead(10000))
            output += writer.readAllStandardOutput();
        ASSERT_TRUE(output.contains("ready\n"));
        ASSERT_GE(stepsIn(output), wanted) << "the writer stopped making progress";
        QThread::usleep(random.bounded(20000));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
        output += writer.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("copied "))
                copied.insert(QString::fromLatin1(line.mid(7)));
            if (line.startsWith("moved "))
                ++moves;
        }

        const QSet<QString> inA = readable(a);
        const QSet<QString> inB = readable(b);
        const QSet<QString> inC = readable(c);
        EXPECT_EQ(inA + inB, all);
        EXPECT_TRUE(inC.contains(copied));
        EXPECT_TRUE(all.contains(inC));
        if (HasFailure())
            return;
    }
    std::cout << "kills: " << Kills << ", moves reported: " << moves << ", records copied: " << copied.size() << '\n';
}

} // namespace
