/*
 * Maps the seven text fields of the library information block onto fixed byte ranges and reads or
 * writes them as UTF-16 text. In order they take bytes 0–512, 512–768, 768–832, 832–896, 896–960,
 * 960–1024 and 1024 to the block's end. Reading tolerates a short block field by field, while
 * every write expects a block of exactly DVLInfoSize bytes.
 */
#include "DVLInfoBlock.h"

#include "DVLFormat.h"
#include "formats/FixedText.h"

#include "core/InternalError.h"

namespace dv {

namespace {

struct Field {
    int at;    // byte offset in the block
    int chars; // UTF-16 characters, terminator included
};

constexpr Field Name{0, 256};
constexpr Field DataFrom{512, 128};
constexpr Field Creator{768, 32};
constexpr Field CreatorEmail{832, 32};
constexpr Field DateCreated{896, 32};
// 64 bytes at offset 960 hold 32 characters, ending where Memo starts at 1024.
constexpr Field DateModified{DVLDateModifiedAt, DVLDateModifiedBytes / 2};
constexpr Field Memo{1024, 32768};
// Memo's 32768 characters take 65536 bytes, so 1024 + 65536 fills the 66560-byte block exactly.
static_assert(Memo.at + 2 * Memo.chars == DVLInfoSize);

QString readField(QByteArrayView block, Field f)
{
    // Each field is checked alone, so a block cut inside Memo still yields the six fields before
    // it.
    if (block.size() < f.at + 2 * f.chars)
        return {};
    return Utf16LeToText(block.sliced(f.at, 2 * f.chars));
}

void writeField(QByteArray& block, Field f, const QString& text)
{
    DV_ASSERT(block.size() == DVLInfoSize);
    WriteFixedText(block.data() + f.at, f.chars, text);
}

} // namespace

TDVLInfo ReadDVLInfo(QByteArrayView block)
{
    return {readField(block, Name),        readField(block, DataFrom),     readField(block, Creator),
            readField(block, CreatorEmail), readField(block, DateCreated), readField(block, DateModified),
            readField(block, Memo)};
}

QByteArray NewDVLInfoBlock(const QString& now)
{
    QByteArray block(DVLInfoSize, '\0');
    writeField(block, DateCreated, now);
    writeField(block, DateModified, now);
    return block;
}

void WriteDVLInfoFields(QByteArray& block, const TDVLInfo& info)
{
    writeField(block, Name, info.Name);
    writeField(block, DataFrom, info.DataFrom);
    writeField(block, Creator, info.Creator);
    writeField(block, CreatorEmail, info.CreatorEmail);
    writeField(block, Memo, info.Memo);
}

QByteArray DVLDateField(const QString& text)
{
    QByteArray field(DVLDateModifiedBytes, '\0');
    // DateModified.chars is 32, so the date is cut to 31 characters and a terminator.
    WriteFixedText(field.data(), DateModified.chars, text);
    return field;
}

} // namespace dv
