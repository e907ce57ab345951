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

std::unique_ptr<std::uint8_t[]> copyOf(const std::uint8_t* bytes, size_t size)
{
    if (size == 0)
        return {};
    auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::memcpy(copy.get(), bytes, size);
    return copy;
}

} // namespace

TIndexLines::TIndexLines(QByteArrayView fileForm) : m_fileSize(std::uint32_t(fileForm.size()))
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(fileForm.data());
    // Entries are made by the million: one scratch buffer per thread.
    thread_local std::vector<std::uint8_t> shared;
    shared.clear();
    m_raw = !sharedForm(p, p + fileForm.size(), shared);
    if (m_raw) {
        m_bytes = copyOf(p, size_t(fileForm.size()));
        m_size = std::uint32_t(fileForm.size());
    } else {
        m_bytes = copyOf(shared.data(), shared.size());
        m_size = std::uint32_t(shared.size());
    }
}

TIndexLines::TIndexLines(const TIndexLines& other)
    : m_bytes(copyOf(other.m_bytes.get(), other.m_size)), m_size(other.m_size), m_fileSize(other.m_fileSize),
      m_raw(other.m_raw)
{
}

TIndexLines& TIndexLines::operator=(const TIndexLines& other)
{
    if (this != &other)
        *this = TIndexLines(other);
    return *this;
}

bool TIndexLines::operator==(const TIndexLines& other) const
{
    return m_raw == other.m_raw && m_fileSize == other.m_fileSize && m_size == other.m_size &&
           (m_size == 0 || std::memcmp(m_bytes.get(), other.m_bytes.get(), m_size) == 0);
}

void TIndexLines::AppendFileForm(QByteArray& out) const
{
    if (m_raw) {
        out.append(reinterpret_cast<const char*>(m_bytes.get()), qsizetype(m_size));
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + qsizetype(m_fileSize));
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
    *this = TIndexLines();
    const qint64 expected = raw ? qint64(bytes.size()) : checkedFileSize(bytes.data(), bytes.data() + bytes.size());
    if (expected != qint64(fileSize))
        return false;
    m_bytes = copyOf(bytes.data(), bytes.size());
    m_size = std::uint32_t(bytes.size());
    m_fileSize = fileSize;
    m_raw = raw;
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
