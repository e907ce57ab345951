#pragma once

#include "EntryMemory.h"
#include "PackedCount.h"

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
// Packed lines seen without the object that owns them (see TIndexLines), for
// tables that keep what a search reads of every entry side by side.
class TIndexLinesView {
public:
    TIndexLinesView() = default;
    TIndexLinesView(const std::uint8_t* bytes, std::uint32_t size, bool raw)
        : m_bytes(bytes), m_size(size & 0x7FFFFFFFu), m_raw(raw ? 1 : 0)
    {
    }

    bool Empty() const { return m_size == 0; }
    const std::uint8_t* Data() const { return m_bytes; }
    // The squares of the first move of the first line, as the file form
    // gives them; false when it holds no such move.
    bool FirstMove(std::uint8_t& from, std::uint8_t& to) const;
    // Calls visit(n, moves, shared) for the lines in order until it returns
    // false: `moves` holds n from/to pairs and stays valid during the call
    // only; the first `shared` moves are those of the line before (0 when
    // not known).
    template <class Visit>
    void ForEachUntil(Visit visit) const;

private:
    const std::uint8_t* m_bytes = nullptr;
    std::uint32_t m_size : 31 = 0;
    std::uint32_t m_raw : 1 = 0;
};

class TIndexLines {
public:
    TIndexLines() = default;
    explicit TIndexLines(QByteArrayView fileForm);
    TIndexLines(const TIndexLines& other) { *this = other; }
    TIndexLines& operator=(const TIndexLines& other);
    TIndexLines(TIndexLines&&) noexcept = default;
    TIndexLines& operator=(TIndexLines&&) noexcept = default;

    // Equal exactly when their file forms are (the packed form follows from it).
    bool operator==(const TIndexLines& other) const;

    bool Empty() const { return !m_data; }
    std::uint32_t FileFormSize() const { return head().fileSize; }
    void AppendFileForm(QByteArray& out) const;
    QByteArray FileForm() const;
    bool FirstMove(std::uint8_t& from, std::uint8_t& to) const { return View().FirstMove(from, to); }

    // Calls visit(n, moves, shared) for every line in order (see TIndexLinesView::ForEachUntil).
    template <class Visit>
    void ForEach(Visit visit) const
    {
        View().ForEachUntil([&](int n, const std::uint8_t* moves, int shared) {
            visit(n, moves, shared);
            return true;
        });
    }
    TIndexLinesView View() const
    {
        const THead h = head();
        return TIndexLinesView(h.bytes, h.size, h.raw);
    }

    // What identifies the lines (for digests) and where they lie (for prefetching).
    std::span<const std::uint8_t> Bytes() const
    {
        const THead h = head();
        return {h.bytes, h.size};
    }
    bool Raw() const { return head().raw; }
    // Takes lines back from Bytes(), Raw() and FileFormSize() of lines kept
    // elsewhere, after checking that they are lines of this form whose file
    // form has that size; false (and empty) otherwise.
    bool AssignPacked(std::span<const std::uint8_t> bytes, bool raw, std::uint32_t fileSize);
    size_t MemoryBytes() const;

    // Longest line kept in the shared form; longer lines keep the file form.
    static constexpr int MaxSharedLine = 2048;

private:
    // What the allocation's head says: the packed bytes that follow it,
    // their form and the file form's size.
    struct THead {
        const std::uint8_t* bytes = nullptr;
        std::uint32_t size = 0;
        std::uint32_t fileSize = 0;
        bool raw = false; // the bytes are the file form
    };
    THead head() const;
    void assign(const std::uint8_t* bytes, std::uint32_t size, bool raw, std::uint32_t fileSize);

    // A million entries keep their lines side by side, so the lines are one
    // pointer: to the packed size (with the form in its lowest bit) and the
    // file form's size as packed counts, then the packed bytes; null for no
    // lines.
    TEntryBytes m_data;
};

template <class Visit>
void TIndexLinesView::ForEachUntil(Visit visit) const
{
    const std::uint8_t* p = m_bytes;
    const std::uint8_t* end = p + m_size;
    if (m_raw) {
        while (end - p >= 2) {
            const int n = p[0] | p[1] << 8;
            p += 2;
            if (end - p < 2 * n || !visit(n, static_cast<const std::uint8_t*>(p), 0))
                return;
            p += 2 * n;
        }
        return;
    }
    // Made from whole lines and checked: every count is in range. A line
    // that shares nothing is read where it lies (a search often stops in
    // the first); one that shares moves is put together after the moves of
    // the line before.
    std::uint8_t line[2 * TIndexLines::MaxSharedLine];
    const std::uint8_t* previous = nullptr;
    while (p < end) {
        const std::uint32_t shared = ReadPackedCount(p);
        const std::uint32_t added = ReadPackedCount(p);
        const std::uint8_t* moves = p;
        if (shared > 0) {
            if (previous != line)
                std::copy(previous, previous + 2 * shared, line);
            std::copy(p, p + 2 * added, line + 2 * shared);
            moves = line;
        }
        p += 2 * added;
        if (!visit(int(shared + added), moves, int(shared)))
            return;
        previous = moves;
    }
}

// A move played along the lines, with the piece it moved and the one it
// took, so that it can be undone.
struct TPlayedMove {
    std::uint8_t from, to, piece, captured;
};

// How many first moves of a line (`n` from/to pairs) a path of moves played
// along the lines before holds (items with `from` and `to`): lines come
// depth first and share their beginnings, so a walk that keeps its path
// undoes only the moves after those and plays each move of the tree once.
template <class Path>
size_t MovesInPath(const Path& path, int n, const std::uint8_t* moves)
{
    size_t common = 0;
    while (common < path.size() && common < size_t(n) && path[common].from == moves[2 * common] &&
           path[common].to == moves[2 * common + 1])
        ++common;
    return common;
}

// Walks the lines: visit(count, moves) with moves as from, to bytes.
template <class Visit>
void ForEachIndexLine(const TIndexLines& lines, Visit visit)
{
    lines.ForEach([&](int n, const std::uint8_t* moves, int) { visit(n, moves); });
}

} // namespace dv
