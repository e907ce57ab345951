// Records in a library: block allocation and reuse, replacement, table
// growth, compaction, order and header rewriting.

#include "LibraryTestSupport.h"

#include "library/DVLReaders.h"

#include <QBuffer>
#include <QFileInfo>

using namespace dv;
using namespace dvtest;

namespace {

// Tests records in an open library: how their bytes are placed in 4096-byte blocks, how freed
// entries are reused, how the entry table doubles, and how compaction and reordering rewrite the
// file. It also tests how records are found by GUID. Most tests add records with AddRecordBytes
// and close the library, then read the raw file with storedEntry, storedCapacity and
// storedCompactFlag. These check slot flags, block counts and byte offsets counted from
// DVLDataOffset. expectRecords then checks the list order through the API, often after a reopen.
// tempFiles shows whether a rewrite left *.tmp files in the folder.
class DVLRecordTest : public LibraryFixture {
protected:
    // Every record reads back as the bytes in `expected`, in order.
    void expectRecords(TDVL& library, const QList<QByteArray>& expected)
    {
        // The count is checked first, so a list that is too short or too long fails before any
        // index is read.
        ASSERT_EQ(library.RecordCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QByteArray bytes;
            ASSERT_TRUE(library.ReadRecordBytes(i, bytes)) << i;
            EXPECT_EQ(bytes, expected[i]) << "record " << i;
        }
    }
    QStringList tempFiles() const
    {
        // Lists the *.tmp files in the test folder; a rewrite that replaces the library must leave
        // none behind.
        return QDir(m_dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    }
};

TEST_F(DVLRecordTest, RecordsReadBackWithHeaderTreeAndEntryFacts)
{
    TDVL library;
    openNew(library);
    TXQDataHeader header;
    NewRecordHeader(header, lgSimplified);
    newguid(header);
    header.name = QString(100, u'题'); // the entry keeps 87 characters, the record 63
    header.red = QStringLiteral("许银川");
    auto root = NewRootNode();
    auto move = NewMoveNode();
    move->from = {7, 7};
    move->to = {4, 7};
    move->comment = QStringLiteral("炮二平五");
    AppendChild(*root, std::move(move));
    // AddRecord encodes the header and the tree itself, while AddRecordBytes takes bytes already
    // encoded.
    ASSERT_TRUE(library.AddRecord(header, *root));

    library.Close();
    // Reopens read-only, so the checks that follow come from the file and not from state held in
    // memory.
    library.ReadOnly = true;
    ASSERT_EQ(library.Open(false), lsOK);
    ASSERT_EQ(library.RecordCount(), 1);
    EXPECT_EQ(library.RecordGuid(0), header.guid);
    // The title in the listing is the first 63 characters of the name.
    EXPECT_EQ(library.RecordTitle(0), header.name.left(63));
    TXQDataHeader onlyHeader;
    // ReadRecordHeader gives the header without reading the move tree.
    ASSERT_TRUE(library.ReadRecordHeader(0, onlyHeader));
    EXPECT_EQ(onlyHeader.red, header.red);
    TXQDataHeader read;
    auto readRoot = NewRootNode();
    ASSERT_TRUE(library.ReadRecord(0, read, *readRoot));
    EXPECT_EQ(read.guid, header.guid);
    ASSERT_EQ(readRoot->child.size(), 1u);
    EXPECT_EQ(readRoot->child[0]->comment, QStringLiteral("炮二平五"));
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    stream.write("xy");
    ASSERT_TRUE(library.ReadRecordStream(0, stream));
    // ReadRecordStream appends the stored bytes after what the stream already holds, so the size
    // is 2 + RecordSize.
    EXPECT_EQ(stream.data().size(), 2 + library.RecordSize(0));

    QByteArray bytes;
    // With one record, both -1 and 1 are out of range, and every form of read refuses them.
    for (int bad : {-1, 1})
        EXPECT_FALSE(library.ReadRecordBytes(bad, bytes) || library.ReadRecordHeader(bad, read) ||
                     library.ReadRecord(bad, read, *readRoot));
}

TEST_F(DVLRecordTest, AddRefusesWhatIsNotARecord)
{
    TDVL library;
    openNew(library);
    QByteArray wrongMagic = smallRecord();
    wrongMagic[0] = 'd';
    // Three inputs are refused: an empty array, a short text that is no record, and a small record
    // with a wrong first byte.
    for (const QByteArray& bad : {QByteArray(), QByteArray("Dorvanta Record"), wrongMagic})
        EXPECT_FALSE(library.AddRecordBytes(bad));
    EXPECT_EQ(library.RecordCount(), 0);
    library.Close();
    // Nothing was written, so the file keeps the size of a new library.
    EXPECT_EQ(readFile(path()).size(), 101952);
}

TEST_F(DVLRecordTest, DataTakesWholeBlocksAndNewBlocksArePaddedWithZeros)
{
    TDVL library;
    openNew(library);
    const QByteArray exact = recordOfSize(4096);
    const QByteArray over = recordOfSize(4098);
    // recordOfSize returns exactly the number of bytes asked for.
    ASSERT_EQ(exact.size(), 4096);
    ASSERT_TRUE(library.AddRecordBytes(exact));
    ASSERT_TRUE(library.AddRecordBytes(over));
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("one"), QByteArray(4097, 'r')));
    library.Close();

