// A second process for the library tests.
//
//   dvl_test_writer hold LIB
//       opens LIB for writing, prints "ready" and keeps it open until its
//       standard input ends.
//   dvl_test_writer write LIB SEED [PAUSE]
//       opens LIB (creating it), prints "ready", then changes it without end,
//       resting PAUSE microseconds between steps
//       (records and resources added, replaced and deleted, compaction) and
//       reports each step on standard output, so that whoever kills it knows
//       what must be in the library:
//         added GUID HASH       the record is stored
//         replacing GUID HASH   the record may now hold either version
//         deleting GUID         the record may be gone
//         replacing-resource NAME HASH  the resource may now hold either version
//         resource NAME HASH    the resource is stored
//         deleting-resource NAME
//         growing / compacting  a whole-file rewrite begins (for statistics)
//   dvl_test_writer transfer A B C SEED
//       moves records one at a time between the libraries A and B, in either
//       direction, and copies records of A or B into C, without end; reports
//         ready                 before the first step
//         moved GUID            the move is complete
//         copied GUID           C holds the record

#include "TestRecords.h"

#include "library/DVLrw.h"
#include "library/RecordTransfer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

using namespace dv;

namespace {

void report(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString hashOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

int hold(TDVL& library)
{
    if (library.Open(false) != lsOK)
        return 1;
    report(QStringLiteral("ready"));
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

int write(TDVL& library, quint32 seed, unsigned long pause)
{
    if (library.Open(true) != lsOK)
        return 1;
    QRandomGenerator random(seed);
    QStringList guids;
    for (int i = 0; i < library.RecordCount(); ++i)
        guids.append(library.RecordGuid(i));
    int resources = 0;
    report(QStringLiteral("ready"));
    for (int step = 0;; ++step) {
        QThread::usleep(pause);
        const int choice = random.bounded(100);
        const int size = 2224 + 2 * random.bounded(10000);
        const char16_t fill = char16_t(u'a' + random.bounded(26));
        if (choice < 60 || guids.isEmpty()) {
            const QByteArray record = dvtest::recordOfSize(size, QString::number(step), NewGuidText(), fill);
            const QString guid = dvtest::guidOf(record);
            if (library.RecordCount() + library.ResourceCount() == library.Capacity())
                report(QStringLiteral("growing"));
            if (!library.AddRecordBytes(record))
                return 2;
            guids.append(guid);
            report(QStringLiteral("added %1 %2").arg(guid, hashOf(record)));
        } else if (choice < 70) {
            const QString guid = guids[random.bounded(guids.size())];
            const QByteArray record = dvtest::recordOfSize(size, QStringLiteral("again"), guid, fill);
            report(QStringLiteral("replacing %1 %2").arg(guid, hashOf(record)));
            if (!library.AddRecordBytes(record))
                return 2;
            report(QStringLiteral("added %1 %2").arg(guid, hashOf(record)));
        } else if (choice < 85) {
            const QString guid = guids.takeAt(random.bounded(guids.size()));
            report(QStringLiteral("deleting %1").arg(guid));
            if (!library.DeleteRecordByGuid(guid, true))
                return 2;
        } else if (choice < 92) {
            const QString name = QStringLiteral("pics\\r%1.bin").arg(random.bounded(resources + 1));
            const QByteArray bytes(1 + random.bounded(9000), char('a' + random.bounded(26)));
            report(QStringLiteral("replacing-resource %1 %2").arg(name, hashOf(bytes)));
            if (!library.AddResourceBytes(name, bytes))
                return 2;
            ++resources;
            report(QStringLiteral("resource %1 %2").arg(name, hashOf(bytes)));
        } else if (choice < 95 && library.ResourceCount() > 0) {
            TDVLResourceHeader header;
            library.GetResourceHeader(random.bounded(library.ResourceCount()), header);
            report(QStringLiteral("deleting-resource %1").arg(header.name));
            if (!library.DeleteResource(header.name, true))
                return 2;
        } else if (library.CompactionNeeded()) {
            report(QStringLiteral("compacting"));
            if (!library.Compact())
                return 2;
        }
    }
}

} // namespace

int transfer(const QStringList& libraries, quint32 seed)
{
    QRandomGenerator random(seed);
    report(QStringLiteral("ready"));
    for (;;) {
        const int from = random.bounded(2);
        TDVL source;
        source.FileName = libraries[from];
        source.ReadOnly = true;
        if (source.Open(false) != lsOK)
            return 1;
        const int count = source.RecordCount();
        if (count == 0)
            continue;
        const int index = random.bounded(count);
        const QString guid = source.RecordGuid(index);
        source.Close();
        if (random.bounded(4) == 0) {
            if (CopyRecords(libraries[from], {index}, libraries[2]).copied == 1)
                report(QStringLiteral("copied ") + guid);
        } else {
            const TRecordTransferResult moved = MoveRecords(libraries[from], {index}, libraries[1 - from]);
            if (moved.copied == 1 && moved.deleted == 1)
                report(QStringLiteral("moved ") + guid);
        }
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 64;
    TDVL library;
    library.FileName = args[2];
    if (args[1] == QLatin1String("hold"))
        return hold(library);
    if (args[1] == QLatin1String("transfer") && args.size() >= 6)
        return transfer(args.mid(2, 3), args[5].toUInt());
    if (args[1] == QLatin1String("write") && args.size() >= 4)
        return write(library, args[3].toUInt(), args.value(4).toULong());
    return 64;
}
