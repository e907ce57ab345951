/*
 * Builds a record's index entry by feeding its move tree, node by node in pre-order, into a
 * TIndexEntryBuilder. Start takes the header's fields and writes its header lines of text. Node
 * adds comments to the searchable text and writes each leaf's whole line of moves. Take packs the
 * lines and texts into the entry and resets the builder. MakeIndexEntry walks a tree in memory
 * with an explicit stack, while MakeIndexEntryFromDvr walks the stored stream with one builder per
 * thread.
 */
#include "IndexEntryBuilder.h"

#include "formats/DvrRecordWalk.h"
#include "formats/FixedText.h"
#include "formats/GuidBytes.h"

#include "core/Rules.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace dv {

namespace {

void appendHeaderText(QString& text, const TXQDataHeader& h)
{
    // Fields are written in this fixed order, each as its prefix, its value and CRLF; empty fields
    // leave no line.
    const std::pair<const char*, const QString*> fields[] = {
        {"script:", &h.script},       {"name:", &h.name},           {"url:", &h.url},
        {"from:", &h.from},           {"contesttype:", &h.contesttype}, {"contest:", &h.contest},
        {"round:", &h.round},         {"group:", &h.group},         {"table:", &h.table},
        {"date:", &h.date},           {"site:", &h.site},           {"timerule:", &h.timerule},
        {"red:", &h.red},             {"redteam:", &h.redteam},     {"redtime:", &h.redtime},
        {"redrating:", &h.redrating}, {"black:", &h.black},         {"blackteam:", &h.blackteam},
        {"blacktime:", &h.blacktime}, {"blackrating:", &h.blackrating}, {"referee:", &h.referee},
        {"recorder:", &h.recorder},   {"commentator:", &h.commentator}, {"commentatorurl:", &h.commentatorurl},
        {"creator:", &h.creator},     {"creatorurl:", &h.creatorurl}, {"recordkind:", &h.recordkind},
        {"resulttype:", &h.resulttype},
    };
    for (const auto& [prefix, value] : fields)
        if (!value->isEmpty()) {
            text += QLatin1StringView(prefix);
            text += *value;
            text += QLatin1StringView("\r\n");
        }
}

constexpr bool onBoard(TNodeSquare s) { return s.x >= 0 && s.x < BoardWidth && s.y >= 0 && s.y < BoardHeight; }

} // namespace

TRecordIndexEntry TIndexEntryBuilder::Take(const TScriptConverter* toInterfaceScript)
{
    // The leaf lines gathered by Node are in the index file form; TIndexLines turns them into its
    // shared form.
    m_entry.lines = TIndexLines(QByteArrayView(m_lines.data(), qsizetype(m_lines.size())));
    if (toInterfaceScript) {
        const auto& convert = *toInterfaceScript;
        m_entry.texts.Set(m_title, m_red, m_black, m_text, convert(m_red.toString()), convert(m_black.toString()),
                          convert(m_text));
    } else {
        m_entry.texts.Set(m_title, m_red, m_black, m_text);
    }
    // The entry is moved out and a default one left in its place; the buffers keep their room for
    // the next Start.
    return std::exchange(m_entry, TRecordIndexEntry());
}

void TIndexEntryBuilder::Start(const TXQDataHeader& header, std::int32_t library)
{
    m_entry = TRecordIndexEntry();
    m_text.resize(0); // keeps its room
    m_lines.clear();
    m_path.clear();
    m_skipBelow = -1;
    TRecordIndexEntry& e = m_entry;
    e.library = library;
    if (!GuidTextToBytes(header.guid, e.guid))
        std::fill(std::begin(e.guid), std::end(e.guid), 0);
    e.initial = packPosition(header.board);
    // The title is cut to 63 characters and the names to 31; the views point into `header`.
    m_title = QStringView(header.name).left(63);
    m_red = QStringView(header.red).left(31);
    m_black = QStringView(header.black).left(31);
    e.recordtype = header.recordtype;
    e.result = header.recordresult;
    e.ecco = header.ecco;
    appendHeaderText(m_text, header);
}