    const QByteArray file = readFile(path());
    const qint64 data = DVLDataOffset(128);
    // 4096 bytes fill exactly one block. 4098 bytes need two, and so does the 4097-byte resource,
    // which makes five blocks in all.
    EXPECT_EQ(storedEntry(file, 0).blocks, 1);
    EXPECT_EQ(storedEntry(file, 1).blocks, 2);
    EXPECT_EQ(storedEntry(file, 2).blocks, 2);
    EXPECT_EQ(storedEntry(file, 2).size, 4097);
    EXPECT_EQ(file.size(), data + 5 * 4096);
    EXPECT_EQ(file.mid(data, 4096), exact);
    EXPECT_EQ(file.mid(data + 4096, 4098), over);
    // The 4098-byte record leaves 8192 - 4098 = 4094 bytes of its second block, and all of them
    // are zero.
    EXPECT_EQ(file.mid(data + 4096 + 4098, 4094), QByteArray(4094, '\0'));
    // The resource starts at block 3; its 4097 bytes leave 4095 zero bytes in its second block.
    EXPECT_EQ(file.mid(data + 3 * 4096 + 4097, 4095), QByteArray(4095, '\0'));
    // Record entries and resource entries store different flags: 7 for a record in use, 3 for this
    // resource.
    EXPECT_EQ(storedEntry(file, 0).flags, 7);
    EXPECT_EQ(storedEntry(file, 2).flags, 3);
}

TEST_F(DVLRecordTest, FreedEntriesAreReusedBestFitAndKeepTheirBlocks)
{
    TDVL library;
    openNew(library);
    // Entries of 3, 4 and 3 blocks, then one record after them.
    QList<QByteArray> first;
    // These sizes take 3, 4, 3 and 1 blocks (12288, 16384, 12188 and 4000 bytes) and fill slots 0
    // to 3.
    for (int size : {3 * 4096, 4 * 4096, 3 * 4096 - 100, 4000}) {
        first.append(recordOfSize(size));
        ASSERT_TRUE(library.AddRecordBytes(first.back()));
    }
    ASSERT_TRUE(library.DeleteRecord(1, true)); // 4 blocks free in slot 1
    ASSERT_TRUE(library.DeleteRecord(0, true)); // 3 blocks free in slot 0
    // After the first two deletes, list index 0 names the record in slot 2.
    ASSERT_TRUE(library.DeleteRecord(0, true)); // 3 blocks free in slot 2
    // The length is taken before the adds, to show that only the new entry gets new blocks.
    const qint64 lengthBefore = readFile(path()).size();

    const QByteArray two = recordOfSize(2 * 4096);      // fewest blocks that suffice: slot 0, first of the 3s
    const QByteArray three = recordOfSize(3 * 4096);    // an exact fit: slot 2
    const QByteArray four = recordOfSize(4 * 4096 - 2); // slot 1
    const QByteArray five = recordOfSize(4 * 4096 + 2); // nothing fits: a new entry
    // A reused entry keeps its block count, so the 8192-byte record holds all 3 blocks of slot 0.
    // That leaves slot 2 as the only exact fit for the next record.
    for (const QByteArray& r : {two, three, four, five})
        ASSERT_TRUE(library.AddRecordBytes(r));
    library.Close();

    const QByteArray file = readFile(path());
    const qint64 data = DVLDataOffset(128);
    struct Expect {
        int slot, blocks;
        qint64 offset;
        QByteArray record;
    } expected[] = {
        {0, 3, data, two},
        {1, 4, data + 3 * 4096, four},
        {2, 3, data + 7 * 4096, three},
        {4, 5, data + 11 * 4096, five},
    };
    // Slot 4 is new; it starts after the 3 + 4 + 3 + 1 = 11 blocks of the first four entries.
    for (const Expect& e : expected) {
        EXPECT_EQ(storedEntry(file, e.slot).blocks, e.blocks) << e.slot;
        EXPECT_EQ(storedEntry(file, e.slot).size, e.record.size()) << e.slot;
        EXPECT_EQ(storedEntry(file, e.slot).flags, 7) << e.slot;
        EXPECT_EQ(file.mid(e.offset, e.record.size()), e.record) << e.slot;
    }
    // Only the five blocks of slot 4 were added to the file.
    EXPECT_EQ(file.size(), lengthBefore + 5 * 4096);

    ASSERT_EQ(library.Open(false), lsOK);
    // The list shows the surviving record first, then the additions in the order they were made,
    // whichever slots they took.
    expectRecords(library, {first[3], two, three, four, five});
}


