#include "RecordIndexEntry.h"

#include "formats/FixedText.h"
#include "formats/GuidBytes.h"
#include "formats/LittleEndian.h"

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

void appendLine(QByteArray& lines, const std::vector<std::uint8_t>& path)
{
    const int n = int(path.size() / 2);
    lines.append(char(n & 0xFF));
    lines.append(char(n >> 8));
    lines.append(reinterpret_cast<const char*>(path.data()), qsizetype(path.size()));
}

} // namespace

TRecordIndexEntry MakeIndexEntry(const TXQDataHeader& header, const TMoveNode& root, std::int32_t library)
{
    TRecordIndexEntry e;
    e.library = library;
    if (!GuidTextToBytes(header.guid, e.guid))
        std::fill(std::begin(e.guid), std::end(e.guid), 0);
    e.initial = packPosition(header.board);
    e.title = header.name.left(63);
    e.red = header.red.left(31);
    e.black = header.black.left(31);
    e.recordtype = header.recordtype;
    e.result = header.recordresult;
    e.ecco = header.ecco;
    appendHeaderText(e.text, header);

    // Depth first, children in order; the path holds the moves from the root.
    struct Pending {
        const TMoveNode* node;
        int depth;
    };
    std::vector<Pending> pending{{&root, 0}};
    std::vector<std::uint8_t> path;
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > IndexMaxDepth)
            continue;
        e.maxDepth = std::max(e.maxDepth, depth);
        if (!node->comment.isEmpty())
            e.text += node->comment + QLatin1String("\r\n");
        if (depth > 0) {
            if (!onBoard(node->from) || !onBoard(node->to))
                continue;
            path.resize(size_t(depth - 1) * 2);
            path.push_back(std::uint8_t(squareIndex(node->from.x, node->from.y)));
            path.push_back(std::uint8_t(squareIndex(node->to.x, node->to.y)));
        }
        if (node->child.empty()) {
            if (depth > 0)
                appendLine(e.lines, path);
            continue;
        }
        for (auto it = node->child.rbegin(); it != node->child.rend(); ++it)
            pending.push_back({it->get(), depth + 1});
    }
    return e;
}

void AppendIndexEntry(QByteArray& out, const TRecordIndexEntry& e)
{
    const qsizetype at = out.size();
    out.resize(at + IndexEntryFixedSize, '\0');
    char* p = out.data() + at;
    PutI32(p + 0, e.library);
    std::copy(std::begin(e.guid), std::end(e.guid), p + 4);
    std::copy(e.initial.begin(), e.initial.end(), reinterpret_cast<std::uint8_t*>(p + 20));
    WriteFixedText(p + 116, 64, e.title);
    WriteFixedText(p + 244, 32, e.red);
    WriteFixedText(p + 308, 32, e.black);
    PutI32(p + 372, e.recordtype);
    PutI32(p + 376, e.result);
    PutI32(p + 380, e.ecco);
    PutI32(p + 384, e.maxDepth);
    AppendI32(out, std::int32_t(e.lines.size()));
    out += e.lines;
    AppendI32(out, std::int32_t(e.text.size() + 1));
    out += TextToUtf16Le(e.text);
    out.append(2, '\0');
}

namespace {

bool readExactly(QIODevice& in, qint64 size, QByteArray& bytes)
{
    // A size beyond what is left of the file is damage, not a reason to allocate.
    if (size < 0 || (!in.isSequential() && size > in.size() - in.pos()))
        return false;
    bytes = in.read(size);
    return bytes.size() == size;
}

} // namespace

bool ReadIndexEntry(QIODevice& in, TRecordIndexEntry& e)
{
    QByteArray fixed;
    if (!readExactly(in, IndexEntryFixedSize + 4, fixed))
        return false;
    const char* p = fixed.constData();
    e.library = GetI32(p + 0);
    std::copy(p + 4, p + 20, e.guid);
    std::copy(p + 20, p + 116, reinterpret_cast<char*>(e.initial.data()));
    std::fill(e.initial.begin() + BoardCells, e.initial.end(), 0);
    e.title = Utf16LeToText(QByteArrayView(p + 116, 128));
    e.red = Utf16LeToText(QByteArrayView(p + 244, 64));
    e.black = Utf16LeToText(QByteArrayView(p + 308, 64));
    e.recordtype = GetI32(p + 372);
    e.result = GetI32(p + 376);
    e.ecco = GetI32(p + 380);
    e.maxDepth = GetI32(p + 384);
    if (!readExactly(in, GetI32(p + IndexEntryFixedSize), e.lines))
        return false;
    QByteArray size, text;
    if (!readExactly(in, 4, size) || !readExactly(in, qint64(GetI32(size.constData())) * 2, text))
        return false;
    e.text = Utf16LeToText(text);
    return true;
}

void DerivePositions(TRecordIndexEntry& e)
{
    e.fingerprints.clear();
    e.signatures.clear();
    e.squarePieces = {};
    for (int i = 0; i < BoardCells; ++i)
        e.squarePieces.add(i, e.initial[size_t(i)]);
    const std::uint64_t start = positionFingerprint(e.initial);
    e.fingerprints.push_back(foldFingerprint(start));
    e.signatures.push_back(packedSignature(e.initial));
    ForEachIndexLine(e.lines, [&](int n, const std::uint8_t* moves) {
        TPackedPosition pos = e.initial;
        std::uint64_t h = start;
        for (int i = 0; i < n; ++i) {
            const int from = moves[2 * i], to = moves[2 * i + 1];
            if (from >= BoardCells || to >= BoardCells)
                return;
            const std::uint8_t piece = pos[size_t(from)], captured = pos[size_t(to)];
            h ^= squareFingerprint(from, piece) ^ squareFingerprint(to, piece) ^ squareFingerprint(to, captured);
            pos[size_t(to)] = piece;
            pos[size_t(from)] = 0;
            e.squarePieces.add(to, piece);
            e.fingerprints.push_back(foldFingerprint(h));
            if (captured != 0)
                e.signatures.push_back(packedSignature(pos));
        }
    });
    std::sort(e.fingerprints.begin(), e.fingerprints.end());
    e.fingerprints.erase(std::unique(e.fingerprints.begin(), e.fingerprints.end()), e.fingerprints.end());
    std::sort(e.signatures.begin(), e.signatures.end());
    e.signatures.erase(std::unique(e.signatures.begin(), e.signatures.end()), e.signatures.end());
}

} // namespace dv
