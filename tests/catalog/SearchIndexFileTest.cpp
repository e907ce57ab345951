// The index file, byte for byte, and what its reader makes of damage.

#include "catalog/SearchIndexFile.h"

#include "core/Rules.h"
#include "formats/LittleEndian.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// A record: 炮二平五 with a variation 相三进五, a comment on the first move.
TRecordIndexEntry sampleEntry()
{
    // Every header field gets a known value so that each byte of the entry can be predicted in the
    // test below.
    TXQDataHeader h;
    InitHeader(h);
    h.guid = QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}");
    h.board = InitialBoard;
    h.name = QStringLiteral("标题");
    h.red = QStringLiteral("Red");
    h.black = QStringLiteral("黑");
    h.date = QStringLiteral("2008");
    h.recordtype = 3;
    h.recordresult = 2;
    h.ecco = 0x323041; // "A02"
    // The root has two children from the same start: the first move and a variation. Only the
    // first carries a comment, which gives maxDepth 1 and the closing "c" line of Text().
    auto root = NewRootNode();
    auto first = NewMoveNode();
    first->from = {7, 7};
    first->to = {4, 7};
    first->comment = QStringLiteral("c");
    AppendChild(*root, std::move(first));
    auto second = NewMoveNode();
    second->from = {6, 9};
    second->to = {4, 7};
    AppendChild(*root, std::move(second));
    // The 5 is written as the first four bytes of the entry; the layout test expects i32(5) first.
    return MakeIndexEntry(h, *root, 5);
}

// Writes text as little-endian UTF-16 into a fixed field of `units` code units, padded with zeros.
// At most units - 1 characters are copied, so the last unit is always zero; for example, "Red" in
// 32 units is 6 text bytes and 58 zero bytes.
QByteArray utf16(const QString& text, int units)
{
    QByteArray b(units * 2, '\0');
    for (int i = 0; i < text.size() && i < units - 1; ++i) {
        b[2 * i] = char(text[i].unicode() & 0xFF);
        b[2 * i + 1] = char(text[i].unicode() >> 8);
    }
    return b;
}

QByteArray i32(std::int32_t v)
{
    QByteArray b;
    AppendI32(b, v);
    return b;
}

} // namespace

TEST(SearchIndexFile, EntryBytesFollowTheLayout)
{
    const TRecordIndexEntry e = sampleEntry();
    EXPECT_EQ(e.maxDepth, 1);
    EXPECT_EQ(e.Text(), QStringLiteral("name:标题\r\ndate:2008\r\nred:Red\r\nblack:黑\r\nc\r\n"));

    // Fixed part: 4 (library) + 16 (GUID) + 96 (board) + 128 + 64 + 64 (name, red, black) + 16
    // (four integers) = 388 bytes.
    QByteArray expected;
    expected += i32(5);
    // The first three GUID groups are stored byte-reversed (01020304 becomes 04030201); the last
    // eight bytes stay in the order written.
    expected += QByteArray::fromHex("0403020106050807090a0b0c0d0e0f10");
    QByteArray packed(96, '\0');
    for (int i = 0; i < 90; ++i)
        packed[i] = char(getpiece(InitialBoard, i));
    expected += packed;
    expected += utf16(QStringLiteral("标题"), 64);
    expected += utf16(QStringLiteral("Red"), 32);
    expected += utf16(QStringLiteral("黑"), 32);
    expected += i32(3) + i32(2) + i32(0x323041) + i32(1);
    ASSERT_EQ(expected.size(), 388);
    // Two lines of one move each: 7,7 -> 4,7 is square 70 -> 67; 6,9 -> 4,7 is 87 -> 67.
    expected += i32(8) + QByteArray::fromHex("0100" "4643" "0100" "5743");
    // The text length counts one extra unit for the closing zero; utf16 leaves that last unit
    // zero.
    expected += i32(e.Text().size() + 1) + utf16(e.Text(), int(e.Text().size()) + 1);

    QByteArray actual;
    AppendIndexEntry(actual, e);
    EXPECT_EQ(actual.toHex(), expected.toHex());
}

TEST(SearchIndexFile, RoundTripAndDamage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DVARecord.idx"));
    TIndexEntries entries;
    // Library 1 is used by no entry, and below it also has an empty path and a null GUID.
    for (int library : {0, 0, 2}) {
        entries.push_back(std::make_unique<TRecordIndexEntry>(sampleEntry()));
        entries.back()->library = library;
    }
    const std::vector<QString> libraries = {QStringLiteral("/x/a.dvl"), QString(), QStringLiteral("/x/c.dvl")};
    const std::vector<QUuid> guids = {QUuid::createUuid(), QUuid(), QUuid::createUuid()};
    ASSERT_TRUE(SaveSearchIndex(path, entries, libraries, guids));

    auto load = [&](std::vector<std::pair<QString, QUuid>>& groups, TIndexEntries& loaded) {
        TSearchIndexReader reader;
        reader.group = [&](const QString& p, const QUuid& g) {
            groups.emplace_back(p, g);
            return int(groups.size()) - 1;
        };
        reader.entry = [&](std::unique_ptr<TRecordIndexEntry> e) { loaded.push_back(std::move(e)); };
        LoadSearchIndex(path, reader);
    };
    std::vector<std::pair<QString, QUuid>> groups;
    TIndexEntries loaded;
    load(groups, loaded);
    // Two groups come back, for libraries 0 and 2, and the entries of library 2 carry 1: the
    // number the group callback returned for it.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, libraries[0]);
    EXPECT_EQ(groups[1].second, guids[2]);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2]->library, 1) << "numbers are given anew on load";
    EXPECT_EQ(loaded[1]->Text(), entries[1]->Text());
    EXPECT_EQ(loaded[1]->lines, entries[1]->lines);

    // Cut inside the third entry: the first two stay.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cutting 10 bytes lands inside the third entry's text, so the reader delivers only the two
    // complete entries before it.
    file.resize(file.size() - 10);
    file.close();
    groups.clear();
    loaded.clear();
    load(groups, loaded);
    EXPECT_EQ(loaded.size(), 2u);

    // A line-list size larger than the file: stops there, allocates nothing huge.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The last term skips the first entry's 388 fixed bytes, so this write replaces that entry's
    // line-list size; even that first entry is then dropped.
    file.seek(4 + 512 + 16 + 4 + 388);
    file.write(i32(0x7FFFFFFF));
    file.close();
    groups.clear();
    loaded.clear();
    load(groups, loaded);
    EXPECT_TRUE(loaded.empty());

    // No entries: the file goes away.
    ASSERT_TRUE(SaveSearchIndex(path, {}, {}, {}));
    EXPECT_FALSE(QFile::exists(path));
}
