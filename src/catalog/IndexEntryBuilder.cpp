#include "IndexEntryBuilder.h"

#include "formats/DvrRecordWalk.h"
#include "formats/FixedText.h"
#include "formats/GuidBytes.h"

#include "core/Rules.h"

#include <algorithm>

namespace dv {

namespace {

void appendHeaderText(QString& text, const TXQDataHeader& h)
{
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
        if (!value->isEmpty())
            text += QLatin1String(prefix) + *value + QLatin1String("\r\n");
}

constexpr bool onBoard(TNodeSquare s) { return s.x >= 0 && s.x < BoardWidth && s.y >= 0 && s.y < BoardHeight; }

} // namespace

TRecordIndexEntry TIndexEntryBuilder::Take(const std::function<QString(const QString&)>* toInterfaceScript)
{
    m_entry.lines = TIndexLines(m_lines);
    if (toInterfaceScript) {
        const auto& convert = *toInterfaceScript;
        m_entry.texts.Set(m_title, m_red, m_black, m_text, convert(m_red), convert(m_black), convert(m_text));
    } else {
        m_entry.texts.Set(m_title, m_red, m_black, m_text);
    }
    return std::move(m_entry);
}

TIndexEntryBuilder::TIndexEntryBuilder(const TXQDataHeader& header, std::int32_t library)
{
    TRecordIndexEntry& e = m_entry;
    e.library = library;
    if (!GuidTextToBytes(header.guid, e.guid))
        std::fill(std::begin(e.guid), std::end(e.guid), 0);
    e.initial = packPosition(header.board);
    m_title = header.name.left(63);
    m_red = header.red.left(31);
    m_black = header.black.left(31);
    e.recordtype = header.recordtype;
    e.result = header.recordresult;
    e.ecco = header.ecco;
    appendHeaderText(m_text, header);
}

void TIndexEntryBuilder::Node(int depth, TNodeSquare from, TNodeSquare to, const QString& comment, bool leaf)
{
    if (m_skipBelow >= 0) {
        if (depth > m_skipBelow)
            return;
        m_skipBelow = -1;
    }
    if (depth > IndexMaxDepth) {
        m_skipBelow = depth;
        return;
    }
    TRecordIndexEntry& e = m_entry;
    e.maxDepth = std::max(e.maxDepth, depth);
    if (!comment.isEmpty())
        m_text += comment + QLatin1String("\r\n");
    if (depth > 0) {
        if (!onBoard(from) || !onBoard(to)) {
            m_skipBelow = depth;
            return;
        }
        m_path.resize(size_t(depth - 1) * 2);
        m_path.push_back(std::uint8_t(squareIndex(from.x, from.y)));
        m_path.push_back(std::uint8_t(squareIndex(to.x, to.y)));
    }
    if (leaf && depth > 0) {
        const int n = int(m_path.size() / 2);
        m_lines.append(char(n & 0xFF));
        m_lines.append(char(n >> 8));
        m_lines.append(reinterpret_cast<const char*>(m_path.data()), qsizetype(m_path.size()));
    }
}

TRecordIndexEntry MakeIndexEntry(const TXQDataHeader& header, const TMoveNode& root, std::int32_t library,
                                 const std::function<QString(const QString&)>* toInterfaceScript)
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
        for (auto it = node->child.rbegin(); it != node->child.rend(); ++it)
            pending.push_back({it->get(), depth + 1});
    }
    return builder.Take(toInterfaceScript);
}

bool MakeIndexEntryFromDvr(QByteArrayView dvr, std::int32_t library, TRecordIndexEntry& entry,
                           const std::function<QString(const QString&)>* toInterfaceScript)
{
    TXQDataHeader header;
    std::optional<TIndexEntryBuilder> builder;
    const bool read = WalkDvrRecord(dvr, header, [&](const TDvrNode& node, int depth) {
        if (!builder)
            builder.emplace(header, library);
        builder->Node(depth, node.from, node.to, node.comment.isEmpty() ? QString() : Utf16LeToText(node.comment),
                      node.leaf);
    });
    if (!read)
        return false;
    entry = builder->Take(toInterfaceScript);
    return true;
}

} // namespace dv
