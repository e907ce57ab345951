/*
 * Checks the binary record format against bytes built by hand. A record is a 20-byte preamble of
 * magic text and version, then a fixed header block (2194 bytes in version 2, 1938 in version 1),
 * then node records in preorder. The helpers build the exact bytes of one small fixture record.
 * Writing is compared byte for byte, and reading is compared field by field and tree by tree.
 * Other cases cover text field limits, GUID replacement, selection bytes, the version-one layout,
 * refused and truncated input, stream positions, in-place header rewriting, and a 100,000-ply line
 * read on a small stack.
 */
#include "FormatTestSupport.h"

#include "formats/FixedText.h"
#include "formats/XQDVRFile.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// The 16-byte magic text with its terminating zero, plus a little-endian 32-bit version.
constexpr int Preamble = 20;
// Header block sizes per version; the node records start right after Preamble plus the block of
// the record's version.
constexpr int Block2 = 2194;
constexpr int Block1 = 1938;

// The initial position as the block stores it: rank by rank from Black's
// back rank, colour * 16 + kind (rook 1, knight 2, bishop 3, advisor 4,
// king 5, cannon 6, pawn 7; red 1, black 2).
QByteArray initialBoardBytes()
{
    // Back-rank kinds from file 0 to file 8: rook, knight, bishop, advisor, king, then the same
    // mirrored.
    const int back[9] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
    QByteArray b(90, '\0');
    for (int x = 0; x < 9; ++x) {
        // Rank 0 holds Black (0x20 + kind) and rank 9, from index 81, holds Red (0x10 + kind); for
        // example Red's king at 81 + 4 is 0x15.
        b[x] = char(0x20 + back[x]);
        b[81 + x] = char(0x10 + back[x]);
    }
    // Cannons are on files 1 and 7, Black's on rank 2 and Red's on rank 7, so index 2 * 9 + 1 = 19
    // holds 0x26.
    b[2 * 9 + 1] = b[2 * 9 + 7] = char(0x26);
    b[7 * 9 + 1] = b[7 * 9 + 7] = char(0x16);
    // Pawns stand on the even files, Black's on rank 3 and Red's on rank 6.
    for (int x = 0; x < 9; x += 2) {
        b[3 * 9 + x] = char(0x27);
        b[6 * 9 + x] = char(0x17);
    }
    return b;
}

QByteArray preamble(std::int32_t version)
{
    // The explicit length keeps the terminating zero, so the magic is 16 bytes and the preamble
    // 20.
    return QByteArray("Dorvanta Record\0", 16) + le32(version);
}

// The fixture record with the fields only the binary form carries.
struct SmallRecord : FixtureRecord {
    // Each text set here appears at its offset in smallRecordHeaderBlock, so writing must place it
    // there and reading must restore it.
    SmallRecord() : FixtureRecord(QStringLiteral("好棋"))
    {
        header.script = QStringLiteral("demo.dvs");
        header.date = QStringLiteral("2008-03-05");
        header.black = QStringLiteral("黑方乙");
        header.referee = QStringLiteral("裁判");
        header.recordkind = QStringLiteral("友谊赛");
        header.lastpos = 1;
    }
};

QByteArray smallRecordHeaderBlock()
{
    // The block is zero-filled, so every field not written below is an empty text or a zero
    // number, and each text ends in zero characters.
    QByteArray block(Block2, '\0');
    // The GUID takes the first 16 bytes of the block.
    block.replace(0, 16, bytesOf({0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                                  0xDD, 0xEE, 0xFF}));
    putText(block, 32, QStringLiteral("demo.dvs"));
    putText(block, 160, QStringLiteral("测试棋局"));
    putText(block, 864, QStringLiteral("2008-03-05"));
    putText(block, 1056, QStringLiteral("红方甲"));
    putText(block, 1280, QStringLiteral("黑方乙"));
    putText(block, 1504, QStringLiteral("裁判"));
    putText(block, 1888, QStringLiteral("2008-03-05 9:07:02"));
    // The code text is four single bytes with a zero last, not UTF-16 like the other texts.
    block.replace(2016, 4, bytesOf({'B', '3', '2', 0}));
    putLE32(block, 2020, 2);
    putText(block, 2024, QStringLiteral("友谊赛"));
    putLE32(block, 2056, 1);
    putLE32(block, 2092, 1);
    putLE32(block, 2096, 1);
    // The board sits at 2100 for 90 bytes and ends at 2190, leaving four bytes to close the
    // 2194-byte block.
    block.replace(2100, 90, initialBoardBytes());
    putLE32(block, 2190, 1);
    return block;
}