TEST_F(DVLRecordTest, RecordsReadManyAtOnceAreWhatEachReadsAlone)
{
    TDVL library;
    openNew(library);
    // Stored a, big, c; listed a, c, big: a and c lie far apart for their size.
    const QByteArray a = recordOfSize(3000), big = recordOfSize(300000), c = recordOfSize(2900);
    for (const QByteArray& r : {a, big, c})
        ASSERT_TRUE(library.AddRecordBytes(r));
    // Moves c up by one, so a and c are neighbours in the list while big lies between them on
    // disk.
    ASSERT_TRUE(library.MoveRecords({2}, -1));
    expectRecords(library, {a, c, big});

    const struct {
        int first, count;
    } ranges[] = {{0, 2}, {0, 3}, {1, 2}, {2, 3}, {-1, 2}, {0, 0}};
    QByteArray bytes; // one buffer for every range, as the indexer keeps it
    std::vector<QByteArrayView> dvr;
    std::vector<char> ok;
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range.first) + ", " + std::to_string(range.count));
        // ReadRecordsBytes fills dvr with views into `bytes` and ok with one flag per record, in
        // the order of the range.
        library.ReadRecordsBytes(range.first, range.count, bytes, dvr, ok);
        ASSERT_EQ(dvr.size(), size_t(range.count));
        ASSERT_EQ(ok.size(), size_t(range.count));
        for (int i = 0; i < range.count; ++i) {
            QByteArray alone;
            const bool read = library.ReadRecordBytes(range.first + i, alone);
            // Each flag must match a lone read, and each view must equal the bytes that lone read
            // gives, failures included.
            EXPECT_EQ(ok[size_t(i)] != 0, read) << i;
            EXPECT_EQ(dvr[size_t(i)].toByteArray(), alone) << i;
        }
    }
}

TEST_F(DVLRecordTest, ReAddingAGuidReplacesTheRecordAndMarksForCompaction)
{
    TDVL library;
    openNew(library);
    const QString guid = NewGuidText();
    const QByteArray a = smallRecord(QStringLiteral("a"));
    const QByteArray first = smallRecord(QStringLiteral("first"), guid);
    // The same GUID as `first`, but 9000 bytes long.
    const QByteArray second = recordOfSize(9000, QStringLiteral("second"), guid);
    for (const QByteArray& r : {first, a})
        ASSERT_TRUE(library.AddRecordBytes(r));
    // Adding records with new GUIDs marks nothing for compaction.
    EXPECT_FALSE(library.CompactionNeeded());
    ASSERT_TRUE(library.AddRecordBytes(second));
    EXPECT_TRUE(library.CompactionNeeded());
    // The replacement goes to the end of the list, after a, not into the place `first` had.
    expectRecords(library, {a, second});
    EXPECT_EQ(library.IndexOfGuid(guid), 1);
    library.Close();
    const QByteArray file = readFile(path());
    // The mark is stored in the file, so a later open sees it.
    EXPECT_EQ(storedCompactFlag(file), 1);
    EXPECT_EQ(storedEntry(file, 0).flags, 5); // a record no longer in use, its block kept
    EXPECT_EQ(storedEntry(file, 0).blocks, 1);
}

