#include "RecordTest.h"

#include "MaterialTally.h"

#include "core/InternalError.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace dv {

namespace {

constexpr int NoSquare = -1;

int colourOf(std::uint8_t code) { return code >> 4; }

// Compares a candidate position; `from`/`to` is the move played from it, or
// NoSquare when it is the end of a line or the starting position.
bool comparePosition(const TThreadSearchData& c, const TPackedPosition& candidate, int from, int to, int result,
                     TDVASearchBranch& branches)
{
    if (c.pieceonly)
        return packedSignature(candidate) == c.signature;
    if (c.ignoreother) {
        auto covers = [&](const auto& pieces) {
            return std::all_of(pieces.begin(), pieces.end(),
                               [&](const auto& p) { return candidate[p.first] == p.second; });
        };
        return covers(c.pieces) || (!c.symmetric && covers(c.mirrorPieces));
    }
    TBranchOrientation orientation = TBranchOrientation::AsSearched;
    if (std::memcmp(candidate.data(), c.packed.data(), BoardCells) != 0) {
        if (c.symmetric || std::memcmp(candidate.data(), c.packedMirror.data(), BoardCells) != 0)
            return false;
        orientation = TBranchOrientation::Mirrored;
    }
    if (from != NoSquare && !c.cumulative)
        branches.Add(orientation, from, to, result);
    return true;
}


bool positionMatches(const TThreadSearchData& c, const TSearchEntryTable& table, const TSearchEntryTable::Row& r,
                     TDVASearchBranch& branches)
{
    const TPackedPosition& initial = table.Start(r.start);
    const TIndexLinesView lines = r.Lines();
    if (c.onlyinit) {
        if (c.active && !comparePosition(c, initial, NoSquare, NoSquare, r.result, branches))
            return false;
        if (c.movecolor != 0) {
            std::uint8_t from = 0, to = 0;
            if (!lines.FirstMove(from, to)) // a line has at least one move
                return false;
            if (from >= BoardCells || colourOf(initial[from]) != c.movecolor)
                return false;
        }
        return true;
    }
    if (!c.active)
        return true;
    if (lines.Empty())
        return c.movecolor == 0 && comparePosition(c, initial, NoSquare, NoSquare, r.result, branches);
    if (c.occupied > table.StartOccupied(r.start))
        return false;

    // One position for the whole record: each line undoes the moves of the
    // line before back to where the two part.
    TPackedPosition pos = initial;
    int pieces = table.StartOccupied(r.start);
    thread_local std::vector<TPlayedMove> path;
    path.clear();
    bool matched = false;
    // A material search follows the material, which only a capture or its
    // undoing changes, instead of counting the squares of every position.
    std::optional<TMaterialTally> material;
    if (c.pieceonly)
        material.emplace(table.StartMaterial(r.start));
    auto compare = [&](int from, int to) {
        return material ? material->Signature() == c.signature
                        : comparePosition(c, pos, from, to, r.result, branches);
    };
    // A record that matches early never reads the lines after the match,
    // which in a search with many hits is most of its memory traffic.
    lines.ForEachUntil([&](int n, const std::uint8_t* moves, int) {
        if (c.exactPly && n != *c.exactPly)
            return true;
        // The moves this line shares with the path were played and their
        // positions compared (before each of the same moves) in an earlier
        // line: those comparisons failed, and would fail again.
        const size_t common = MovesInPath(path, n, moves);
        for (; path.size() > common; path.pop_back()) {
            const TPlayedMove& p = path.back();
            pos[p.from] = p.piece;
            pos[p.to] = p.captured;
            pieces += p.captured != 0;
            if (material && p.captured != 0)
                material->Restore(p.captured);
        }
        for (size_t i = common; i < size_t(n); ++i) {
            const std::uint8_t from = moves[2 * i], to = moves[2 * i + 1];
            if (from >= BoardCells || to >= BoardCells)
                return true;
            if (!c.exactPly && (c.movecolor == 0 || colourOf(pos[from]) == c.movecolor) && compare(from, to)) {
                matched = true;
                return false;
            }
            // No later position of the line has enough pieces; this one
            // was compared above, so the line ends here.
            if (pos[to] != 0 && pieces - 1 < c.occupied)
                return true;
            path.push_back({from, to, pos[from], pos[to]});
            pieces -= pos[to] != 0;
            if (material && pos[to] != 0)
                material->Remove(pos[to]);
            pos[to] = pos[from];
            pos[from] = 0;
        }
        // The side to move after the line's last move; with none, only a
        // search for either side compares.
        const int lastMover = path.empty() ? -1 : colourOf(path.back().piece);
        const bool sideMatches = c.movecolor == 0 || (lastMover >= 0 && c.movecolor == 3 - lastMover);
        matched = sideMatches && compare(NoSquare, NoSquare);
        return !matched;
    });
    return matched;
}

bool containsIgnoringCase(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

} // namespace

bool RecordMatches(const TThreadSearchData& c, const TSearchEntryTable& table, size_t index,
                   const TRecordIndexEntry* e, const QString& libraryPath, TDVASearchBranch& branches)
{
    const TSearchEntryTable::Row& r = table[index];
    DV_ASSERT(e || !NeedsEntryTexts(c));
    if (c.hasFiles && !c.files.contains(libraryKey(libraryPath)))
        return false;
    if (r.recordtype >= 1 && !c.type[r.recordtype - 1])
        return false;
    if (r.result >= 0 && !c.result[r.result])
        return false;
    if (c.ecco != 0 && c.ecco != r.ecco)
        return false;
    if (!c.red.isEmpty() && !containsIgnoringCase(e->RedScript(), c.red))
        return false;
    if (!c.black.isEmpty() && !containsIgnoringCase(e->BlackScript(), c.black))
        return false;
    if (c.absStep != 0 && (c.stepPositive ? r.maxDepth > c.absStep : r.maxDepth <= c.absStep))
        return false;
    if (!c.content.isEmpty()) {
        if (c.isregexpr) {
            if (!c.regex.isValid() || !c.regex.match(e->TextScript()).hasMatch())
                return false;
        } else if (!e->TextScript().contains(c.content)) {
            return false;
        }
    }
    return positionMatches(c, table, r, branches);
}

bool NeedsEntryTexts(const TThreadSearchData& c)
{
    return !c.red.isEmpty() || !c.black.isEmpty() || !c.content.isEmpty();
}

} // namespace dv
