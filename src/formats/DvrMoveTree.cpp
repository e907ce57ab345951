/*
 * Stores the move tree in preorder, as a 4-byte record per node, optionally followed by a
 * length-prefixed UTF-16 comment. The leaf and sibling flags are enough for ReadPreorder to
 * rebuild the tree's shape. ReadDvrNode reads one record without building a node.
 */
#include "DvrMoveTree.h"

#include "DvrHeaderBlock.h"
#include "FixedText.h"
#include "LittleEndian.h"
#include "PreorderTree.h"

namespace dv {

namespace {

enum : std::uint8_t {
    flLeaf = 1,    // no children
    flSibling = 2, // not the last child of its parent
    flComment = 4, // a comment follows the node record
};

// Version 2 packs a square as y × BoardWidth + x.
char squareByte(TNodeSquare s) { return static_cast<char>((s.y * BoardWidth + s.x) & 0xFF); }

TNodeSquare decodeSquare(std::uint8_t code, std::int32_t version)
{
    // Version 1 keeps x in the high nibble and y in the low one: 0x23 is x = 2, y = 3.
    if (version == DvrVersion1)
        return {static_cast<std::int8_t>(code >> 4), static_cast<std::int8_t>(code & 15)};
    return {static_cast<std::int8_t>(code % BoardWidth), static_cast<std::int8_t>(code / BoardWidth)};
}

} // namespace

void WriteDvrTree(QByteArray& out, const TMoveNode& root)
{
    WalkPreorder(root, [&](const TMoveNode& node, bool isRoot, bool sibling) {
        const bool comment = !node.comment.isEmpty();
        const char record[4] = {
            static_cast<char>((node.child.empty() ? flLeaf : 0) | (sibling ? flSibling : 0) |
                              (comment ? flComment : 0)),
            static_cast<char>(node.select >= 1 && node.select <= 254 ? node.select : 0),
            isRoot ? '\0' : squareByte(node.from),
            isRoot ? '\0' : squareByte(node.to),
        };
        out.append(record, 4);
        if (comment) {
            // The length counts bytes, two per UTF-16 unit.
            AppendI32(out, static_cast<std::int32_t>(2 * node.comment.size()));
            out.append(TextToUtf16Le(node.comment));
        }
    });
}

bool ReadDvrNode(TByteReader& reader, std::int32_t version, bool isRoot, TDvrNode& node)
{
    QByteArrayView record;
    if (!reader.readBytes(4, record))
        return false;
    const auto flagByte = static_cast<std::uint8_t>(record[0]);
    std::int32_t length = 0;
    // The length is read only when the comment flag is set. Without the flag, length stays 0 and
    // no comment bytes are read.
    if ((flagByte & flComment) && !reader.readI32(length))
        return false;
    node.comment = {};
    // A zero or negative length leaves the comment empty; a length beyond the remaining data fails
    // the read.
    if (length > 0 && !reader.readBytes(length, node.comment))
        return false;
    if (isRoot) {
        node.from = node.to = NoSquare;
    } else {
        node.from = decodeSquare(static_cast<std::uint8_t>(record[2]), version);
        node.to = decodeSquare(static_cast<std::uint8_t>(record[3]), version);
    }
    node.select = static_cast<std::uint8_t>(record[1]);
    node.leaf = flagByte & flLeaf;
    node.sibling = flagByte & flSibling;
    return true;
}

bool ReadDvrTree(TByteReader& reader, TMoveNode& root, std::int32_t version, bool keepSelections)
{
    return ReadPreorder(root, [&](TMoveNode& node, bool isRoot, TPreorderFlags& flags) {
        TDvrNode stored;
        if (!ReadDvrNode(reader, version, isRoot, stored))
            return false;
        node.from = stored.from;
        node.to = stored.to;
        // Without keepSelections, every stored selection is dropped to 0.
        node.select = keepSelections ? stored.select : 0;
        node.comment = Utf16LeToText(stored.comment);
        flags.leaf = stored.leaf;
        flags.sibling = stored.sibling;
        return true;
    });
}

} // namespace dv
