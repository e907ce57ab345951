/*
 * Gives the reference side of the search tests. Small helpers unpack a packed position into a
 * board, count pieces and list each line of an index entry as pairs of square indexes.
 * ReferenceSearch.matches applies the file, type, result, ECCO, name, depth and text filters in
 * turn and only then calls positionTest, which replays every line from the initial board and
 * passes each board it reaches to compare. compare decides a hit by piece set, partial cover or
 * exact (possibly mirrored) equality, and for exact hits that are followed by a move it adds that
 * move to the caller's TDVASearchBranch, so continuations build up across calls. Square i is
 * column i % 9 and row i / 9.
 */
#pragma once

// The record test and position test written out step by step, the plain
// way: positions as boards, every line replayed, no shortcut. The engine's
// own test must give exactly the same answers and continuations.

#include "catalog/RecordIndexEntry.h"
#include "catalog/SearchBranch.h"
#include "catalog/SearchData.h"

#include "core/PieceSlots.h"

#include <QRegularExpression>

#include <functional>

namespace dv::test {

using Convert = std::function<QString(const QString&)>;

inline TBoard boardOfPacked(const TPackedPosition& packed)
{
    TBoard b = EmptyBoard;
    for (int i = 0; i < 90; ++i)
        setpiece(b, i, packed[size_t(i)]);
    return b;
}

inline int pieceCount(const TBoard& b)
{
    int n = 0;
    for (int i = 0; i < 90; ++i)
        n += getpiece(b, i) != 0;
    return n;
}

// The moves of every line of an entry, as (from, to) square indexes.
inline std::vector<std::vector<std::pair<int, int>>> IndexLines(const TRecordIndexEntry& e)
{
    std::vector<std::vector<std::pair<int, int>>> lines;
    // ForEachIndexLine gives each line as a move count n and 2n bytes, in which from and to
    // squares alternate.
    ForEachIndexLine(e.lines, [&](int n, const std::uint8_t* m) {
        lines.emplace_back();
        for (int i = 0; i < n; ++i)
            lines.back().push_back({m[2 * i], m[2 * i + 1]});
    });
    return lines;
}

struct ReferenceSearch {
    TDVASearchData d;
    Convert convert;

    bool compare(const TBoard& candidate, int from, int to, int result, TDVASearchBranch& branches) const
    {
        // A board equal to its own mirror is symmetric; a mirrored hit is then not tried, so the
        // same board is never counted twice.
        const TBoard mirrored = mirror(d.board);
        const bool symmetric = d.board == mirrored;
        // pieceonly compares the makeindex values of the two boards and records no continuation.
        if (d.pieceonly)
            return makeindex(candidate) == makeindex(d.board);
        if (d.ignoreother) {
            // Partial cover: every occupied square of the query must hold the same piece in the
            // candidate, and every other square is free.
            auto covers = [&](const TBoard& board) {
                for (int i = 0; i < 90; ++i)
                    if (getpiece(board, i) != 0 && getpiece(candidate, i) != getpiece(board, i))
                        return false;
                return true;
            };
            return covers(d.board) || (!symmetric && covers(mirrored));
        }
        TBranchOrientation orientation;
        if (candidate == d.board)
            orientation = TBranchOrientation::AsSearched;
        else if (!symmetric && candidate == mirrored)
            orientation = TBranchOrientation::Mirrored;
        else
            return false;
        // A continuation is recorded only when a move follows the position (from >= 0) and the
        // search is not cumulative.
        if (from >= 0 && !d.cumulative)
            branches.Add(orientation, from, to, result);
        return true;
    }

