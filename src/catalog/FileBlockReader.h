#pragma once

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>

namespace dv {

// A file read in large blocks: records are parsed where they lie in the
// block, and a block is refilled only when the next record runs past it.
class TFileBlockReader {
public:
    explicit TFileBlockReader(QFile& file) : m_file(file), m_left(file.size()) {}

    // At least `n` bytes from the current place, or false when the file ends
    // before them (nothing is allocated for a size the file cannot hold).
    bool Need(qint64 n)
    {
        if (n <= m_filled - m_at)
            return true;
        if (n > m_filled - m_at + m_left)
            return false;
        // What is left of the block moves to its start; the rest is read after it.
        const qint64 kept = m_filled - m_at;
        const qint64 want = std::min(m_left, std::max(n - kept, BlockSize));
        if (kept + want > m_capacity) {
            auto larger = std::make_unique_for_overwrite<char[]>(size_t(kept + want));
            if (kept > 0) // the first block has no buffer to copy from
                std::memcpy(larger.get(), m_buffer.get() + m_at, size_t(kept));
            m_buffer = std::move(larger);
            m_capacity = kept + want;
        } else {
            std::memmove(m_buffer.get(), m_buffer.get() + m_at, size_t(kept));
        }
        m_at = 0;
        m_filled = kept;
        const qint64 got = m_file.read(m_buffer.get() + m_filled, want);
        if (got <= 0)
            return false;
        m_filled += got;
        m_left -= got;
        return n <= m_filled;
    }
    const char* At() const { return m_buffer.get() + m_at; }
    void Skip(qint64 n) { m_at += n; }

private:
    static constexpr qint64 BlockSize = 8 << 20;
    QFile& m_file;
    qint64 m_left;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_capacity = 0, m_at = 0, m_filled = 0;
};

} // namespace dv
