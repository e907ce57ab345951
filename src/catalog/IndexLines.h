#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <span>

namespace dv {

// The lines of a record's move tree as the search keeps them in memory. The
// index file lists every leaf's whole line (a 16-bit move count, then the
// from- and to-square of each move), so a tree with many variations repeats
// its opening in every line; here each line keeps only what follows the
// moves it shares with the line before it, which is about a quarter of the
// size. A file form that is not whole lines is kept as it is, so that
// writing it back gives the same bytes.
class TIndexLines {
public:
    TIndexLines() = default;
    explicit TIndexLines(QByteArrayView fileForm);
    TIndexLines(const TIndexLines& other);
    TIndexLines& operator=(const TIndexLines& other);
    TIndexLines(TIndexLines&&) noexcept = default;
    TIndexLines& operator=(TIndexLines&&) noexcept = default;

    // Equal exactly when their file forms are (the packed form follows from it).
    bool operator==(const TIndexLines& other) const;

    bool Empty() const { return m_fileSize == 0; }
    std::uint32_t FileFormSize() const { return m_fileSize; }
    void AppendFileForm(QByteArray& out) const;
    QByteArray FileForm() const;
    // The squares of the first move of the first line, as the file form
    // gives them; false when it holds no such move.
    bool FirstMove(std::uint8_t& from, std::uint8_t& to) const;

    // Calls visit(n, moves, shared) for every line in order: `moves` holds n
    // from/to pairs and stays valid during the call only; the first `shared`
    // moves are those of the line before (0 when not known).
    template <class Visit>
    void ForEach(Visit visit) const;

    // What identifies the lines (for digests) and where they lie (for prefetching).
    std::span<const std::uint8_t> Bytes() const { return {m_bytes.get(), m_size}; }
    bool Raw() const { return m_raw; }
    // Takes lines back from Bytes(), Raw() and FileFormSize() of lines kept
    // elsewhere, after checking that they are lines of this form whose file
    // form has that size; false (and empty) otherwise.
    bool AssignPacked(std::span<const std::uint8_t> bytes, bool raw, std::uint32_t fileSize);
    size_t MemoryBytes() const { return m_size; }

    // Longest line kept in the shared form; longer lines keep the file form.
    static constexpr int MaxSharedLine = 2048;

private:
    template <class Visit>
    void forEachInFileForm(const std::uint8_t* p, const std::uint8_t* end, Visit& visit) const;
    static std::uint32_t readCount(const std::uint8_t*& p);

    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::uint32_t m_size = 0;
    std::uint32_t m_fileSize = 0;
    bool m_raw = false; // m_bytes is the file form
};

inline std::uint32_t TIndexLines::readCount(const std::uint8_t*& p)
{
    std::uint32_t value = *p & 0x7F;
    for (int shift = 7; *p++ & 0x80; shift += 7)
        value |= std::uint32_t(*p & 0x7F) << shift;
    return value;
}

template <class Visit>
void TIndexLines::forEachInFileForm(const std::uint8_t* p, const std::uint8_t* end, Visit& visit) const
{
    while (end - p >= 2) {
        const int n = p[0] | p[1] << 8;
        p += 2;
        if (end - p < 2 * n)
            return;
        visit(n, p, 0);
        p += 2 * n;
    }
}

template <class Visit>
void TIndexLines::ForEach(Visit visit) const
{
    const std::uint8_t* p = m_bytes.get();
    const std::uint8_t* end = p + m_size;
    if (m_raw) {
        forEachInFileForm(p, end, visit);
        return;
    }
    // Made by the constructor from whole lines: every count is in range.
    std::uint8_t line[2 * MaxSharedLine];
    while (p < end) {
        const std::uint32_t shared = readCount(p);
        const std::uint32_t added = readCount(p);
        std::copy(p, p + 2 * added, line + 2 * shared);
        p += 2 * added;
        visit(int(shared + added), static_cast<const std::uint8_t*>(line), int(shared));
    }
}

// Walks the lines: visit(count, moves) with moves as from, to bytes.
template <class Visit>
void ForEachIndexLine(const TIndexLines& lines, Visit visit)
{
    lines.ForEach([&](int n, const std::uint8_t* moves, int) { visit(n, moves); });
}

} // namespace dv
