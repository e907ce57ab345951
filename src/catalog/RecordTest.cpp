#include "RecordTest.h"

#include <algorithm>
#include <cstring>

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

// A necessary condition of the position test, from the positions the entry
// holds; false means no comparison can succeed.
bool mayHoldPosition(const TThreadSearchData& c, const TRecordIndexEntry& e)
{
    // Keys released once the posting lists hold them: the lists chose the entry.
    if (c.pieceonly)
        return e.signatures.empty() || std::binary_search(e.signatures.begin(), e.signatures.end(), c.signature);
    if (c.ignoreother) {
        // Every piece of the board must stand on its square at some point.
        auto mayCover = [&](const auto& pieces) {
            return std::all_of(pieces.begin(), pieces.end(),
                               [&](const auto& p) { return e.squarePieces.has(p.first, p.second); });
        };
        return mayCover(c.pieces) || (!c.symmetric && mayCover(c.mirrorPieces));
    }
    return e.fingerprints.empty() || std::binary_search(e.fingerprints.begin(), e.fingerprints.end(), c.fingerprint) ||
           (!c.symmetric && std::binary_search(e.fingerprints.begin(), e.fingerprints.end(), c.mirrorFingerprint));
}

bool positionMatches(const TThreadSearchData& c, const TRecordIndexEntry& e, TDVASearchBranch& branches)
{
    if (c.onlyinit) {
        if (c.active && !comparePosition(c, e.initial, NoSquare, NoSquare, e.result, branches))
            return false;
        if (c.movecolor != 0) {
            std::uint8_t from = 0, to = 0;
            if (!e.lines.FirstMove(from, to))
                return false;
            if (from >= BoardCells || colourOf(e.initial[from]) != c.movecolor)
                return false;
        }
        return true;
    }
    if (!c.active)
        return true;
    if (!mayHoldPosition(c, e))
        return false;
    if (e.lines.Empty())
        return c.movecolor == 0 && comparePosition(c, e.initial, NoSquare, NoSquare, e.result, branches);
    if (c.occupied > e.occupied)
        return false;

    bool matched = false;
    ForEachIndexLine(e.lines, [&](int n, const std::uint8_t* moves) {
        if (matched || (c.exactPly && n != *c.exactPly))
            return;
        TPackedPosition pos = e.initial;
        int pieces = e.occupied;
        int lastMover = -1;
        bool cut = false;
        for (int i = 0; i < n; ++i) {
            const int from = moves[2 * i], to = moves[2 * i + 1];
            if (from >= BoardCells || to >= BoardCells)
                return;
            if (!c.exactPly && (c.movecolor == 0 || colourOf(pos[size_t(from)]) == c.movecolor) &&
                comparePosition(c, pos, from, to, e.result, branches)) {
                matched = true;
                return;
            }
            if (pos[size_t(to)] != 0 && --pieces < c.occupied) {
                // No later position of the line has enough pieces; this one
                // was compared above, so the line ends here.
                cut = true;
                break;
            }
            lastMover = colourOf(pos[size_t(from)]);
            pos[size_t(to)] = pos[size_t(from)];
            pos[size_t(from)] = 0;
        }
        if (cut)
            return;
        const bool sideMatches = c.movecolor == 0 || (lastMover >= 0 && c.movecolor == 3 - lastMover);
        if (sideMatches && comparePosition(c, pos, NoSquare, NoSquare, e.result, branches))
            matched = true;
    });
    return matched;
}

bool containsIgnoringCase(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

} // namespace

bool RecordMatches(const TThreadSearchData& c, const TRecordIndexEntry& e, const QString& libraryPath,
                   TDVASearchBranch& branches)
{
    if (c.hasFiles && !c.files.contains(libraryKey(libraryPath)))
        return false;
    if (e.recordtype >= 1 && e.recordtype <= 4 && !c.type[e.recordtype - 1])
        return false;
    if (e.result >= 0 && e.result <= 4 && !c.result[e.result])
        return false;
    if (c.ecco != 0 && c.ecco != e.ecco)
        return false;
    if (!c.red.isEmpty() && !containsIgnoringCase(e.RedScript(), c.red))
        return false;
    if (!c.black.isEmpty() && !containsIgnoringCase(e.BlackScript(), c.black))
        return false;
    if (c.absStep != 0 && (c.stepPositive ? e.maxDepth > c.absStep : e.maxDepth <= c.absStep))
        return false;
    if (!c.content.isEmpty()) {
        if (c.isregexpr) {
            if (!c.regex.isValid() || !c.regex.match(e.TextScript()).hasMatch())
                return false;
        } else if (!e.TextScript().contains(c.content)) {
            return false;
        }
    }
    return positionMatches(c, e, branches);
}

} // namespace dv
