/*
 * Reads and writes the .xqf record format. LoadFromBytes checks the header mark, derives the keys
 * of obscured versions with makeKeys, reads the header texts through TextFields, places the start
 * pieces with readPieces, removes the stream key from the tree bytes and rebuilds the tree record
 * by record through readNode. SaveToBytes refuses texts GBK cannot hold, then writes an unobscured
 * version 10 header and one record per node in preorder. SaveToStream turns such a refusal into
 * LastErrorDetail.
 */
#include "XQXQFFile.h"

#include "ByteReader.h"
#include "ChineseCodec.h"
#include "CodePageText.h"
#include "LittleEndian.h"
#include "PreorderTree.h"
#include "RecordFileIO.h"

#include "core/PieceSlots.h"

#include <QIODevice>

#include <array>
#include <cstdint>

namespace dv {

namespace {

// File filter pattern and its caption in simplified Chinese, traditional Chinese and English.
const TXQFileTraits XqfTraits{
    u"*.xqf",
    {u"象棋演播室文件 (*.xqf)", u"象棋演播室檔案 (*.xqf)", u"XQStudio Files (*.xqf)"},
    true, true, false, true, false,
};

constexpr int HeaderDataSize = 512; // the rest of the 1024-byte header is zero
constexpr int HeaderSize = 1024;
// Saving always writes this version; being below FirstObscuredVersion, its keys read back as zero
// and its bytes as stored.
constexpr int WrittenVersion = 10;
constexpr int FirstObscuredVersion = 11;
constexpr int FirstShuffledPiecesVersion = 12;
// 32 bytes, one per piece slot 1..32 in order, each a square value or AbsentPiece.
constexpr int PiecesAt = 16;
constexpr int ResultAt = 51;
constexpr int RecordTypeAt = 64;
// Stored source and target bytes add these biases to the square value, so the root record, with
// squares 0, stores exactly 24 and 32.
constexpr std::uint8_t SourceBias = 24;
constexpr std::uint8_t TargetBias = 32;
// On reading, any value not below BoardCells leaves that slot off the board.
constexpr std::uint8_t AbsentPiece = 255;

// The published format's own key text; the stream key is built from it.
constexpr char KeyText[] = "[(C) Copyright Mr. Dong Shiwei.]";
static_assert(sizeof(KeyText) == 33);

// Tag bits in the version 11 layout; older files are converted to it.
constexpr std::uint8_t TagChildren = 0x80;
constexpr std::uint8_t TagSibling = 0x40;
constexpr std::uint8_t TagComment = 0x20;

// One header text: the length byte sits at `at` and the text follows, so at most size - 1 bytes;
// the member pointer lets one table drive both reading and writing.
struct TTextField {
    int at;
    int size; // the length byte included
    QString TXQDataHeader::*field;
};
using H = TXQDataHeader;
// Every field ends by byte 496, within the 512 bytes LoadFromBytes requires.
const TTextField TextFields[] = {
    {80, 64, &H::name},         {208, 64, &H::contest},    {272, 16, &H::date},      {288, 16, &H::site},
    {304, 16, &H::red},         {320, 16, &H::black},      {336, 64, &H::timerule},  {400, 16, &H::redtime},
    {416, 16, &H::blacktime},   {464, 16, &H::commentator}, {480, 16, &H::creator},
};

// What an obscured file needs to be read back: offsets of the squares and of
// the comment lengths, and the 32-byte key subtracted from every byte after
// the header. All zero for version 10 and older.
struct TXqfKeys {
    std::uint8_t squares = 0;
    std::uint8_t source = 0;
    std::uint8_t target = 0;
    // Subtracted, with wrap-around, from each stored comment length of version 11 and later.
    std::int32_t commentLength = 0;
    // Tree byte i after the header is stored plus stream[i % 32].
    std::array<std::uint8_t, 32> stream{};
};

// The cast keeps the result modulo 256: for v = 1, 54 + 221 = 275 becomes 19.
std::uint8_t keyFactor(std::uint8_t v) { return std::uint8_t(54 * v * v + 221); }

TXqfKeys makeKeys(const std::uint8_t* h, int version)
{
    TXqfKeys keys;
    // Zero keys let old versions take the same reading path: subtracting 0 leaves each byte as
    // stored.
    if (version < FirstObscuredVersion)
        return keys;
    // The square keys form a chain: source depends on squares and byte 14, target on source and
    // byte 15. For h[13] = 1, squares = 1 * 19 = 19.
    keys.squares = std::uint8_t(h[13] * keyFactor(h[13]));
    keys.source = std::uint8_t(keys.squares * keyFactor(h[14]));
    keys.target = std::uint8_t(keys.source * keyFactor(h[15]));
    // Always 767..32766; for h[12] = 1 and h[13] = 2 it is 258 + 767 = 1025.
    keys.commentLength = ((h[12] * 256 + h[13]) % 32000) + 767;
    std::uint8_t a[4];
    for (int j = 0; j < 4; ++j)
        a[j] = h[8 + j] | (h[12 + j] & h[3]);
    for (int i = 0; i < 32; ++i)
        keys.stream[i] = a[i % 4] & std::uint8_t(KeyText[i]);
    return keys;
}

// Any ReadCode other than 1 reads as GBK.
TChineseCodec readCodec(int code) { return code == 1 ? TChineseCodec::Big5 : TChineseCodec::GBK; }

// The 32 start squares, in piece slot order.
TBoard readPieces(const std::uint8_t* h, int version, std::uint8_t squareKey)
{
    std::array<std::uint8_t, 32> square;
    for (int i = 0; i < 32; ++i) {
        const std::uint8_t value = std::uint8_t(h[PiecesAt + i] - squareKey);
        // From version 12 the stored order is rotated by squareKey + 1: with squareKey 5, stored
        // byte 0 belongs to slot index 6; squareKey 255 wraps byte 0 back to index 0.
        if (version >= FirstShuffledPiecesVersion)
            square[(squareKey + 1 + i) % 32] = value;
        else
            square[i] = value;
    }
    TBoard board = EmptyBoard;
    for (int i = 0; i < 32; ++i)
        if (square[i] < BoardCells)
            board.at(square[i] / 10, 9 - square[i] % 10) = PieceSlots[i + 1];
    return board;
}

// Value 47 gives file 4, rank 9 - 7 = 2; values of 100 or more give files beyond the board.
TNodeSquare squareOf(std::uint8_t value) { return {std::int8_t(value / 10), std::int8_t(9 - value % 10)}; }

std::uint8_t squareByte(TNodeSquare s) { return std::uint8_t(s.x * 10 + 9 - s.y); }

// Reads one stored node into `node`; the flags describe what follows it.
bool readNode(TByteReader& reader, int version, const TXqfKeys& keys, TChineseCodec codec, TMoveNode& node,
              TPreorderFlags& flags)
{
    std::uint8_t source = 0, target = 0, tag = 0, reserved = 0;
    // Each record begins with four bytes: source, target, tag and an unused byte.
    if (!reader.readU8(source) || !reader.readU8(target) || !reader.readU8(tag) || !reader.readU8(reserved))
        return false;
    std::int32_t length = 0;
    // Before version 11 a comment length always follows, and the tag holds children in its high
    // nibble and a sibling in its low one; any set bit maps to TagChildren or TagSibling, so 0x3A
    // becomes 0xC0.
    if (version < FirstObscuredVersion) {
        if (!reader.readI32(length))
            return false;
        tag = ((tag & 0xF0) ? TagChildren : 0) | ((tag & 0x0F) ? TagSibling : 0);
    } else if (tag & TagComment) {
        if (!reader.readI32(length))
            return false;
        // Unsigned subtraction wraps instead of overflowing; a result of zero or less reads no
        // text.
        length = std::int32_t(std::uint32_t(length) - std::uint32_t(keys.commentLength));
    }
    node.from = squareOf(std::uint8_t(source - SourceBias - keys.source));
    node.to = squareOf(std::uint8_t(target - TargetBias - keys.target));
    node.comment.clear();
    if (length > 0) {
        QByteArrayView text;
        if (!reader.readBytes(length, text))
            return false;
        node.comment = DecodeChinese(text.toByteArray(), codec);
    }
    // Without TagChildren the node ends its line; TagSibling says another variation follows at
    // this level.
    flags.leaf = !(tag & TagChildren);
    flags.sibling = tag & TagSibling;
    return true;
}

// GBK bytes of at most `limit` bytes, cut before a character rather than
// through one.
QByteArray encodeCut(const QString& text, int limit)
{
    QByteArray bytes = EncodeChinese(text, TChineseCodec::GBK);
    // Drops one character at a time from the end and encodes the prefix again until it fits: 40
    // two-byte characters with limit 15 end at 7 characters, 14 bytes.
    for (qsizetype chars = text.size(); bytes.size() > limit && chars > 0;) {
        --chars;
        // When the dropped position is the low half of a surrogate pair, its high half goes too.
        if (chars > 0 && text[chars].isLowSurrogate())
            --chars;
        bytes = EncodeChinese(text.left(chars), TChineseCodec::GBK);
    }
    return bytes;
}

// The characters of the written texts that GBK lacks, once each.
QString missingCharacters(const TXQDataHeader& header, const TMoveNode& root)
{
    QString texts;
    for (const TTextField& f : TextFields)
        texts += header.*f.field;
    ForEachNode(root, [&](const TMoveNode& node) { texts += node.comment; });
    QByteArray bytes;
    QString missing;
    EncodeForCodePage(texts, TChineseCodec::GBK, bytes, missing);
    return missing;
}

} // namespace

TXQXQFFile::TXQXQFFile() : TXQFile(XqfTraits) {}

TXQFileResult TXQXQFFile::LoadFromBytes(QByteArrayView data, TXQDataHeader& header, TMoveNode& root) const
{
    if (data.size() < HeaderDataSize)
        return xrFileReadError;
    const auto* h = reinterpret_cast<const std::uint8_t*>(data.data());
    // Files not starting with 'X' 'Q' are refused before any other byte is used.
    if (h[0] != 'X' || h[1] != 'Q')
        return xrUnsupported;
    const int version = h[2];
    const TXqfKeys keys = makeKeys(h, version);
    const TChineseCodec codec = readCodec(ReadCode);

    InitHeader(header);
    for (const TTextField& f : TextFields) {
        // The stored length is capped at the field's room: a name length byte of 200 reads only 63
        // bytes.
        const int length = qMin<int>(h[f.at], f.size - 1);
        header.*f.field = DecodeChinese(QByteArray(data.data() + f.at + 1, length), codec);
    }
    header.recordresult = h[ResultAt];
    header.bout = 1;
    // Stored zero-based; SaveToBytes subtracts the one again.
    header.recordtype = h[RecordTypeAt] + 1;
    // Red moves first unless the first move's source holds a black piece, checked below.
    header.color = pcRed;
    header.board = readPieces(h, version, keys.squares);

    // Every byte after the header is obscured by the key byte of its place.
    QByteArray tree = data.size() > HeaderSize ? data.sliced(HeaderSize).toByteArray() : QByteArray();
    if (version >= FirstObscuredVersion)
        for (qsizetype i = 0; i < tree.size(); ++i)
            tree[i] = char(std::uint8_t(tree[i]) - keys.stream[i % 32]);

    deleteall(root);
    TByteReader reader(tree);
    // A damaged tree keeps what was read before the damage.
    ReadPreorder(root, [&](TMoveNode& node, bool, TPreorderFlags& flags) {
        // The first record of the tree is the root's, which SaveToBytes writes with zero squares
        // before the first move.
        return readNode(reader, version, keys, codec, node, flags);
    });

    if (!root.child.empty()) {
        const TNodeSquare first = root.child.front()->from;
        // The source comes from file data, so it is range-checked before the board is indexed;
        // value 200 would give file 20.
        if (inRange(first.x, first.y) && !isEmpty(header.board.at(first.x, first.y)))
            header.color = header.board.at(first.x, first.y).Color;
    }
    return xrOK;
}

QByteArray TXQXQFFile::SaveToBytes(const TXQDataHeader& header, const TMoveNode& root, QString* missing) const
{
    const QString lacking = missingCharacters(header, root);
    if (missing)
        *missing = lacking;
    if (!lacking.isEmpty())
        return QByteArray();

    // Starts as 1024 zero bytes; anything not written below, including the upper 512 bytes, stays
    // zero.
    QByteArray out(HeaderSize, '\0');
    out[0] = 'X';
    out[1] = 'Q';
    out[2] = char(WrittenVersion);
    for (const TTextField& f : TextFields) {
        // Cut to whole characters within the field's room; the length byte then holds the cut
        // size.
        const QByteArray text = encodeCut(header.*f.field, f.size - 1);
        out[f.at] = char(text.size());
        out.replace(f.at + 1, text.size(), text);
    }
    // Results outside 0..3 are clamped, so 7 is written as 3.
    out[ResultAt] = char(qBound(0, header.recordresult, 3));
    out[RecordTypeAt] = char(std::uint8_t(header.recordtype - 1));
    // Every slot starts absent; only slots numberpieces finds on the board are overwritten.
    for (int i = 0; i < 32; ++i)
        out[PiecesAt + i] = char(AbsentPiece);
    const TSlotGrid slotGrid = numberpieces(header.board);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (const int slot = slotGrid[x * BoardHeight + y]; slot > 0)
                out[PiecesAt + slot - 1] = char(x * 10 + 9 - y);

    WalkPreorder(root, [&](const TMoveNode& node, bool isRoot, bool sibling) {
        // The root has no move, so it stores only the biases, read back as square 0.
        out += char(isRoot ? SourceBias : std::uint8_t(squareByte(node.from) + SourceBias));
        out += char(isRoot ? TargetBias : std::uint8_t(squareByte(node.to) + TargetBias));
        // Version 10 tag layout, matching the nibble conversion in readNode.
        out += char((node.child.empty() ? 0 : 0xF0) | (sibling ? 0x0F : 0));
        out += '\0';
        const QByteArray comment = EncodeChinese(node.comment, TChineseCodec::GBK);
        // Version 10 stores a length for every node, 0 without a comment.
        AppendI32(out, std::int32_t(comment.size()));
        out += comment;
    });
    return out;
}

TXQFileResult TXQXQFFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    QByteArray data;
    if (const TXQFileResult result = ReadWholeFile(fileName, data); result != xrOK)
        return result;
    return LoadFromBytes(data, header, root);
}

TXQFileResult TXQXQFFile::SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root)
{
    // Cleared first so a successful save leaves no detail from an earlier failure.
    SetLastErrorDetail(QString());
    QString missing;
    const QByteArray bytes = SaveToBytes(header, root, &missing);
    if (!missing.isEmpty()) {
        SetLastErrorDetail(MissingCharactersMessage(missing, TChineseCodec::GBK, Language()));
        return xrFileWriteError;
    }
    // A short write counts as a failure.
    return stream.write(bytes) == bytes.size() ? xrOK : xrFileWriteError;
}

TXQFileResult TXQXQFFile::SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root)
{
    return WriteFileSafely(fileName, [&](QIODevice& file) { return SaveToStream(file, header, root); });
}

} // namespace dv