TEST_F(DVLRecordTest, CompactRewritesOnlyAMarkedLibraryRecordsFirst)
{
    TDVL library;
    openNew(library);
    QList<QByteArray> records;
    for (int i = 0; i < 6; ++i)
        records.append(recordOfSize(2300 + 1500 * i, QStringLiteral("r%1").arg(i)));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(library.AddRecordBytes(records[i]));
    // The resources are added between records, so records and resources alternate in slot order.
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("b.txt"), "bee"));
    ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("a.txt"), QByteArray(5000, 'a')));
    for (int i = 3; i < 6; ++i)
        ASSERT_TRUE(library.AddRecordBytes(records[i]));
    // Moves r5 up by five, to the front: r5 r0 r1 r2 r3 r4.
    ASSERT_TRUE(library.MoveRecords({5}, -5));

    // Not marked: the file stays byte for byte.
    const QByteArray unmarked = readFile(path());
    ASSERT_TRUE(library.Compact());
    EXPECT_EQ(readFile(path()), unmarked);

    // List index 2 is r1. The resource is found by its name whatever the letter case.
    ASSERT_TRUE(library.DeleteRecord(2, true));
    ASSERT_TRUE(library.DeleteResource(QStringLiteral("B.TXT"), true));
    const QString guid = library.GetLibraryGuid();
    ASSERT_TRUE(library.Compact());
    EXPECT_FALSE(library.CompactionNeeded());
    // Compaction keeps the GUID that the deletes left.
    EXPECT_EQ(library.GetLibraryGuid(), guid);
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(u' ').toStdString();
    // r1 and b.txt are gone, and the rest keep their list order.
    const QList<QByteArray> kept{records[5], records[0], records[2], records[3], records[4]};
    expectRecords(library, kept);
    QBuffer resource;
    resource.open(QIODevice::WriteOnly);
    ASSERT_TRUE(library.ReadResource(QStringLiteral("a.txt"), resource));
    EXPECT_EQ(resource.data(), QByteArray(5000, 'a'));
    library.Close();

    const QByteArray file = readFile(path());
    EXPECT_EQ(storedCompactFlag(file), 0);
    EXPECT_EQ(storedCapacity(file), 128);
    qint64 blocks = 0;
    // After compaction the five records take slots 0 to 4 in list order, the remaining resource
    // takes slot 5, and slot 6 is unused.
    for (int slot = 0; slot < 6; ++slot) {
        const StoredEntry e = storedEntry(file, slot);
        EXPECT_EQ(e.flags, slot < 5 ? 7 : 3) << slot;
        // Each entry holds exactly the blocks its size needs, rounded up: 2300 bytes take 1 block.
        EXPECT_EQ(e.blocks, (e.size + 4095) / 4096) << slot;
        if (slot < 5) {
            EXPECT_EQ(e.size, kept[slot].size());
        }
        blocks += e.blocks;
    }
    EXPECT_EQ(storedEntry(file, 6).flags, 0);
    // The file ends with the last block, so no freed space is left.
    EXPECT_EQ(file.size(), DVLDataOffset(128) + blocks * 4096);
}