    bool positionTest(const TRecordIndexEntry& e, TDVASearchBranch& branches) const
    {
        const TBoard initial = boardOfPacked(e.initial);
        const auto lines = IndexLines(e);
        const bool active = !isempty(d.board);
        // onlyinit tests the start position alone. A move colour then requires that the first move
        // of the first line is made by that colour, and a record without moves fails any such
        // demand.
        if (d.onlyinit) {
            if (active && !compare(initial, -1, -1, e.result, branches))
                return false;
            if (d.movecolor != 0) {
                if (lines.empty())
                    return false;
                const int from = lines[0][0].first;
                if (initial.at(from % 9, from / 9).Color != d.movecolor)
                    return false;
            }
            return true;
        }
        if (!active)
            return true;
        const long long absStep = std::llabs(d.step);
        // |step| of 10000 or more asks for an exact ply: for example, step -10012 gives exactPly
        // 12, which keeps only 12-move lines and tests only their final positions.
        const int exactPly = absStep >= 10000 ? int(absStep - 10000) : -1;
        if (lines.empty())
            return d.movecolor == 0 && compare(initial, -1, -1, e.result, branches);
        const int wanted = pieceCount(d.board);
        // Moves never add pieces, so a query with more pieces than the initial board cannot match
        // anywhere.
        if (wanted > pieceCount(initial))
            return false;
        for (const auto& line : lines) {
            if (exactPly >= 0 && int(line.size()) != exactPly)
                continue;
            TBoard pos = initial;
            int pieces = pieceCount(initial);
            int lastMover = -1;
            bool cut = false;
            for (const auto& [from, to] : line) {
                const TPiece moving = pos.at(from % 9, from / 9);
                // Each position before a move is a candidate when its mover suits movecolor; on a
                // hit, that move is the continuation.
                if (exactPly < 0 && (d.movecolor == 0 || moving.Color == d.movecolor) &&
                    compare(pos, from, to, e.result, branches))
                    return true;
                // A capture lowers the count, and once it falls below the query's piece count no
                // later position of this line can match, including its final one.
                if (getpiece(pos, to) != 0) {
                    --pieces;
                    if (pieces < wanted) {
                        cut = true; // the rest of the line holds too few pieces
                        break;
                    }
                }
                lastMover = moving.Color;
                setpiece(pos, to, getpiece(pos, from));
                setpiece(pos, from, 0);
            }
            if (cut)
                continue;
            // The final position is to be played by the side opposite the last mover (3 - colour
            // with colours 1 and 2); a line with no moves leaves lastMover at -1, so a colour
            // demand fails.
            if ((d.movecolor == 0 || (lastMover >= 0 && d.movecolor == 3 - lastMover)) &&
                compare(pos, -1, -1, e.result, branches))
                return true;
        }
        return false;
    }

    bool matches(const TRecordIndexEntry& e, const QString& library, TDVASearchBranch& branches) const
    {
        if (!d.files.isEmpty()) {
            bool listed = false;
            // files is a newline-separated list; any line equal to the library path, ignoring
            // case, admits the record.
            for (const QString& f : d.files.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts))
                listed |= f.compare(library, Qt::CaseInsensitive) == 0;
            if (!listed)
                return false;
        }
        // Types 1 to 4 map to type[0..3] and results 0 to 4 map to result[0..4]; values outside
        // those ranges pass these two checks.
        if (e.recordtype >= 1 && e.recordtype <= 4 && !d.type[e.recordtype - 1])
            return false;
        if (e.result >= 0 && e.result <= 4 && !d.result[e.result])
            return false;
        if (d.ecco != 0 && d.ecco != e.ecco)
            return false;
        if (!d.red.isEmpty() && !convert(e.Red()).contains(convert(d.red), Qt::CaseInsensitive))
            return false;
        if (!d.black.isEmpty() && !convert(e.Black()).contains(convert(d.black), Qt::CaseInsensitive))
            return false;
        // A positive step caps the depth, and a negative one demands more: step -40 keeps entries
        // with maxDepth 41 or more.
        if (d.step > 0 && e.maxDepth > d.step)
            return false;
        if (d.step < 0 && e.maxDepth <= -static_cast<long long>(d.step))
            return false;
        if (!d.content.isEmpty()) {
            const QString text = convert(e.Text());
            if (d.isregexpr) {
                const QRegularExpression re(convert(d.content), QRegularExpression::CaseInsensitiveOption |
                                                                    QRegularExpression::DotMatchesEverythingOption);
                // The regex search ignores case and rejects everything when the pattern is
                // invalid, while the plain text search keeps case.
                if (!re.isValid() || !re.match(text).hasMatch())
                    return false;
            } else if (!text.contains(convert(d.content))) {
                return false;
            }
        }
        return positionTest(e, branches);
    }
};

} // namespace dv::test
