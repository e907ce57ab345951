/*
 * Reads and writes the two block kinds of an older library body. The library block holds
 * length-prefixed texts, two fixed-width dates and a count. A record block starts with its own
 * total size, then piece squares, numbers and texts, a 6-byte entry per move, and finally all move
 * comments as one text split by line breaks. Each writer and its parser go field for field in the
 * same order, so a change to one needs the same change in the other. The parsers fill a local
 * object and move it into the caller's object only after every field has read.
 */
#include "LegacyBlocks.h"

#include "core/AnsiText.h"
#include "formats/ByteReader.h"
#include "formats/LittleEndian.h"

#include <QList>

namespace dv {

namespace {

// Each date takes exactly this many bytes in both blocks: putDate pads to it, and getDate always
// consumes it.
constexpr int DateBytes = 19;
// Separates consecutive move comments in the record block's trailing text.
const QByteArray LineBreak = QByteArrayLiteral("\r\n");

// A text is written as a 32-bit byte count of the converted bytes, then those bytes, with no
// terminator; a text that converts to 4 bytes takes 8 bytes in all.
void putText(QByteArray& out, const QString& text)
{
    const QByteArray bytes = ToAnsi(text);
    AppendI32(out, std::int32_t(bytes.size()));
    out.append(bytes);
}

// At most 19 bytes, blank-padded; a character is never cut in two.
void putDate(QByteArray& out, const QString& text)
{
    // Each round chops one UTF-16 unit and converts again. If the last character takes 2 bytes and
    // the whole converts to 20, one chop leaves 18 bytes and 1 blank follows; an empty date
    // becomes 19 blanks.
    QString date = text;
    QByteArray bytes = ToAnsi(date);
    while (bytes.size() > DateBytes) {
        date.chop(1);
        bytes = ToAnsi(date);
    }
    out.append(bytes);
    out.append(DateBytes - bytes.size(), ' ');
}

void putU8(QByteArray& out, std::uint8_t value) { out.append(char(value)); }

// Reads the count, then exactly that many bytes; false as soon as the reader cannot supply either.
bool getText(TByteReader& in, QString& text)
{
    std::int32_t size = 0;
    QByteArrayView bytes;
    if (!in.readI32(size) || !in.readBytes(size, bytes))
        return false;
    text = FromAnsi(bytes.toByteArray());
    return true;
}

// Trailing blanks and NUL bytes are both stripped, so the padding never comes back as part of the
// text, and a date that really ended in blanks loses them.
bool getDate(TByteReader& in, QString& text)
{
    QByteArrayView bytes;
    if (!in.readBytes(DateBytes, bytes))
        return false;
    QByteArray date = bytes.toByteArray();
    while (!date.isEmpty() && (date.back() == ' ' || date.back() == '\0'))
        date.chop(1);
    text = FromAnsi(date);
    return true;
}

} // namespace

// The count sits between the second date and the comment, the order ParseLibraryBlock expects.
QByteArray WriteLibraryBlock(const TLibraryHeader& header)
{
    QByteArray out;
    putText(out, header.name);
    putText(out, header.resources);
    putText(out, header.third);
    putText(out, header.creator);
    putText(out, header.email);
    putDate(out, header.created);
    putDate(out, header.modified);
    AppendI32(out, header.count);
    putText(out, header.comment);
    return out;
}

// `header` and `end` are written only after all nine fields read; `end` is the reader's position
// just past the comment.
bool ParseLibraryBlock(QByteArrayView body, TLibraryHeader& header, qsizetype& end)
{
    TByteReader in(body);
    TLibraryHeader read;
    if (!getText(in, read.name) || !getText(in, read.resources) || !getText(in, read.third)
        || !getText(in, read.creator) || !getText(in, read.email) || !getDate(in, read.created)
        || !getDate(in, read.modified) || !in.readI32(read.count) || !getText(in, read.comment))
        return false;
    header = std::move(read);
    end = in.pos();
    return true;
}

// The first four bytes are a placeholder that PutI32 overwrites at the end with the length of the
// whole block, those four bytes included.
QByteArray WriteGameBlock(const TChessGameInfo& game)
{
    QByteArray out;
    AppendI32(out, 0); // the size, known at the end
    // The 32 slot bytes are written raw, one per slot, with no length prefix.
    out.append(reinterpret_cast<const char*>(game.pieceSquares.data()), qsizetype(game.pieceSquares.size()));
    AppendI32(out, game.recordtype);
    putText(out, game.contest);
    AppendI32(out, game.bout);
    for (const QString* text : {&game.name, &game.url, &game.field8, &game.site, &game.date, &game.red, &game.black})
        putText(out, *text);
    AppendI32(out, game.recordresult);
    for (const QString* text :
         {&game.commentator, &game.commentatorurl, &game.creator, &game.creatorurl, &game.startcomment})
        putText(out, *text);
    // One byte for the side that moves first.
    putU8(out, game.redfirst);
    putDate(out, game.created);
    putDate(out, game.modified);
    // The move count, then 6 bytes per move: `no` as low then high byte, followed by from, to,
    // names12 and names34.
    AppendI32(out, std::int32_t(game.moves.size()));
    // Every move adds a line even when its comment is empty, so line k belongs to move k. For
    // example, comments "a", "", "b" become "a", CR LF, CR LF, "b".
    QString comments;
    for (const TLegacyMove& move : game.moves) {
        char entry[6] = {char(move.no & 0xFF), char(move.no >> 8), char(move.from), char(move.to), char(move.names12),
                         char(move.names34)};
        out.append(entry, 6);
        if (&move != &game.moves.front())
            comments += QString::fromLatin1(LineBreak);
        // A line break inside a comment would shift every later comment.
        comments += QString(move.comment).replace(u'\r', QStringLiteral("||")).remove(u'\n');
    }
    // The comments have no length prefix; the parser takes everything from here to the end of the
    // block.
    out.append(ToAnsi(comments));
    // With no moves and every text empty this comes to 143, which is MinGameBlockSize.
    PutI32(out.data(), std::int32_t(out.size()));
    return out;
}

// The leading size field is read past; the view's own length is what bounds every read.
bool ParseGameBlock(QByteArrayView block, TChessGameInfo& game)
{
    TByteReader in(block);
    TChessGameInfo read;
    std::int32_t size = 0;
    QByteArrayView squares;
    if (!in.readI32(size) || !in.readBytes(qsizetype(read.pieceSquares.size()), squares))
        return false;
    // The 32 slot bytes are copied as they are into the array.
    std::copy(squares.begin(), squares.end(), reinterpret_cast<char*>(read.pieceSquares.data()));
    if (!in.readI32(read.recordtype) || !getText(in, read.contest) || !in.readI32(read.bout))
        return false;
    for (QString* text : {&read.name, &read.url, &read.field8, &read.site, &read.date, &read.red, &read.black})
        if (!getText(in, *text))
            return false;
    if (!in.readI32(read.recordresult))
        return false;
    for (QString* text : {&read.commentator, &read.commentatorurl, &read.creator, &read.creatorurl, &read.startcomment})
        if (!getText(in, *text))
            return false;
    std::int32_t moves = 0;
    if (!in.readU8(read.redfirst) || !getDate(in, read.created) || !getDate(in, read.modified) || !in.readI32(moves))
        return false;
    // The count is checked against the bytes there before anything is reserved for it.
    QByteArrayView entries;
    // The product is formed in qsizetype, so a large count cannot overflow int before readBytes is
    // asked for it.
    if (moves < 0 || !in.readBytes(qsizetype(moves) * 6, entries))
        return false;
    QByteArrayView rest;
    // The comment text runs from after the entries to the end of the block.
    in.readBytes(in.remaining(), rest);
    // Split on LF only; a CR left at a line's end is dropped per line. Extra lines are ignored,
    // and moves without a line keep an empty comment.
    const QList<QByteArray> lines = rest.toByteArray().split('\n');
    read.moves.resize(std::size_t(moves));
    for (std::int32_t k = 0; k < moves; ++k) {
        const auto* e = reinterpret_cast<const std::uint8_t*>(entries.data()) + 6 * k;
        TLegacyMove& move = read.moves[std::size_t(k)];
        // Two bytes put back together, low byte first, as the writer stored them.
        move.no = std::uint16_t(e[0] | (e[1] << 8));
        move.from = e[2];
        move.to = e[3];
        move.names12 = e[4];
        move.names34 = e[5];
        if (k < lines.size()) {
            QByteArray line = lines[k];
            if (line.endsWith('\r'))
                line.chop(1);
            move.comment = FromAnsi(line);
        }
    }
    game = std::move(read);
    return true;
}

} // namespace dv
