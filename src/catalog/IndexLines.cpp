#include "IndexLines.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dv {

namespace {

void appendCount(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    while (value >= 0x80) {
        out.push_back(std::uint8_t(value | 0x80));
        value >>= 7;
    }
    out.push_back(std::uint8_t(value));
}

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
        appendCount(out, std::uint32_t(shared));
        appendCount(out, std::uint32_t(n - shared));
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

bool readCountWithin(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& value)
{
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (p == end)
            return false;
        const std::uint8_t b = *p++;
        value |= std::uint32_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// The shared form walked with every count checked: the file form's size, or
// -1 when the bytes are not lines of this form.
qint64 checkedFileSize(const std::uint8_t* p, const std::uint8_t* end)
{
    qint64 size = 0;
    std::uint32_t previous = 0;
    while (p < end) {
        std::uint32_t shared = 0, added = 0;
        if (!readCountWithin(p, end, shared) || !readCountWithin(p, end, added) || shared > previous ||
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

bool TIndexLines::FirstMove(std::uint8_t& from, std::uint8_t& to) const
{
    // As the file form reads: four bytes at least and a first count not zero.
    if (m_fileSize < 4)
        return false;
    const std::uint8_t* p = m_bytes.get();
    if (m_raw) {
        if (p[0] == 0 && p[1] == 0)
            return false;
        from = p[2];
        to = p[3];
        return true;
    }
    readCount(p); // the first line shares nothing
    if (readCount(p) == 0)
        return false;
    from = p[0];
    to = p[1];
    return true;
}

} // namespace dv