// Node records: flags (1 leaf, 2 sibling follows, 4 comment), selected
// child, from and to square as y * 9 + x.
QByteArray smallRecordTree()
{
    // In preorder: the root with comment 开局 (4 bytes); its first child, from 70 to 67, with a
    // sibling to follow and children of its own; that child's two leaves, 1 to 20 with comment 好棋
    // and 25 to 22; then the root's second child, 88 to 69. That is five nodes.
    return bytesOf({4, 1, 0, 0}) + le32(4) + utf16le(QStringLiteral("开局")) + //
           bytesOf({2, 1, 7 * 9 + 7, 7 * 9 + 4}) +                           //
           bytesOf({1 | 2 | 4, 0, 0 * 9 + 1, 2 * 9 + 2}) + le32(4) + utf16le(QStringLiteral("好棋")) +
           bytesOf({1, 0, 2 * 9 + 7, 2 * 9 + 4}) + //
           bytesOf({1, 0, 9 * 9 + 7, 7 * 9 + 6});
}

QByteArray smallRecordBytes() { return preamble(0x02000000) + smallRecordHeaderBlock() + smallRecordTree(); }

Loaded load(const QByteArray& bytes) { return loadWith<TXQDVRFile>(bytes); }

} // namespace

TEST(XQDVRFile, WritesTheSmallRecordByteForByte)
{
    SmallRecord r;
    TXQDVRFile dvr;
    // Bytes are compared one at a time so that a failure names the first differing offset.
    const QByteArray written = dvr.SaveToBytes(r.header, *r.root);
    const QByteArray expected = smallRecordBytes();
    ASSERT_EQ(written.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ(quint8(written[i]), quint8(expected[i])) << "first difference at byte " << i;

    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // Two bytes are already in the buffer, which shows the writer neither seeks to zero nor
    // truncates.
    stream.write("xy"); // written at the stream's position
    ASSERT_EQ(dvr.SaveToStream(stream, r.header, *r.root), xrOK);
    EXPECT_EQ(stream.data(), "xy" + expected);
}

TEST(XQDVRFile, ReadsTheSmallRecordBack)
{
    SmallRecord r;
    Loaded l = load(smallRecordBytes());
    ASSERT_EQ(l.result, xrOK);
    EXPECT_EQ(differingFields(l.header, r.header), QStringList());
    QString why;
    EXPECT_TRUE(sameTree(*l.root, *r.root, &why)) << why.toStdString();
    // The root carries no move, whatever its four stored bytes hold.
    EXPECT_EQ(l.root->from, NoSquare);
}

TEST(XQDVRFile, FileRoundTripThroughDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.dvr"));
    SmallRecord r;
    TXQDVRFile dvr;
    ASSERT_EQ(dvr.SaveToFile(path, r.header, *r.root), xrOK);
    Loaded l;
    ASSERT_EQ(dvr.LoadFromFile(path, l.header, *l.root), xrOK);
    EXPECT_TRUE(sameTree(*l.root, *r.root));
    // A missing file and a directory both fail as read errors; a path in an absent folder fails as
    // a write error.
    EXPECT_EQ(dvr.LoadFromFile(dir.filePath(QStringLiteral("missing.dvr")), l.header, *l.root), xrFileReadError);
    EXPECT_EQ(dvr.LoadFromFile(dir.path(), l.header, *l.root), xrFileReadError);
    EXPECT_EQ(dvr.SaveToFile(dir.filePath(QStringLiteral("no/such/folder.dvr")), r.header, *r.root),
              xrFileWriteError);
}

TEST(XQDVRFile, RootOnlyRecordIsPreambleBlockAndOneNodeRecord)
{
    TXQDataHeader header;
    InitHeader(header);
    header.guid = QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    auto root = NewRootNode();
    const QByteArray bytes = TXQDVRFile().SaveToBytes(header, *root);
    // 20 + 2194 + 4 = 2218: a single four-byte record with only the leaf flag and no comment
    // length.
    ASSERT_EQ(bytes.size(), Preamble + Block2 + 4);
    EXPECT_EQ(bytes.right(4), bytesOf({1, 0, 0, 0}));
}

TEST(XQDVRFile, CommentIsStoredWithItsByteLength)
{
    TXQDataHeader header;
    InitHeader(header);
    auto root = NewRootNode();
    root->comment = QStringLiteral("abc");
    const QByteArray bytes = TXQDVRFile().SaveToBytes(header, *root);
    // Flags 5 mean leaf plus comment. The length is in bytes, so three UTF-16 characters give 6.
    EXPECT_EQ(bytes.mid(Preamble + Block2), bytesOf({1 | 4, 0, 0, 0}) + le32(6) + utf16le(QStringLiteral("abc")));
}

TEST(XQDVRFile, TextFieldsAreCutToLeaveATerminatorAndReadInFullWithout)
{
    TXQDataHeader header;
    InitHeader(header);
    QString seventy;
    for (int i = 0; i < 70; ++i)
        seventy += QChar(u'a' + i % 26);
    header.name = seventy;
    header.url = QStringLiteral("next field");
    auto root = NewRootNode();
    QByteArray bytes = TXQDVRFile().SaveToBytes(header, *root);
    // The name field at 160 is 128 bytes, or 64 UTF-16 units. A 70-character name is cut to 63 so
    // that a zero unit still fits.
    EXPECT_EQ(bytes.mid(Preamble + 160, 128), utf16le(seventy.left(63)) + QByteArray(2, '\0'));
    EXPECT_EQ(load(bytes).header.name, seventy.left(63));

    // Another program may fill all 64 characters without a terminator.
    putText(bytes, Preamble + 160, seventy.left(64));
    // With no terminator, reading stops at the field's end, so all 64 characters are kept and url
    // after it is unaffected.
    Loaded l = load(bytes);
    ASSERT_EQ(l.result, xrOK);
    EXPECT_EQ(l.header.name, seventy.left(64));
    EXPECT_EQ(l.header.url, QStringLiteral("next field"));
}

TEST(FixedText, ReadsUpToTheFirstZeroCharacter)
{
    // Only a zero 16-bit unit ends the text. A lone trailing byte is dropped, and a surrogate pair
    // joins into one character.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"no bytes", {}, QString()},
        {"a zero field", QByteArray(64, '\0'), QString()},
        {"terminated", QByteArray("a\0b\0\0\0c\0", 8), QStringLiteral("ab")},
        {"a zero low byte is no terminator", QByteArray("\0\x4e\x2d\x4e\0\0", 6), QStringLiteral("\u4e00\u4e2d")},
        {"full, no terminator", QByteArray("x\0y\0", 4), QStringLiteral("xy")},
        {"an odd last byte", QByteArray("x\0y", 3), QStringLiteral("x")},
        {"a pair of surrogates", QByteArray("\x3d\xd8\x00\xde\0\0", 6), QString::fromUcs4(U"\U0001F600")},
    };
    for (const auto& c : cases) {
        const QString text = Utf16LeToText(c.bytes);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_FALSE(text.isNull()) << c.name; // an empty field reads as an empty text, as it always has
    }
}