TEST_F(DVLRecordTest, TheEntryAfterAFullTableDoublesItAndMovesTheData)
{
    TDVL library;
    openNew(library);
    library.SetNameListMode(true);
    QList<QByteArray> records;
    for (int i = 0; i < 128; ++i) {
        // 128 records of 2300 to 2554 bytes, one block each, fill the initial table.
        records.append(recordOfSize(2300 + 2 * i, QStringLiteral("r%1").arg(i)));
        ASSERT_TRUE(library.AddRecordBytes(records.back()));
    }
    ASSERT_EQ(library.Capacity(), 128);
    const QByteArray full = readFile(path());
    records.append(smallRecord(QStringLiteral("129")));
    // The 129th record finds no free slot, so the table doubles its capacity to 256.
    ASSERT_TRUE(library.AddRecordBytes(records.back()));
    EXPECT_EQ(library.Capacity(), 256);
    EXPECT_TRUE(tempFiles().isEmpty());
    expectRecords(library, records);
    // Lookups work on the grown table, with the new record at index 128.
    EXPECT_TRUE(library.HasRecord(guidOf(records[3])));
    EXPECT_EQ(library.IndexOfGuid(guidOf(records[128])), 128);
    library.Close();

    const QByteArray grown = readFile(path());
    const qint64 shift = 128 * 276;
    EXPECT_EQ(storedCapacity(grown), 256);
    // The first 128 entries are copied unchanged to the same offset.
    EXPECT_EQ(grown.mid(DVLTableOffset, 128 * 276), full.mid(DVLTableOffset, 128 * 276));
    // All data moves down by the size of 128 more entries, 128 * 276 bytes, and its bytes are
    // unchanged.
    EXPECT_EQ(grown.mid(DVLDataOffset(256), full.size() - DVLDataOffset(128)), full.mid(DVLDataOffset(128)));
    // The file grows by that shift plus one block for the new record.
    EXPECT_EQ(grown.size(), full.size() + shift + 4096);
    EXPECT_EQ(storedEntry(grown, 128).flags, 7);
    library.ReadOnly = true;
    ASSERT_EQ(library.Open(false), lsOK);
    expectRecords(library, records);
}

TEST_F(DVLRecordTest, ALinkedLibraryIsRewrittenWhereTheLinkPoints)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("real")));
    TDVL library;
    openNew(library, QStringLiteral("real/lib.dvl"));
    library.Close();
    // link.dvl is a symbolic link to the library in the real folder.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("real/lib.dvl")), path(QStringLiteral("link.dvl"))));
    library.FileName = path(QStringLiteral("link.dvl"));
    ASSERT_EQ(library.Open(false), lsOK);
    const QByteArray kept = smallRecord();
    ASSERT_TRUE(library.AddRecordBytes(kept));
    ASSERT_TRUE(library.AddRecordBytes(smallRecord()));
    ASSERT_TRUE(library.DeleteRecord(1, true));
    // Compact runs after a marked delete, so it replaces the file.
    ASSERT_TRUE(library.Compact());
    library.Close();
    // The link is still a link after the rewrite, so the new file was written at its target.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.dvl"))).isSymLink());
    library.FileName = path(QStringLiteral("real/lib.dvl"));
    ASSERT_EQ(library.Open(false), lsOK);
    expectRecords(library, {kept});
    // Opened by its real path, the library shows the compacted state.
    EXPECT_FALSE(library.CompactionNeeded());
}

TEST_F(DVLRecordTest, MovesKeepTheirOrderAndRefuseToLeaveTheList)
{
    TDVL library;
    openNew(library);
    QList<QByteArray> r;
    for (int i = 0; i < 5; ++i) {
        r.append(smallRecord(QString::number(i)));
        ASSERT_TRUE(library.AddRecordBytes(r.back()));
    }
    const QByteArray before = readFile(path());
    struct Refused {
        QList<int> indexes;
        int offset;
    } refused[] = {{{4}, 1}, {{0}, -1}, {{1}, 0}, {{}, 1}, {{5}, -1}, {{-1}, 1}, {{1, 4}, 1}};
    for (const Refused& c : refused)
        EXPECT_FALSE(library.MoveRecords(c.indexes, c.offset)) << c.offset;
    // A refused move leaves the file unchanged.
    EXPECT_EQ(readFile(path()), before);
    expectRecords(library, r);

    ASSERT_TRUE(library.MoveRecords({1, 2}, 2)); // 0 3 4 1 2
    ASSERT_TRUE(library.MoveRecords({3, 4}, -3)); // 1 2 0 3 4 .. moved in list order
    const QList<QByteArray> moved{r[1], r[2], r[0], r[3], r[4]};
    expectRecords(library, moved);
    library.Close();
    ASSERT_EQ(library.Open(false), lsOK);
    expectRecords(library, moved);
    const QByteArray file = readFile(path());
    // The sequence stored in each slot is that record's list position; slot 0 holds r0, now third,
    // so it stores 2.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(storedEntry(file, slot).sequence, QList<int>({2, 0, 1, 3, 4})[slot]) << slot;

    // Reordering renumbers now and shows in the order at the next open.
    EXPECT_FALSE(library.ReorderRecords({0, 1, 2}));
    // A list of the wrong length (3 of 5) is refused, and so is one that names index 5.
    EXPECT_FALSE(library.ReorderRecords({0, 1, 2, 3, 5}));
    EXPECT_FALSE(library.ReorderRecords({0, 0, 1, 2, 3})); // record 4 left out, record 0 twice
    // Reverses the current list r1 r2 r0 r3 r4, so the next open gives r4 r3 r0 r2 r1; until then
    // the list in memory keeps its order.
    ASSERT_TRUE(library.ReorderRecords({4, 3, 2, 1, 0}));
    expectRecords(library, moved);
    library.Close();
    ASSERT_EQ(library.Open(false), lsOK);
    expectRecords(library, {r[4], r[3], r[0], r[2], r[1]});
}