void TIndexEntryBuilder::Node(int depth, TNodeSquare from, TNodeSquare to, const QString& comment, bool leaf)
{
    // A skip ends at the first node no deeper than the one that began it: after a skip at depth 5,
    // nodes at 6 and 7 are dropped and the next node at depth 5 or less is taken again.
    if (m_skipBelow >= 0) {
        if (depth > m_skipBelow)
            return;
        m_skipBelow = -1;
    }
    // A node past IndexMaxDepth is left out with its whole subtree, comment included.
    if (depth > IndexMaxDepth) {
        m_skipBelow = depth;
        return;
    }
    TRecordIndexEntry& e = m_entry;
    e.maxDepth = std::max(e.maxDepth, depth);
    if (!comment.isEmpty()) {
        m_text += comment;
        m_text += QLatin1StringView("\r\n");
    }
    if (depth > 0) {
        // An off-board square drops this move and its subtree, though the node's depth and comment
        // were already taken.
        if (!onBoard(from) || !onBoard(to)) {
            m_skipBelow = depth;
            return;
        }
        // The path is cut to the parent's moves and this move is added: at depth 3 the first 4
        // bytes stay and 6 result.
        m_path.resize(size_t(depth - 1) * 2);
        m_path.push_back(std::uint8_t(squareIndex(from.x, from.y)));
        m_path.push_back(std::uint8_t(squareIndex(to.x, to.y)));
    }
    // A leaf writes its whole line as the file form lists it, a little-endian 16-bit move count
    // and then the path; a root with no children writes no line.
    if (leaf && depth > 0) {
        const int n = int(m_path.size() / 2);
        m_lines.push_back(std::uint8_t(n & 0xFF));
        m_lines.push_back(std::uint8_t(n >> 8));
        m_lines.insert(m_lines.end(), m_path.begin(), m_path.end());
    }
}

TRecordIndexEntry MakeIndexEntry(const TXQDataHeader& header, const TMoveNode& root, std::int32_t library,
                                 const TScriptConverter* toInterfaceScript)
{
    TIndexEntryBuilder builder(header, library);
    // Depth first, children in order, as the stored form lists the nodes.
    struct Pending {
        const TMoveNode* node;
        int depth;
    };
    std::vector<Pending> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        builder.Node(depth, node->from, node->to, node->comment, node->child.empty());
        // Children are pushed last first so that the first child is popped next, which gives the
        // stored pre-order.
        for (auto it = node->child.rbegin(); it != node->child.rend(); ++it)
            pending.push_back({it->get(), depth + 1});
    }
    return builder.Take(toInterfaceScript);
}

bool MakeIndexEntryFromDvr(QByteArrayView dvr, std::int32_t library, TRecordIndexEntry& entry,
                           const TScriptConverter* toInterfaceScript)
{
    // One builder per decoding thread: its buffers grow to the largest
    // record once instead of being allocated again for every record.
    thread_local TIndexEntryBuilder builder;
    TXQDataHeader header;
    bool started = false;
    // The GUID's bytes are taken as they are stored, not made into text and
    // read back.
    const bool read = WalkDvrRecord(
        dvr, header,
        [&](const TDvrNode& node, int depth) {
            // Start waits for the first node, so it reads `header` as the walk has filled it.
            if (!started)
                builder.Start(header, library);
            started = true;
            // An empty comment is passed as an empty string without decoding.
            builder.Node(depth, node.from, node.to, node.comment.isEmpty() ? QString() : Utf16LeToText(node.comment),
                         node.leaf);
        },
        false);
    if (!read)
        return false;
    entry = builder.Take(toInterfaceScript);
    // The GUID that Start parsed from text is overwritten with the stream's own bytes.
    std::memcpy(entry.guid, DvrGuidBytes(dvr), GuidSize);
    return true;
}

} // namespace dv