TEST(XQDVRFile, GuidThatIsNotAGuidTextIsReplacedInTheStreamOnly)
{
    // An empty text, free text and a GUID without braces are all refused as GUID text.
    for (const QString& bad : {QString(), QStringLiteral("not a guid"),
                               QStringLiteral("00112233-4455-6677-8899-AABBCCDDEEFF")}) {
        SmallRecord r;
        r.header.guid = bad;
        const QByteArray first = TXQDVRFile().SaveToBytes(r.header, *r.root);
        const QByteArray second = TXQDVRFile().SaveToBytes(r.header, *r.root);
        EXPECT_EQ(r.header.guid, bad);
        // Two saves differ in the GUID bytes, so a new random value is made each time, while the
        // header passed in keeps the bad text.
        EXPECT_NE(first.mid(Preamble, 16), second.mid(Preamble, 16)) << "a fresh random GUID each time";
        const QString read = load(first).header.guid;
        // Whatever GUID is generated reads back in braced upper-case form.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                        .match(read)
                        .hasMatch())
            << read.toStdString();
    }
}

TEST(XQDVRFile, RecordSavedWithoutStatusReadsEverySelectionAsZero)
{
    SmallRecord r;
    // With lastpos -1 the root's selection of 1 is still stored in the byte after its flags, yet
    // every node loads with selection 0.
    r.header.lastpos = -1;
    const QByteArray bytes = TXQDVRFile().SaveToBytes(r.header, *r.root);
    EXPECT_EQ(quint8(bytes[Preamble + Block2 + 1]), 1) << "the selection is written all the same";
    Loaded l = load(bytes);
    ASSERT_EQ(l.result, xrOK);
    EXPECT_EQ(l.header.lastpos, -1);
    ForEachNode(*l.root, [](const TMoveNode& node) { EXPECT_EQ(node.select, 0); });
}

