/*
 * Lays out the DVR header block as one table of fields, and uses the same table for writing and
 * reading, so both agree on every offset. Each entry gives a field's kind, its size and, for texts
 * and numbers, a member pointer into TXQDataHeader. Encoding and decoding walk the table in order,
 * skip the fields version 1 lacks and advance by each field's byte size.
 */
#include "DvrHeaderBlock.h"

#include "FixedText.h"
#include "GuidBytes.h"
#include "LittleEndian.h"

#include "core/InternalError.h"

#include <cstring>

namespace dv {

namespace {

const char DvrMagic[] = "Dorvanta Record"; // 15 characters and the terminator: 16 bytes

enum class TItemKind : std::uint8_t { Guid, Reserved, Text, Int, Ecco, Board };

// One field of the block; `size` counts characters for texts, bytes otherwise.
struct TItem {
    TItemKind kind;
    int size;
    // Member pointers let one loop read and write any field: `text` is set for Text items,
    // `number` for Int and Ecco items.
    QString TXQDataHeader::*text = nullptr;
    std::int32_t TXQDataHeader::*number = nullptr;
    // Fields stored only by version 2; in a version 1 block they are absent and the following
    // fields move forward.
    bool sinceVersion2 = false;
};

constexpr TItem text(QString TXQDataHeader::*field, int chars, bool sinceVersion2 = false)
{
    return {TItemKind::Text, chars, field, nullptr, sinceVersion2};
}
constexpr TItem number(std::int32_t TXQDataHeader::*field) { return {TItemKind::Int, 4, nullptr, field}; }

using H = TXQDataHeader;

// The fields in stored order; version 1 lacks the three marked ones.
constexpr TItem Layout[] = {
    {TItemKind::Guid, GuidSize},
    {TItemKind::Reserved, 16},
    text(&H::script, 64, true),
    text(&H::name, 64),
    text(&H::url, 128),
    text(&H::from, 32),
    text(&H::contesttype, 32),
    text(&H::contest, 32),
    text(&H::round, 32),
    text(&H::group, 16),
    text(&H::table, 16),
    text(&H::date, 32),
    text(&H::site, 32),
    text(&H::timerule, 32),
    text(&H::red, 32),
    text(&H::redteam, 32),
    text(&H::redtime, 32),
    text(&H::redrating, 16),
    text(&H::black, 32),
    text(&H::blackteam, 32),
    text(&H::blacktime, 32),
    text(&H::blackrating, 16),
    text(&H::referee, 32, true),
    text(&H::recorder, 32, true),
    text(&H::commentator, 32),
    text(&H::commentatorurl, 32),
    text(&H::creator, 32),
    text(&H::creatorurl, 32),
    text(&H::datecreated, 32),
    text(&H::datemodified, 32),
    {TItemKind::Ecco, 4, nullptr, &H::ecco},
    number(&H::recordtype),
    text(&H::recordkind, 16),
    number(&H::recordresult),
    text(&H::resulttype, 16),
    number(&H::color),
    number(&H::bout),
    {TItemKind::Board, BoardCells},
    number(&H::lastpos),
};

// Texts take two bytes per character as UTF-16 units: a 64-character field takes 128 bytes.
constexpr int bytesOf(const TItem& item) { return item.kind == TItemKind::Text ? 2 * item.size : item.size; }

constexpr bool inVersion(const TItem& item, std::int32_t version)
{
    // Version 2 takes every field; any other version value drops the marked ones.
    return version == DvrVersion2 || !item.sinceVersion2;
}

constexpr int blockSize(std::int32_t version)
{
    int size = 0;
    for (const TItem& item : Layout)
        if (inVersion(item, version))
            size += bytesOf(item);
    return size;
}
// Version 2 adds texts of 64, 32 and 32 characters: (64 + 32 + 32) × 2 = 256 bytes, and 1938 + 256
// = 2194.
static_assert(blockSize(DvrVersion1) == 1938 && blockSize(DvrVersion2) == 2194);

// Keeps the low three bytes; the top byte is cleared both when writing and when reading.
constexpr std::int32_t EccoMask = 0x00FFFFFF;

// Empty (0) or a coloured piece of a defined kind.
bool validSquareByte(std::uint8_t code)
{
    // The high nibble must be red or black and the low nibble a kind from pkRook to pkPawn; zero
    // alone stands for an empty square.
    const int color = code >> 4, kind = code & 15;
    return code == 0 || ((color == pcRed || color == pcBlack) && kind >= pkRook && kind <= pkPawn);
}

} // namespace

int DvrHeaderBlockSize(std::int32_t version)
{
    return version == DvrVersion1 || version == DvrVersion2 ? blockSize(version) : 0;
}

QByteArray DvrPreamble()
{
    // sizeof includes the terminator, so the magic fills 16 bytes and the version follows at
    // offset 16, making 20 bytes.
    QByteArray preamble(DvrMagic, sizeof DvrMagic);
    AppendI32(preamble, DvrVersion2);
    return preamble;
}

TXQFileResult CheckDvrPreamble(QByteArrayView preamble, std::int32_t& version)
{
    if (preamble.size() < DvrPreambleSize)
        return xrFormatError;
    const QByteArrayView magic = preamble.first(16);
    // Compares only up to the first zero byte; 16 bytes without one cannot equal the 15-character
    // magic.
    const qsizetype end = magic.indexOf('\0');
    if ((end < 0 ? magic : magic.first(end)) != QByteArrayView(DvrMagic))
        return xrFormatError;
    version = GetI32(preamble.data() + 16);
    if (version > DvrVersion2)
        return xrVersionTooNew;
    // DvrHeaderBlockSize is 0 for any version but 1 and 2, so version 0 or a negative value is a
    // format error.
    return DvrHeaderBlockSize(version) > 0 ? xrOK : xrFormatError;
}

QByteArray EncodeDvrHeaderBlock(const TXQDataHeader& header, std::int32_t version)
{
    const int size = DvrHeaderBlockSize(version);
    DV_ASSERT(size > 0);
    // Zero-filled, so the Reserved field, which is never written, stays zero.
    QByteArray block(size, '\0');
    char* at = block.data();
    for (const TItem& item : Layout) {
        if (!inVersion(item, version))
            continue;
        switch (item.kind) {
        case TItemKind::Guid:
            if (!GuidTextToBytes(header.guid, at))
                NewGuidBytes(at);
            break;
        case TItemKind::Reserved:
            break;
        case TItemKind::Text:
            WriteFixedText(at, item.size, header.*item.text);
            break;
        case TItemKind::Ecco:
            PutI32(at, header.ecco & EccoMask);
            break;
        case TItemKind::Int:
            PutI32(at, header.*item.number);
            break;
        case TItemKind::Board:
            for (int y = 0; y < BoardHeight; ++y)
                for (int x = 0; x < BoardWidth; ++x)
                    at[squareIndex(x, y)] = static_cast<char>(pieceCode(header.board.at(x, y)) & 0xFF);
            break;
        }
        // Advances past every field, Reserved included, so the offsets follow the table.
        at += bytesOf(item);
    }
    return block;
}

bool DecodeDvrHeaderBlock(QByteArrayView block, std::int32_t version, TXQDataHeader& header, bool guidText)
{
    const int size = DvrHeaderBlockSize(version);
    // The caller must have checked the version and must supply the whole block.
    DV_ASSERT(size > 0 && block.size() >= size);
    const char* at = block.data();
    for (const TItem& item : Layout) {
        if (!inVersion(item, version))
            continue;
        switch (item.kind) {
        case TItemKind::Guid:
            if (guidText)
                header.guid = GuidBytesToText(QByteArrayView(at, GuidSize));
            break;
        case TItemKind::Reserved:
            break;
        case TItemKind::Text:
            header.*item.text = Utf16LeToText(QByteArrayView(at, 2 * item.size));
            break;
        case TItemKind::Ecco:
            header.ecco = GetI32(at) & EccoMask;
            break;
        case TItemKind::Int:
            header.*item.number = GetI32(at);
            break;
        case TItemKind::Board:
            for (int y = 0; y < BoardHeight; ++y)
                for (int x = 0; x < BoardWidth; ++x) {
                    const auto code = static_cast<std::uint8_t>(at[squareIndex(x, y)]);
                    if (!validSquareByte(code))
                        return false;
                    header.board.at(x, y) = pieceFromCode(code);
                }
            break;
        }
        at += bytesOf(item);
    }
    // noeatstep is not stored in the block and is reset here.
    header.noeatstep = 0;
    return true;
}

} // namespace dv
