#pragma once

#include "SearchData.h"

#include <optional>
#include <vector>

namespace dv {

// The search page's walk back and forth through earlier criteria. The undo
// stack holds criteria and markers (results changed by something other
// than a plain search: within-results, clearing, continuations); the redo
// stack holds criteria only.
class TSearchHistory {
public:
    // Nothing when the top already holds the same criteria (`cumulative`
    // aside).
    void PushCriteria(const TDVASearchData& criteria);
    // Nothing when the top already is a marker.
    void PushMarker();
    void ClearRedo() { m_redo.clear(); }

    bool CanUndo() const;
    bool CanRedo() const { return !m_redo.empty(); }
    // The criteria to search again, or none when undo is not possible.
    std::optional<TDVASearchData> Undo();
    std::optional<TDVASearchData> Redo();

    int UndoDepth() const { return int(m_undo.size()); }

private:
    std::vector<std::optional<TDVASearchData>> m_undo; // none: a marker
    std::vector<TDVASearchData> m_redo;
};

// Equal in every field but `cumulative`.
bool SameCriteria(const TDVASearchData& a, const TDVASearchData& b);

} // namespace dv
