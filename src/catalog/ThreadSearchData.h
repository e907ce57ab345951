#pragma once

#include "PackedPosition.h"
#include "ScriptConverter.h"
#include "SearchData.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace dv {

// The criteria of a search as every worker needs them, computed once per
// search. Each worker keeps its own copy (the regular expression included).
struct TThreadSearchData {
    TBoard board = EmptyBoard;
    TPackedPosition packed{};
    TPackedPosition packedMirror{};
    bool symmetric = false;
    bool active = false;
    bool type[4] = {};
    bool result[5] = {};
    std::int32_t ecco = 0;
    bool ignoreother = false, onlyinit = false, pieceonly = false;
    std::uint32_t signature = 0; // with pieceonly
    int occupied = 0;
    std::int32_t movecolor = 0;
    QString content, red, black; // in the interface script
    bool isregexpr = false;
    QRegularExpression regex;    // compiled from `content` when isregexpr
    std::int64_t absStep = 0;
    bool stepPositive = true;
    std::optional<int> exactPly;
    bool hasFiles = false;
    QSet<QString> files; // case-folded library paths
    bool cumulative = false;
    // The occupied squares of the board and of its mirror with their codes.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pieces, mirrorPieces;
    // Fingerprints of the board and its mirror, for the quick test.
    std::uint32_t fingerprint = 0, mirrorFingerprint = 0;
};

TThreadSearchData DeriveSearchData(const TDVASearchData& data, const TScriptConverter& toInterfaceScript);

// Library paths are compared without regard to case.
inline QString libraryKey(const QString& path) { return path.toCaseFolded(); }

} // namespace dv