TEST(XQDVRFile, SelectionsOutsideOneByteAreStoredAsZero)
{
    SmallRecord r;
    // 255 is written as 0 while 254 is kept, so the byte holds at most 254.
    r.root->select = 255;
    EXPECT_EQ(quint8(TXQDVRFile().SaveToBytes(r.header, *r.root)[Preamble + Block2 + 1]), 0);
    r.root->select = 254;
    EXPECT_EQ(quint8(TXQDVRFile().SaveToBytes(r.header, *r.root)[Preamble + Block2 + 1]), 254);
}

TEST(XQDVRFile, VersionOneLoadsWithItsOwnLayoutAndNibbleSquares)
{
    QByteArray block(Block1, '\0');
    block.replace(0, 16, bytesOf({0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                                  0xDD, 0xEE, 0xFF}));
    putText(block, 32, QStringLiteral("旧版棋局"));
    putText(block, 928, QStringLiteral("红方甲"));
    putText(block, 1152, QStringLiteral("黑方乙"));
    putText(block, 1376, QStringLiteral("解说"));
    putText(block, 1696, QStringLiteral("2009-01-02 3:04:05"));
    block.replace(1760, 4, bytesOf({'B', '3', '2', 0x7F})); // the top byte is not kept
    putLE32(block, 1764, 3);
    putText(block, 1768, QStringLiteral("表演赛"));
    putLE32(block, 1800, 2);
    putText(block, 1804, QStringLiteral("认输"));
    putLE32(block, 1836, 1);
    putLE32(block, 1840, 7);
    block.replace(1844, 90, initialBoardBytes());
    putLE32(block, 1934, 1);
    // Squares as x in the high and y in the low four bits.
    const QByteArray tree = bytesOf({0, 1, 0, 0}) + bytesOf({1 | 2, 0, 0x77, 0x47}) + bytesOf({1, 0, 0x79, 0x67});

    // The tree bytes trace as follows. 0x77 gives x 7, y 7 and 0x47 gives x 4, y 7, which is
    // addMove(7, 7, 4, 7) below. 0x79 to 0x67 is (7, 9) to (6, 7). The root's flags are 0, so two
    // leaf children follow, the first with a sibling.
    TXQDVRFile dvr;
    Loaded l;
    l.result = dvr.LoadFromBytes(preamble(0x01000000) + block + tree, l.header, *l.root);
    ASSERT_EQ(l.result, xrOK);
    // Version reports the version just read, not the one saving writes.
    EXPECT_EQ(dvr.Version(), 0x01000000);
    TXQDataHeader expected;
    InitHeader(expected);
    expected.guid = QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    expected.name = QStringLiteral("旧版棋局");
    expected.red = QStringLiteral("红方甲");
    expected.black = QStringLiteral("黑方乙");
    expected.commentator = QStringLiteral("解说");
    expected.datemodified = QStringLiteral("2009-01-02 3:04:05");
    expected.ecco = TextToEcco(QStringLiteral("B32"));
    expected.recordtype = 3;
    expected.recordkind = QStringLiteral("表演赛");
    expected.recordresult = 2;
    expected.resulttype = QStringLiteral("认输");
    expected.bout = 7;
    expected.lastpos = 1;
    // The board in the block reads back as the standard initial position.
    expected.board = InitialBoard;
    EXPECT_EQ(differingFields(l.header, expected), QStringList());

    auto root = NewRootNode();
    root->select = 1;
    addMove(*root, 7, 7, 4, 7);
    addMove(*root, 7, 9, 6, 7);
    EXPECT_TRUE(sameTree(*l.root, *root));

    // Saving writes version 2 with the same content.
    const QByteArray saved = dvr.SaveToBytes(l.header, *l.root);
    // Offset 16 is the version word after the magic.
    EXPECT_EQ(saved.mid(16, 4), le32(0x02000000));
    Loaded again = load(saved);
    EXPECT_EQ(differingFields(again.header, l.header), QStringList());
    EXPECT_TRUE(sameTree(*again.root, *root));
}

