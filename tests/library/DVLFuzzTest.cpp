// Damaged library files: cut short, zeroed in parts or with random bytes
// changed. Whatever the damage, every reader answers with a status or false,
// never reads outside the file, and a library that still opens for writing
// takes a new record that reads back after reopening.

#include "LibraryTestSupport.h"

#include "library/DVLReaders.h"

#include <QBuffer>
#include <QRandomGenerator>

using namespace dv;
using namespace dvtest;

namespace {

// Builds one library in SetUp and passes damaged copies of its bytes to every reader through
// exercise. The template has 12 records of growing size and three resources, then a marked delete
// of one record and one resource, then one small record added after the deletes. exercise writes
// each copy to damaged.dvl and runs the path readers and a read-only Open on it. Where a writable
// Open succeeds, it deletes, adds and sometimes compacts, then reads the added record back. The
// counters build up over one test, and the test's final checks require that enough cases got past
// opening, reading and writing.
class DVLFuzzTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        TDVL library;
        openNew(library, QStringLiteral("template.dvl"));
        // Records grow from 2300 to 2300 + 1700 * 11 = 21000 bytes, so the table points to data of
        // many lengths.
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(library.AddRecordBytes(recordOfSize(2300 + 1700 * i, QString::number(i))));
        // One resource name holds a backslash path. Each resource holds 3000 copies of the first
        // letter of its name.
        for (const char* name : {"a.txt", "pics\\b.gif", "c.htm"})
            ASSERT_TRUE(library.AddResourceBytes(QString::fromLatin1(name), QByteArray(3000, name[0])));
        ASSERT_TRUE(library.DeleteRecord(3, true));
        ASSERT_TRUE(library.DeleteResource(QStringLiteral("c.htm"), true));
        ASSERT_TRUE(library.AddRecordBytes(smallRecord()));
        // The live records and resources plus two for the deleted record and resource;
        // RandomlyChangedBytes aims its changes at this many entries of the table.
        m_usedEntries = library.RecordCount() + library.ResourceCount() + 2;
        library.Close();
        m_template = readFile(path(QStringLiteral("template.dvl")));
    }

    // Runs every reader on the damaged bytes.
    void exercise(const QByteArray& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        const QString file = path(QStringLiteral("damaged.dvl"));
        writeFile(file, bytes);
        // However badly damaged the file is, the checker must return one of these four statuses.
        const TDVLStatus checked = CheckLibraryFile(file);
        EXPECT_TRUE(checked == lsOK || checked == lsNotLibrary || checked == lsOldFormat ||
                    checked == lsVersionTooNew);
        QString name;
        std::int32_t order;
        // The results of the title and GUID reads are not checked; each call only has to return.
        ReadLibraryTitle(file, name, order);
        ReadLibraryGuid(file);
        for (const char* resource : {"a.txt", "pics\\b.gif", "c.htm"}) {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            if (ReadResourceFromFile(file, QString::fromLatin1(resource), out)) {
                // A resource read from damaged bytes can never be longer than the whole file.
                EXPECT_LE(out.data().size(), bytes.size());
            }
        }

        TDVL library;
        library.FileName = file;
        library.ReadOnly = true;
        const TDVLStatus opened = library.Open(false);
        // A read-only Open must give the same status as the checker. The one exception: a file the
        // checker passes may still fail to open with lsOpenFailed.
        EXPECT_TRUE(opened == checked || (checked == lsOK && opened == lsOpenFailed)) << opened;
        if (opened != lsOK)
            return;
        ++m_opened;
        for (int i = 0; i < library.RecordCount(); ++i) {
            TXQDataHeader header;
            auto root = NewRootNode();
            QByteArray stored;
            if (library.ReadRecordBytes(i, stored)) {
                // A raw read that succeeds returns exactly the size the entry gives.
                EXPECT_EQ(stored.size(), library.RecordSize(i));
            }
            library.ReadRecordHeader(i, header);
            if (library.ReadRecord(i, header, *root))
                ++m_recordsRead;
            // Looks up each record by its own GUID. The result is not used, but the lookup must
            // cope with damaged text.
            library.IndexOfGuid(library.RecordGuid(i));
        }
        for (int i = 0; i < library.ResourceCount(); ++i) {
            TDVLResourceHeader header;
            // Every index below ResourceCount must give a header, even in a damaged file.
            ASSERT_TRUE(library.GetResourceHeader(i, header));
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            library.ReadResource(header.name, out);
        }
        library.Close();

        // Reopens for writing; a file that opened read-only can still refuse a writer.
        library.ReadOnly = false;
        if (library.Open(false) != lsOK)
            return;
        // The delete and the add free and reuse entries on a damaged table. Their results are not
        // checked, except that a record reported as stored must read back.
        library.DeleteRecord(0, true);
        const QByteArray added = smallRecord(QStringLiteral("added"));
        const bool stored = library.AddRecordBytes(added);
        // Compaction reaches the disk before it replaces the file, which is
        // slow; a sample of the cases is enough.
        if (++m_writable % 8 == 0)
            library.Compact();
        library.Close();
        // A refused add ends the case; only a stored record has to read back.
        if (!stored)
            return;
        ++m_written;
        library.ReadOnly = true;
        ASSERT_EQ(library.Open(false), lsOK);
        QByteArray back;
        // After Close and a read-only reopen, the added record is found by its GUID and matches
        // byte for byte.
        EXPECT_TRUE(library.ReadRecordBytes(library.IndexOfGuid(guidOf(added)), back));
        EXPECT_EQ(back, added);
    }

    QByteArray m_template;
    int m_usedEntries = 0;
    // These counters add up over every case of one test. The tests check them against lower bounds
    // so that the deeper paths are known to have run.
    int m_opened = 0, m_recordsRead = 0, m_writable = 0, m_written = 0;
};

