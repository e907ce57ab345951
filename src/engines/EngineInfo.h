#pragma once

#include "EngineSettings.h"

#include "core/MoveGen.h"

#include <QString>

#include <vector>

namespace dv {

// What one "info" line of a search says, as far as the analysis shows it.
// The score is the engine's, from the view of the side to move.
struct TEngineInfo {
    int depth = 0;
    int multiPV = 1;       // 1 for the best line
    bool hasScore = false;
    bool mate = false;     // score counts moves to mate (negative: being mated)
    int score = 0;         // centipawns, or moves to mate
    qint64 nodes = 0;
    qint64 nps = 0;
    std::vector<TMove> pv; // as the engine wrote it, not yet checked against a position
};

// The most moves of a principal variation that are kept.
inline constexpr int MaxPVMoves = 32;

// Reads an "info" line of either protocol ("score cp 35" in UCI, "score 35"
// in UCCI; "pv" last). False for other lines, "info string ...", and lines
// that carry neither a score nor a move of a variation; a field whose value
// does not read is left out, and the variation ends at the first word that
// is not a move.
bool ReadEngineInfo(TEngineProtocol protocol, const QString& line, TEngineInfo& info);

} // namespace dv
