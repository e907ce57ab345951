#include "IndexLines.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dv {

namespace {

// The shared form of whole lines; empty when the bytes are not whole lines
// (or hold a line too long for it).
bool sharedForm(const std::uint8_t* p, const std::uint8_t* end, std::vector<std::uint8_t>& out)
{
    const std::uint8_t* previous = nullptr;
    int previousCount = 0;
    while (p < end) {
        if (end - p < 2)
            return false;
        const int n = p[0] | p[1] << 8;
        p += 2;
        if (end - p < 2 * n || n > TIndexLines::MaxSharedLine)
            return false;
        int shared = 0;
        const int most = std::min(n, previousCount);
        while (shared < most && previous[2 * shared] == p[2 * shared] && previous[2 * shared + 1] == p[2 * shared + 1])
            ++shared;
        AppendPackedCount(out, std::uint32_t(shared));
        AppendPackedCount(out, std::uint32_t(n - shared));
        out.insert(out.end(), p + 2 * shared, p + 2 * n);
        previous = p;
        previousCount = n;
        p += 2 * n;
    }
    return true;
}

} // namespace

TIndexLines::THead TIndexLines::head() const
{
    THead h;
    if (!m_data)
        return h;
    const std::uint8_t* p = m_data.get();
    const std::uint32_t sizeAndForm = ReadPackedCount(p);
    h.fileSize = ReadPackedCount(p);
    h.bytes = p;
    h.size = sizeAndForm >> 1;
    h.raw = sizeAndForm & 1;
    return h;
}

void TIndexLines::assign(const std::uint8_t* bytes, std::uint32_t size, bool raw, std::uint32_t fileSize)
{
    m_data.reset();
    if (fileSize == 0)
        return;
    std::uint8_t head[10];
    std::uint8_t* end = head;
    end = WritePackedCount(end, size << 1 | (raw ? 1u : 0u));
    end = WritePackedCount(end, fileSize);
    const size_t headSize = size_t(end - head);
    m_data = MakeEntryBytes(headSize + size);
    std::memcpy(m_data.get(), head, headSize);
    if (size > 0)
        std::memcpy(m_data.get() + headSize, bytes, size);
}

size_t TIndexLines::MemoryBytes() const
{
    const THead h = head();
    return m_data ? size_t(h.bytes - m_data.get()) + h.size : 0;
}

TIndexLines::TIndexLines(QByteArrayView fileForm)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(fileForm.data());
    const auto fileSize = std::uint32_t(fileForm.size());
    // Entries are made by the million: one scratch buffer per thread.
    thread_local std::vector<std::uint8_t> shared;
    shared.clear();
    if (sharedForm(p, p + fileForm.size(), shared))
        assign(shared.data(), std::uint32_t(shared.size()), false, fileSize);
    else
        assign(p, fileSize, true, fileSize);
}

TIndexLines& TIndexLines::operator=(const TIndexLines& other)
{
    if (this != &other) {
        const THead h = other.head();
        assign(h.bytes, h.size, h.raw, h.fileSize);
    }
    return *this;
}

bool TIndexLines::operator==(const TIndexLines& other) const
{
    const THead a = head(), b = other.head();
    return a.raw == b.raw && a.fileSize == b.fileSize && a.size == b.size &&
           (a.size == 0 || std::memcmp(a.bytes, b.bytes, a.size) == 0);
}

void TIndexLines::AppendFileForm(QByteArray& out) const
{
    const THead h = head();
    if (h.raw) {
        out.append(reinterpret_cast<const char*>(h.bytes), qsizetype(h.size));
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + qsizetype(h.fileSize));
    char* w = out.data() + at;
    ForEach([&](int n, const std::uint8_t* moves, int) {
        *w++ = char(n & 0xFF);
        *w++ = char(n >> 8);
        std::memcpy(w, moves, size_t(2 * n));
        w += 2 * n;
    });
}

QByteArray TIndexLines::FileForm() const
{
    QByteArray out;
    AppendFileForm(out);
    return out;
}

namespace {

// The shared form walked with every count checked: the file form's size, or
// -1 when the bytes are not lines of this form.
qint64 checkedFileSize(const std::uint8_t* p, const std::uint8_t* end)
{
    qint64 size = 0;
    std::uint32_t previous = 0;
    while (p < end) {
        std::uint32_t shared = 0, added = 0;
        if (!ReadPackedCount(p, end, shared) || !ReadPackedCount(p, end, added) || shared > previous ||
            added > std::uint32_t(TIndexLines::MaxSharedLine) - shared || end - p < qint64(2) * added)
            return -1;
        p += 2 * added;
        previous = shared + added;
        size += 2 + 2 * qint64(previous);
    }
    return size;
}

} // namespace

bool TIndexLines::AssignPacked(std::span<const std::uint8_t> bytes, bool raw, std::uint32_t fileSize)
{
    m_data.reset();
    const qint64 expected = raw ? qint64(bytes.size()) : checkedFileSize(bytes.data(), bytes.data() + bytes.size());
    // The packed size shares its count with the form's bit.
    if (expected != qint64(fileSize) || bytes.size() >= 0x80000000u)
        return false;
    assign(bytes.data(), std::uint32_t(bytes.size()), raw, fileSize);
    return true;
}

bool TIndexLinesView::FirstMove(std::uint8_t& from, std::uint8_t& to) const
{
    // As the file form reads: four bytes at least and a first count not zero
    // (a first line of moves takes four bytes in the file form too).
    const std::uint8_t* p = m_bytes;
    if (m_raw) {
        if (m_size < 4 || (p[0] == 0 && p[1] == 0))
            return false;
        from = p[2];
        to = p[3];
        return true;
    }
    if (m_size == 0)
        return false;
    ReadPackedCount(p); // the first line shares nothing
    if (ReadPackedCount(p) == 0)
        return false;
    from = p[0];
    to = p[1];
    return true;
}

} // namespace dv