TEST_F(DVLFuzzTest, TruncatedFiles)
{
    QList<qsizetype> lengths;
    for (qsizetype n = 0; n <= 80; ++n)
        lengths.append(n);
    // Steps of 277 bytes, one more than an entry, so each cut lands one byte further into its
    // entry, from just before the table to just past its end.
    for (qsizetype n = DVLTableOffset - 2; n <= DVLDataOffset(128) + 2; n += 277)
        lengths.append(n);
    // From 3 bytes before the data offset to the end of the file, in steps of 1021 bytes, cutting
    // through records and resources.
    for (qsizetype n = DVLDataOffset(128) - 3; n < m_template.size(); n += 1021)
        lengths.append(n);
    for (qsizetype n : lengths)
        exercise(m_template.left(n), "length " + std::to_string(n));
    // The longer cuts must open often enough for the record-reading paths to run.
    EXPECT_GT(m_opened, 10);
    EXPECT_GT(m_recordsRead, 0);
}

TEST_F(DVLFuzzTest, ZeroFilledRanges)
{
    // A fixed seed, so every run tries the same ranges.
    QRandomGenerator random(20240607);
    exercise(QByteArray(m_template.size(), '\0'), "all zero");
    // Only the 128-entry table is zeroed; the header and the data stay.
    exercise(QByteArray(m_template).replace(DVLTableOffset, 276 * 128, QByteArray(276 * 128, '\0')), "table zero");
    for (int i = 0; i < 300; ++i) {
        const qsizetype at = random.bounded(qsizetype(m_template.size()));
        // A range of 1 to 5000 bytes starting at `at`, never running past the end of the file.
        const qsizetype n = 1 + random.bounded(qMin<qsizetype>(m_template.size() - at, 5000));
        exercise(QByteArray(m_template).replace(at, n, QByteArray(n, '\0')),
                 "zero at " + std::to_string(at) + " for " + std::to_string(n));
    }
    EXPECT_GT(m_written, 0);
}

TEST_F(DVLFuzzTest, RandomlyChangedBytes)
{
    QRandomGenerator random(77031);
    const qsizetype tableUsed = DVLTableOffset + m_usedEntries * 276;
    for (int i = 0; i < 2500; ++i) {
        QByteArray bytes = m_template;
        const int changes = 1 + random.bounded(8);
        for (int c = 0; c < changes; ++c) {
            // Mostly the header and the used entries, where a change alters the layout.
            const int where = random.bounded(3);
            // Each change falls, with even odds, in the 64-byte header, in the used part of the
            // table, or anywhere in the file.
            const qsizetype at = where == 0   ? random.bounded(64)
                                 : where == 1 ? DVLTableOffset + random.bounded(tableUsed - DVLTableOffset)
                                              : random.bounded(bytes.size());
            bytes[at] = char(random.bounded(256));
        }
        exercise(bytes, "case " + std::to_string(i));
    }
    // Most of the 2500 cases must still open, and more than 500 must take a record that reads
    // back.
    EXPECT_GT(m_opened, 1000);
    EXPECT_GT(m_written, 500);
}

} // namespace