TEST_F(DVLRecordTest, GuidLookupIgnoresCaseAndFollowsDeletesAndMoves)
{
    // The same checks run in both modes, each on its own file.
    for (const bool nameList : {false, true}) {
        SCOPED_TRACE(nameList ? "name-list mode" : "lookup");
        TDVL library;
        openNew(library, nameList ? QStringLiteral("n.dvl") : QStringLiteral("l.dvl"));
        library.SetNameListMode(nameList);
        QStringList guids;
        for (int i = 0; i < 4; ++i) {
            guids.append(NewGuidText());
            ASSERT_TRUE(library.AddRecordBytes(smallRecord(QString::number(i), guids.back())));
        }
        // GUID lookup ignores letter case.
        EXPECT_EQ(library.IndexOfGuid(guids[2].toLower()), 2);
        EXPECT_TRUE(library.HasRecord(guids[0]));
        EXPECT_EQ(library.IndexOfGuid(NewGuidText()), -1);
        // An empty string finds nothing.
        EXPECT_EQ(library.IndexOfGuid(QString()), -1);
        // Deleting list index 1 without the mark drops guids[1] and shifts guids[3] from index 3
        // to 2.
        ASSERT_TRUE(library.DeleteRecord(1, false));
        EXPECT_FALSE(library.HasRecord(guids[1]));
        EXPECT_EQ(library.IndexOfGuid(guids[3]), 2);
        // Moving it up by two puts it at index 0.
        ASSERT_TRUE(library.MoveRecords({2}, -2));
        EXPECT_EQ(library.IndexOfGuid(guids[3]), 0);
        // Deleting by GUID needs the exact stored text.
        EXPECT_FALSE(library.DeleteRecordByGuid(guids[0].toLower(), false));
        EXPECT_TRUE(library.DeleteRecordByGuid(guids[0], false));
        // A second delete of the same GUID finds nothing.
        EXPECT_FALSE(library.DeleteRecordByGuid(guids[0], false));
        // Four records, less guids[1] and guids[0].
        EXPECT_EQ(library.RecordCount(), 2);
    }
}

TEST_F(DVLRecordTest, UpdateRecordHeaderRewritesHeaderAndEntryInPlace)
{
    TDVL library;
    openNew(library);
    ASSERT_TRUE(library.AddRecordBytes(smallRecord(QStringLiteral("a"))));
    const QByteArray record = recordOfSize(6000, QStringLiteral("old"));
    ASSERT_TRUE(library.AddRecordBytes(record));
    const QString oldGuid = guidOf(record);
    const QString libraryGuid = library.GetLibraryGuid();

    TXQDataHeader header;
    auto root = NewRootNode();
    // The record is read whole, so the header passed back carries all its other fields unchanged.
    ASSERT_TRUE(library.ReadRecord(1, header, *root));
    header.name = QStringLiteral("新标题");
    header.guid = NewGuidText();
    // oldGuid names the record to rewrite, and the header's new GUID takes its place in lookups.
    ASSERT_TRUE(library.UpdateRecordHeader(1, header, oldGuid));
    EXPECT_EQ(library.RecordTitle(1), header.name);
    EXPECT_EQ(library.IndexOfGuid(header.guid), 1);
    EXPECT_EQ(library.IndexOfGuid(oldGuid), -1);
    // Rewriting a header leaves the library GUID unchanged.
    EXPECT_EQ(library.GetLibraryGuid(), libraryGuid);
    // With two records there is no index 2, and oldGuid is no longer stored.
    EXPECT_FALSE(library.UpdateRecordHeader(2, header, oldGuid));

    library.Close();
    ASSERT_EQ(library.Open(false), lsOK);
    TXQDataHeader read;
    auto readRoot = NewRootNode();
    ASSERT_TRUE(library.ReadRecord(1, read, *readRoot));
    EXPECT_EQ(read.name, header.name);
    EXPECT_EQ(read.guid, header.guid);
    EXPECT_EQ(readRoot->comment, root->comment); // the tree is untouched
    // The record keeps its stored size after the header is rewritten.
    EXPECT_EQ(library.RecordSize(1), record.size());
    EXPECT_EQ(library.IndexOfGuid(header.guid), 1);
}

