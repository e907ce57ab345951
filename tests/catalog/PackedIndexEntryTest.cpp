/*
 * These tests check the packed in-memory forms of index entries. TIndexLines holds an entry's move
 * lines. Its file form is, for each line, a two-byte little-endian move count followed by one from
 * and one to byte per move. TEntryTexts packs the title, the red and black names, the searchable
 * text and their script forms. TInitialPosition holds a start position. Each test builds inputs,
 * reads them back through the packed class, and compares the result with the input or with a plain
 * reading. Memory sizes are checked against fixed bounds.
 */
#include "catalog/EntryTexts.h"
#include "catalog/IndexLines.h"
#include "catalog/InitialPosition.h"

#include "core/Board.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dv;

namespace {

using TLine = std::vector<std::uint8_t>; // from, to, from, to, ...

// Builds the file form from move lines. The count is the number of byte pairs, low byte first. For
// example, moves(3, 2) becomes 03 00 followed by six bytes.
QByteArray fileForm(const std::vector<TLine>& lines)
{
    QByteArray out;
    for (const TLine& line : lines) {
        const auto n = line.size() / 2;
        out.append(char(n & 0xFF));
        out.append(char(n >> 8));
        out.append(reinterpret_cast<const char*>(line.data()), qsizetype(line.size()));
    }
    return out;
}

// The lines as the file form gives them, read the plain way.
std::vector<TLine> readFileForm(const QByteArray& bytes)
{
    std::vector<TLine> lines;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto* end = p + bytes.size();
    // Fewer than two bytes left ends the reading, so a trailing odd byte is dropped.
    while (end - p >= 2) {
        const int n = p[0] | p[1] << 8;
        p += 2;
        // A count needing more bytes than remain ends the reading without that line. For 05 00
        // followed by two bytes, ten bytes would be needed.
        if (end - p < 2 * n)
            break;
        lines.emplace_back(p, p + 2 * n);
        p += 2 * n;
    }
    return lines;
}

TLine moves(int count, int seed)
{
    TLine line;
    for (int i = 0; i < count; ++i) {
        // The move bytes are deterministic and stay below 90. For example, moves(2, 1) gives 1,4
        // then 8,15.
        line.push_back(std::uint8_t((seed + 7 * i) % 90));
        line.push_back(std::uint8_t((seed + 11 * i + 3) % 90));
    }
    return line;
}

TLine joined(TLine a, const TLine& b)
{
    // Lines built as joined(opening, x) share opening as their start, which the shared form can
    // keep once.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(IndexLines, EveryFileFormReadsAndWritesBackAsItWas)
{
    const TLine opening = moves(60, 1);
    // One move longer than the shared form can hold, so that case must stay raw.
    const TLine longLine = moves(TIndexLines::MaxSharedLine + 1, 5);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool raw;
    };
    const Case cases[] = {
        {"no line", {}, false},
        {"one line", fileForm({moves(3, 2)}), false},
        {"a tree depth first",
         fileForm({joined(opening, moves(40, 3)), joined(opening, moves(45, 4)), joined(opening, moves(10, 5)),
                   joined(opening, moves(20, 7)), joined(moves(20, 1), moves(5, 9)),
                   moves(1, 8)}),
         false},
        {"a line repeated and one that is the start of the one before",
         fileForm({moves(10, 6), moves(10, 6), moves(4, 6)}), false},
        {"a line without moves", fileForm({moves(2, 1), {}, moves(2, 1)}), false},
        {"a line of the most moves the shared form takes", fileForm({moves(TIndexLines::MaxSharedLine, 2)}), false},
        {"a line too long for it", fileForm({moves(2, 1), longLine}), true},
        {"an odd byte at the end", fileForm({moves(3, 2)}) + QByteArray(1, '\x01'), true},
        {"a count beyond the end", fileForm({moves(3, 2)}) + QByteArray::fromHex("0500" "0102"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TIndexLines lines(c.bytes);
        // Raw is expected only for inputs the shared form cannot represent: an overlong line or
        // malformed bytes.
        EXPECT_EQ(lines.Raw(), c.raw);
        // The file form must come back byte for byte in every case, malformed ones included.
        EXPECT_EQ(lines.FileForm(), c.bytes);
        EXPECT_EQ(lines.FileFormSize(), std::uint32_t(c.bytes.size()));
        EXPECT_EQ(lines.Empty(), c.bytes.isEmpty());

        std::vector<TLine> seen;
        // The callback gets each line's move count, its moves, and how many of its leading moves
        // repeat the line before it.
        lines.ForEach([&](int n, const std::uint8_t* m, int shared) {
            ASSERT_LE(shared, n);
            if (shared > 0) {
                ASSERT_FALSE(seen.empty());
                ASSERT_GE(seen.back().size(), size_t(2 * shared));
                EXPECT_TRUE(std::equal(m, m + 2 * shared, seen.back().begin())) << "shared moves are the line before's";
            }
            seen.emplace_back(m, m + 2 * n);
        });
        // For malformed bytes, the lines must match what readFileForm salvages.
        EXPECT_EQ(seen, readFileForm(c.bytes));

        std::uint8_t from = 0, to = 0;
        const bool first = lines.FirstMove(from, to);
        // A first move exists only when there are at least four bytes and the first count is
        // nonzero. Its from and to are then bytes 2 and 3. A leading empty line therefore yields
        // none.
        const bool expected = c.bytes.size() >= 4 && (c.bytes[0] != 0 || c.bytes[1] != 0);
        EXPECT_EQ(first, expected);
        if (first && expected) {
            EXPECT_EQ(std::pair(from, to), std::pair(std::uint8_t(c.bytes[2]), std::uint8_t(c.bytes[3])));
        }

        const TIndexLines copy = lines;
        EXPECT_TRUE(copy == lines);
    }
    const TIndexLines tree(cases[2].bytes);
    // Six lines sharing a 60-move start must take under half their file-form size in memory.
    EXPECT_LT(tree.MemoryBytes() * 2, size_t(tree.FileFormSize())) << "lines that share an opening keep it once";
    EXPECT_FALSE(TIndexLines(cases[1].bytes) == TIndexLines(cases[3].bytes));
}

TEST(EntryTexts, EveryTextReadsBackExactly)
{
    const QString latin1Range = QStringLiteral("caf\u00e9 \u00ff\u0080");
    const QString chinese = QStringLiteral("中国象棋 第1届");
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("x");
    const QString longNarrow(20000, QLatin1Char('a'));
    const QString longWide(200, QChar(0x4E2D));
    const QString mostlyAscii = QStringLiteral("name:Cup\r\nred:HU RongHua\r\n注解 1 at move 11\r\n\U0001F600\uFFFF");
    const QString texts[][4] = {
        {{}, {}, {}, {}},
        {QStringLiteral("Title"), QStringLiteral("HU RongHua"), QStringLiteral("XU"), QStringLiteral("name:x\r\n")},
        {chinese, latin1Range, loneSurrogate, longNarrow},
        {longWide, chinese, QString(), longWide + latin1Range},
        {mostlyAscii, mostlyAscii + loneSurrogate, loneSurrogate + mostlyAscii, mostlyAscii.repeated(50)},
    };
    for (const auto& t : texts) {
        TEntryTexts packed;
        packed.Set(t[0], t[1], t[2], t[3]);
        EXPECT_EQ(packed.Get(TEntryTexts::Title), t[0]);
        EXPECT_EQ(packed.Get(TEntryTexts::Red), t[1]);
        EXPECT_EQ(packed.Get(TEntryTexts::Black), t[2]);
        EXPECT_EQ(packed.Get(TEntryTexts::Text), t[3]);
        // Before SetScripts, each script form reads as its plain text.
        EXPECT_EQ(packed.Get(TEntryTexts::TextScript), t[3]) << "no script form reads as the text";

        const size_t before = packed.MemoryBytes();
        packed.SetScripts(t[1], t[2], t[3]);
        // Script forms equal to their texts add no bytes.
        EXPECT_EQ(packed.MemoryBytes(), before) << "a script form equal to its text is not kept";

        packed.SetScripts(t[1], QStringLiteral("黑方"), t[3] + QStringLiteral("註"));
        const TEntryTexts copy = packed;
        // The red script equals the red name, so it reads back through the same fallback, even
        // from a copy.
        EXPECT_EQ(copy.Get(TEntryTexts::RedScript), t[1]);
        EXPECT_EQ(copy.Get(TEntryTexts::BlackScript), QStringLiteral("黑方"));
        EXPECT_EQ(copy.Get(TEntryTexts::TextScript), t[3] + QStringLiteral("註"));
        EXPECT_EQ(copy.Get(TEntryTexts::Black), t[2]);
        EXPECT_EQ(copy.Get(TEntryTexts::Text), t[3]);
    }
    TEntryTexts ascii;
    ascii.Set(QString(), QString(), QString(), longNarrow);
    // Pure ASCII text must cost about one byte per character: 20000 characters in under 20016
    // bytes.
    EXPECT_LT(ascii.MemoryBytes(), size_t(longNarrow.size()) + 16) << "one byte per character";
    TEntryTexts mixed;
    mixed.Set(QString(), QString(), QString(), mostlyAscii.repeated(50));
    // Mostly ASCII text with a few Chinese characters must stay below 1.25 bytes per character.
    EXPECT_LT(mixed.MemoryBytes(), size_t(mostlyAscii.size()) * 50 * 5 / 4) << "ASCII with a few Chinese words";
}

// The searchable text repeats the title and names as header lines; they are
// kept once and put back where they stood.
TEST(EntryTexts, HeaderLinesOfTheTextAreKeptOnceAndPutBackWhereTheyStood)
{
    struct Case {
        const char* what;
        QString title, red, black, text;
        bool smaller;
    };
    const QString header = QStringLiteral("script:x\r\nname:Cup 1996\r\nred:HU RongHua\r\nredteam:Shanghai\r\n"
                                          "black:许银川\r\n");
    const Case cases[] = {
        {"as the index makes it", QStringLiteral("Cup 1996"), QStringLiteral("HU RongHua"), QStringLiteral("许银川"),
         header + QStringLiteral("第一局 注解\r\n"), true},
        {"a line twice", QStringLiteral("Cup 1996"), QStringLiteral("HU RongHua"), QStringLiteral("许银川"),
         header + header, true},
        {"the title's line taken out makes the red name's",
         QStringLiteral("T"), QStringLiteral("PQ"), QString(), QStringLiteral("red:Pname:T\r\nQ\r\nend"), true},
        {"a name outside the basic plane", QStringLiteral("\U0001F600 Cup"), QStringLiteral("象"), QStringLiteral("b"),
         QStringLiteral("注name:\U0001F600 Cup\r\nred:象\r\nblack:b\r\n"), true},
        {"lines without their end", QStringLiteral("Cup"), QStringLiteral("HU"), QStringLiteral("XU"),
         QStringLiteral("name:Cup red:HU\nblack:XU"), false},
        {"empty fields", QString(), QString(), QString(), QStringLiteral("name:\r\nred:\r\nblack:\r\n"), false},
    };
    for (const Case& c : cases) {
        TEntryTexts packed;
        packed.Set(c.title, c.red, c.black, c.text);
        EXPECT_EQ(packed.Get(TEntryTexts::Text), c.text) << c.what;
        EXPECT_EQ(packed.Get(TEntryTexts::Title), c.title) << c.what;
        EXPECT_EQ(packed.Get(TEntryTexts::Black), c.black) << c.what;
        TEntryTexts unrelated; // the same sizes, but no line ends with "\r\n"
        // The replacement keeps every length but breaks each "\r\n" line end, so nothing can be
        // folded. Packed is smaller than this only when header lines were folded out.
        unrelated.Set(c.title, c.red, c.black, QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\r\t")));
        EXPECT_EQ(packed.MemoryBytes() < unrelated.MemoryBytes(), c.smaller) << c.what;

        TEntryTexts taken;
        // The bytes of a packed entry must load back into another entry and give the same text.
        ASSERT_TRUE(taken.AssignPacked(packed.Bytes())) << c.what;
        EXPECT_EQ(taken.Get(TEntryTexts::Text), c.text) << c.what;
        // Setting scripts after folding must leave the folded plain text intact.
        packed.SetScripts(c.red, c.black, c.text + QStringLiteral("註"));
        EXPECT_EQ(packed.Get(TEntryTexts::Text), c.text) << c.what;
        EXPECT_EQ(packed.Get(TEntryTexts::TextScript), c.text + QStringLiteral("註")) << c.what;
    }

    // Head: coding, present and folded bytes, the four lengths (one byte
    // each here), then the places of the title's, red's and black's lines.
    TEntryTexts packed;
    // Folding leaves "xy", two characters, as the stored text.
    packed.Set(QStringLiteral("T"), QStringLiteral("R"), QStringLiteral("B"),
               QStringLiteral("name:T\r\nred:R\r\nblack:B\r\nxy"));
    const auto bytes = packed.Bytes();
    ASSERT_EQ(bytes[3], 7) << "all three folded";
    // The bounds come from the text's length as lines are put back in turn. Black's line goes back
    // into "xy" at most at 2. It adds 9 characters, so red's line goes at most at 11. Red's adds
    // 7, so the title's line goes at most at 18. One beyond each bound must be rejected.
    for (const auto& [at, value] : {std::pair{10, 3}, std::pair{9, 12}, std::pair{8, 19}}) {
        std::vector<std::uint8_t> beyond(bytes.begin(), bytes.end());
        beyond[size_t(at)] = std::uint8_t(value);
        TEntryTexts taken;
        EXPECT_FALSE(taken.AssignPacked(beyond)) << "a line put back beyond the text's end, at byte " << at;
        beyond[size_t(at)] = std::uint8_t(value - 1);
        EXPECT_TRUE(taken.AssignPacked(beyond)) << "a line put back at the text's end, at byte " << at;
    }
}

TEST(InitialPosition, TheUsualStartIsSharedAndAnyOtherKeptAsItIs)
{
    const TPackedPosition usual = packPosition(InitialBoard);
    // Two entries built from the usual start share one copy of it.
    const TInitialPosition a = usual, b = usual;
    EXPECT_EQ(a.get(), usual);
    EXPECT_EQ(a.data(), b.data()) << "one copy for every entry";

    TPackedPosition other = usual;
    other[4] = 0;
    other[13] = usual[4];
    // Any other position gets its own copy and reads back unchanged.
    const TInitialPosition c = other;
    EXPECT_EQ(c.get(), other);
    EXPECT_NE(c.data(), a.data());
    EXPECT_EQ(TInitialPosition().get(), TPackedPosition{});
    EXPECT_EQ(TInitialPosition(TPackedPosition{}).get(), TPackedPosition{});
}
