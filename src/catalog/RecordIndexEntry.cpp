#include "RecordIndexEntry.h"

#include "MaterialTally.h"
#include "SortedKeys.h"

#include "formats/FixedText.h"
#include "formats/GuidBytes.h"
#include "formats/LittleEndian.h"

#include "core/Rules.h"

#include <QSysInfo>

#include <algorithm>
#include <cstdint>

namespace dv {

// Entry memory is aligned for nothing wider.
static_assert(alignof(TRecordIndexEntry) <= 8);

// A million entries are each an allocation of their own: 72 bytes take an
// 80-byte block of the C library's allocator; more would take the next size.
static_assert(sizeof(TRecordIndexEntry) <= 72);

void AppendIndexEntry(QByteArray& out, const TRecordIndexEntry& e)
{
    const qsizetype at = out.size();
    out.resize(at + IndexEntryFixedSize, '\0');
    char* p = out.data() + at;
    PutI32(p + 0, e.library);
    std::copy(std::begin(e.guid), std::end(e.guid), p + 4);
    std::copy(e.initial.begin(), e.initial.end(), reinterpret_cast<std::uint8_t*>(p + 20));
    WriteFixedText(p + 116, 64, e.Title());
    WriteFixedText(p + 244, 32, e.Red());
    WriteFixedText(p + 308, 32, e.Black());
    PutI32(p + 372, e.recordtype);
    PutI32(p + 376, e.result);
    PutI32(p + 380, e.ecco);
    PutI32(p + 384, e.maxDepth);
    AppendI32(out, std::int32_t(e.lines.FileFormSize()));
    e.lines.AppendFileForm(out);
    const QString text = e.Text();
    AppendI32(out, std::int32_t(text.size() + 1));
    out += TextToUtf16Le(text);
    out.append(2, '\0');
}

namespace {

// The characters of a UTF-16LE field up to its first zero character, read in
// place when the bytes allow it.
class TFieldText {
public:
    TFieldText(const char* bytes, qsizetype size)
    {
        const qsizetype units = size / 2;
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            if (reinterpret_cast<std::uintptr_t>(bytes) % alignof(char16_t) == 0) {
                const auto* chars = reinterpret_cast<const char16_t*>(bytes);
                m_view = QStringView(chars, std::find(chars, chars + units, u'\0') - chars);
                return;
            }
        }
        m_copy = Utf16LeToText(QByteArrayView(bytes, size));
        m_view = m_copy;
    }
    operator QStringView() const { return m_view; }

private:
    QString m_copy;
    QStringView m_view;
};

} // namespace

qsizetype ParseIndexEntry(QByteArrayView bytes, TRecordIndexEntry& e)
{
    // Sizes beyond what the bytes hold are damage, not a reason to allocate.
    const char* p = bytes.data();
    const qsizetype size = bytes.size();
    if (size < IndexEntryFixedSize + 4)
        return 0;
    const qint64 linesSize = GetI32(p + IndexEntryFixedSize);
    const qint64 textAt = IndexEntryFixedSize + 4 + linesSize;
    if (linesSize < 0 || textAt + 4 > size)
        return 0;
    const qint64 textBytes = qint64(GetI32(p + textAt)) * 2;
    const qint64 end = textAt + 4 + textBytes;
    if (textBytes < 0 || end > size)
        return 0;
    e.library = GetI32(p + 0);
    std::copy(p + 4, p + 20, e.guid);
    TPackedPosition initial{};
    std::copy(p + 20, p + 20 + BoardCells, reinterpret_cast<char*>(initial.data()));
    e.initial = initial;
    e.recordtype = GetI32(p + 372);
    e.result = GetI32(p + 376);
    e.ecco = GetI32(p + 380);
    e.maxDepth = GetI32(p + 384);
    e.lines = TIndexLines(QByteArrayView(p + IndexEntryFixedSize + 4, linesSize));
    e.texts.Set(TFieldText(p + 116, 128), TFieldText(p + 244, 64), TFieldText(p + 308, 64),
                TFieldText(p + textAt + 4, textBytes));
    return qsizetype(end);
}

void DerivePositions(TRecordIndexEntry& e, TPositionKeyStore* store)
{
    // Grown here, on each thread, for every entry it derives; each entry
    // then takes its keys in one allocation of the right size.
    struct Scratch {
        std::vector<std::uint32_t> fingerprints, signatures, sorting;
    };
    thread_local Scratch scratch;
    std::vector<std::uint32_t>& fingerprints = scratch.fingerprints;
    std::vector<std::uint32_t>& signatures = scratch.signatures;
    fingerprints.clear();
    signatures.clear();
    TPackedPosition pos = e.initial;
    TMaterialTally material(pos);
    std::uint64_t h = positionFingerprint(pos);
    fingerprints.push_back(foldFingerprint(h));
    signatures.push_back(material.Signature());

    // Lines come in depth-first order and share their beginnings: undo the
    // previous line back to where the next one leaves it, so that every
    // position of the tree is visited once.
    struct Applied {
        std::uint8_t from, to, piece, captured;
        std::uint64_t hashBefore;
    };
    thread_local std::vector<Applied> path;
    path.clear();
    ForEachIndexLine(e.lines, [&](int n, const std::uint8_t* moves) {
        const size_t common = MovesInPath(path, n, moves);
        while (path.size() > common) {
            const Applied& a = path.back();
            pos[a.from] = a.piece;
            pos[a.to] = a.captured;
            h = a.hashBefore;
            material.Restore(a.captured);
            path.pop_back();
        }
        for (size_t i = common; i < size_t(n); ++i) {
            const std::uint8_t from = moves[2 * i], to = moves[2 * i + 1];
            if (from >= BoardCells || to >= BoardCells)
                return;
            const std::uint8_t piece = pos[from], captured = pos[to];
            path.push_back({from, to, piece, captured, h});
            h ^= squareFingerprint(from, piece) ^ squareFingerprint(to, piece) ^ squareFingerprint(to, captured);
            pos[to] = piece;
            pos[from] = 0;
            material.Remove(captured);
            fingerprints.push_back(foldFingerprint(h));
            if (captured != 0)
                signatures.push_back(material.Signature());
        }
    });
    SortUniqueKeys(fingerprints, scratch.sorting);
    SortUniqueKeys(signatures, scratch.sorting);
    e.keys.Set(fingerprints, signatures, store);
}

} // namespace dv