TEST_F(DVLRecordTest, ReplaceRecordPutsTheNewVersionInTheOldOnesPlace)
{
    TDVL library;
    openNew(library);
    QStringList guids;
    for (int i = 0; i < 3; ++i) {
        guids.append(NewGuidText());
        ASSERT_TRUE(library.AddRecordBytes(smallRecord(QString::number(i), guids.back())));
    }
    TXQDataHeader header;
    InitHeader(header);
    header.guid = NewGuidText();
    header.name = QStringLiteral("replacement");
    auto root = NewRootNode();
    // An old GUID that is not in the library is refused.
    EXPECT_FALSE(library.ReplaceRecord(header, *root, NewGuidText()));
    TXQDataHeader noGuid = header;
    noGuid.guid.clear();
    // A replacement header without a GUID is refused, and the record count stays at 3.
    EXPECT_FALSE(library.ReplaceRecord(noGuid, *root, guids[1]));
    EXPECT_EQ(library.RecordCount(), 3);

    ASSERT_TRUE(library.ReplaceRecord(header, *root, guids[1]));
    EXPECT_EQ(library.RecordCount(), 3);
    // The replacement takes index 1, where guids[1] was.
    EXPECT_EQ(library.IndexOfGuid(header.guid), 1);
    EXPECT_EQ(library.IndexOfGuid(guids[1]), -1);
    // Unlike adding a GUID a second time, replacing leaves nothing marked for compaction.
    EXPECT_FALSE(library.CompactionNeeded());
    library.Close();
    ASSERT_EQ(library.Open(false), lsOK);
    EXPECT_EQ(library.RecordTitle(1), QStringLiteral("replacement"));
    // After reopening, the neighbouring records keep their places and GUIDs.
    EXPECT_EQ(library.RecordGuid(0), guids[0]);
    EXPECT_EQ(library.RecordGuid(2), guids[2]);
}

TEST_F(DVLRecordTest, SecondWriterIsRefusedAndReadersWaitForIt)
{
    TDVL writer;
    openNew(writer);
    ASSERT_TRUE(writer.AddResourceBytes(QStringLiteral("r"), "resource"));
    TDVL second;
    second.FileName = path();
    // Within one process too, a second TDVL cannot open the file while the writer has it, neither
    // for writing nor for reading.
    EXPECT_EQ(second.Open(false), lsOpenFailed);
    second.ReadOnly = true;
    EXPECT_EQ(second.Open(false), lsOpenFailed);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The path reader works beside the writer.
    EXPECT_TRUE(ReadResourceFromFile(path(), QStringLiteral("r"), out));
    EXPECT_EQ(out.data(), "resource");

    writer.Close();
    TDVL reader;
    reader.FileName = path();
    reader.ReadOnly = true;
    ASSERT_EQ(reader.Open(false), lsOK);
    // second still has ReadOnly set and shares the file with reader.
    EXPECT_EQ(second.Open(false), lsOK); // readers share
    second.ReadOnly = false;
    // A writer is refused while any reader has the file open.
    EXPECT_EQ(second.Open(false), lsOpenFailed);
    reader.Close();
    second.Close();
    // Once both are closed, the file opens for writing again.
    EXPECT_EQ(second.Open(false), lsOK);
}

} // namespace