TEST(XQDVRFile, RefusesWhatIsNotARecordOfAKnownVersion)
{
    const QByteArray good = smallRecordBytes();
    // Copies the good bytes and overwrites one range, so each case differs from a valid record in
    // one place.
    auto with = [&](int at, QByteArray bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    const struct {
        const char* what;
        QByteArray bytes;
        TXQFileResult result;
    } cases[] = {
        {"empty", QByteArray(), xrFormatError},
        {"short preamble", good.left(19), xrFormatError},
        {"magic differs in one character", with(0, "Dorvanta Recorc"), xrFormatError},
        {"magic differs in letter case", with(0, "dorvanta Record"), xrFormatError},
        {"magic without terminator", with(15, "!"), xrFormatError},
        {"version one above two", with(16, le32(0x02000001)), xrVersionTooNew},
        {"version three", with(16, le32(0x03000000)), xrVersionTooNew},
        {"unknown older version", with(16, le32(0x01000001)), xrFormatError},
        {"negative version", with(16, le32(-1)), xrFormatError},
        {"short header block", good.left(Preamble + Block2 - 1), xrFormatError},
        {"no tree at all", good.left(Preamble + Block2), xrFormatError},
        {"square holding no piece code", with(Preamble + 2100 + 40, bytesOf({0x38})), xrFormatError},
        {"square with a colour but no kind", with(Preamble + 2100 + 40, bytesOf({0x10})), xrFormatError},
        {"square with a kind but no colour", with(Preamble + 2100 + 40, bytesOf({0x03})), xrFormatError},
        {"square of a third colour", with(Preamble + 2100 + 40, bytesOf({0x31})), xrFormatError},
    };
    // Versions above 0x02000000 are too new. Any other unknown value, including -1, is a format
    // error, so the version is compared as signed. Square 40 is empty in the initial position, so
    // a non-zero code there must carry both a valid colour and a valid kind. A block with no root
    // record after it is refused too.
    for (const auto& c : cases)
        EXPECT_EQ(load(c.bytes).result, c.result) << c.what;
}

TEST(XQDVRFile, DamagedTreeKeepsTheNodesReadSoFar)
{
    const QByteArray good = smallRecordBytes();
    // The tree starts after the preamble and the version-2 block.
    const int tree = Preamble + Block2;
    // Cut points inside the tree and the nodes complete before each.
    const struct {
        int cut;
        int nodes;
    } cases[] = {
        {tree + 3, 1},                        // inside the root's node record
        {tree + 4 + 2, 1},                    // inside the root's comment length
        {tree + 4 + 4 + 3, 1},                // inside the root's comment
        {tree + 12, 1},                       // before the first move
        {tree + 12 + 4 + 4 + 4 - 1, 2},       // inside the comment of 马8进7
        {tree + 12 + 4 + 4 + 4 + 4 + 2, 3},   // inside 炮8平5
        {int(good.size()) - 1, 4},            // inside the last node
    };
    // Each cut fails with a format error, yet the tree keeps every node whose record, and comment
    // if flagged, was complete.
    for (const auto& c : cases) {
        Loaded l = load(good.left(c.cut));
        EXPECT_EQ(l.result, xrFormatError) << c.cut;
        EXPECT_EQ(countNodes(*l.root), c.nodes) << c.cut;
    }
}

TEST(XQDVRFile, StreamReadStopsAfterTheRecord)
{
    const QByteArray one = smallRecordBytes();
    QBuffer stream;
    // Two copies of the record sit back to back in one buffer.
    stream.setData(one + one);
    stream.open(QIODevice::ReadOnly);
    TXQDVRFile dvr;
    Loaded a, b;
    ASSERT_EQ(dvr.LoadFromStream(stream, a.header, *a.root), xrOK);
    // The reader consumes exactly one record, so the next load starts at the second.
    EXPECT_EQ(stream.pos(), one.size());
    ASSERT_EQ(dvr.LoadFromStream(stream, b.header, *b.root), xrOK);
    EXPECT_TRUE(sameTree(*a.root, *b.root));
}

TEST(XQDVRFile, ReadHeaderLeavesTheStreamAtTheTree)
{
    const QByteArray bytes = smallRecordBytes();
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    TXQDataHeader header;
    ASSERT_EQ(TXQDVRFile().ReadHeader(stream, header), xrOK);
    // ReadHeader consumes only the preamble and block, leaving the node records for the tree
    // reader.
    EXPECT_EQ(stream.pos(), Preamble + Block2);
    EXPECT_EQ(differingFields(header, SmallRecord().header), QStringList());

    QBuffer shortStream;
    shortStream.setData(bytes.left(Preamble + 100));
    shortStream.open(QIODevice::ReadOnly);
    // A block cut short fails as a format error.
    EXPECT_EQ(TXQDVRFile().ReadHeader(shortStream, header), xrFormatError);
}

TEST(XQDVRFile, RewriteHeaderReplacesTheBlockInTheRecordsOwnVersion)
{
    SmallRecord r;
    TXQDataHeader changed = r.header;
    changed.name = QStringLiteral("新标题");
    changed.guid = QStringLiteral("{FFEEDDCC-BBAA-9988-7766-554433221100}");
    changed.script = QStringLiteral("only in version two");
    changed.lastpos = 2;

    // Version 2, with other data after the record, as in a library.
    const QByteArray original = QByteArray("lead") + smallRecordBytes() + "trail";
    QBuffer stream;
    stream.setData(original);
    stream.open(QIODevice::ReadWrite);
    // Rewriting starts at the stream's position, here past the four leading bytes.
    stream.seek(4);
    ASSERT_EQ(TXQDVRFile().RewriteHeader(stream, changed), xrOK);
    const QByteArray& after = stream.data();
    ASSERT_EQ(after.size(), original.size());
    // The preamble is untouched: the record keeps its version and only the block's bytes change.
    EXPECT_EQ(after.left(4 + Preamble), original.left(4 + Preamble));
    EXPECT_EQ(after.mid(4 + Preamble + Block2), original.mid(4 + Preamble + Block2)) << "tree untouched";
    Loaded l = load(after.mid(4));
    ASSERT_EQ(l.result, xrOK);
    EXPECT_EQ(differingFields(l.header, changed), QStringList());
    EXPECT_TRUE(sameTree(*l.root, *r.root));

    // Version 1: a 1938-byte block without script, referee and recorder.
    QByteArray v1 = preamble(0x01000000) + QByteArray(Block1, '\0') + bytesOf({1, 0, 0, 0});
    QBuffer old;
    old.setData(v1);
    old.open(QIODevice::ReadWrite);
    // The version-1 record is rewritten in its 1938-byte layout, so the size stays the same and
    // the fields that layout lacks are lost.
    ASSERT_EQ(TXQDVRFile().RewriteHeader(old, changed), xrOK);
    ASSERT_EQ(old.data().size(), v1.size());
    Loaded l1 = load(old.data());
    ASSERT_EQ(l1.result, xrOK);
    // Only script and referee differ, because changed sets them and the version-1 layout cannot
    // hold them.
    EXPECT_EQ(differingFields(l1.header, changed), QStringList({"script", "referee"}));

    const struct {
        const char* what;
        QByteArray bytes;
        TXQFileResult result;
    } refused[] = {
        {"short preamble", QByteArray("Dorvanta"), xrFileReadError},
        {"bad magic", QByteArray("Dorvanta Recorx\0", 16) + le32(0x02000000), xrFormatError},
        {"too new", preamble(0x02000001), xrVersionTooNew},
        {"unknown version", preamble(0x00000001), xrFormatError},
    };
    // A short preamble is a read error here, unlike when loading. None of these cases writes a
    // byte.
    for (const auto& c : refused) {
        QBuffer s;
        s.setData(c.bytes);
        s.open(QIODevice::ReadWrite);
        EXPECT_EQ(TXQDVRFile().RewriteHeader(s, changed), c.result) << c.what;
        EXPECT_EQ(s.data(), c.bytes) << c.what << ": nothing written";
    }
}

TEST(XQDVRFile, DeepLineNeedsNoCallDepth)
{
    // 100,000 plies of knights going out and back.
    TXQDataHeader header;
    InitHeader(header);
    header.board = InitialBoard;
    auto root = NewRootNode();
    // Red's knight goes out and back, and Black's likewise, so the position repeats every four
    // plies.
    static const int shuffle[4][4] = {{7, 9, 6, 7}, {7, 0, 6, 2}, {6, 7, 7, 9}, {6, 2, 7, 0}};
    TMoveNode* node = root.get();
    for (int i = 0; i < 100000; ++i)
        node = addMove(*node, shuffle[i % 4][0], shuffle[i % 4][1], shuffle[i % 4][2], shuffle[i % 4][3]);
    const QByteArray bytes = TXQDVRFile().SaveToBytes(header, *root);
    Loaded l;
    // Loading on a reduced stack shows the tree is read without a call per ply.
    onSmallStack([&] { l = load(bytes); });
    ASSERT_EQ(l.result, xrOK);
    // 100,000 moves plus the root.
    EXPECT_EQ(countNodes(*l.root), 100001);
}
