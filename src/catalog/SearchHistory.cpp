/*
 * Keeps the undo stack of criteria and markers and the redo stack of criteria. Undo moves the top
 * criteria to redo, pops down past any markers to the nearest criteria and returns them. Redo
 * pushes the last undone criteria back and returns the top. CanUndo requires criteria below the
 * top, which guarantees that Undo's pop loop stops on a value.
 */
#include "SearchHistory.h"

#include <algorithm>

namespace dv {

bool SameCriteria(const TDVASearchData& a, const TDVASearchData& b)
{
    return a.board == b.board && std::equal(a.type, a.type + 4, b.type) && std::equal(a.result, a.result + 5, b.result) &&
           a.ecco == b.ecco && a.ignoreother == b.ignoreother && a.onlyinit == b.onlyinit &&
           a.pieceonly == b.pieceonly && a.movecolor == b.movecolor && a.content == b.content &&
           a.isregexpr == b.isregexpr && a.red == b.red && a.black == b.black && a.step == b.step &&
           a.files == b.files;
}

void TSearchHistory::PushCriteria(const TDVASearchData& criteria)
{
    // A marker on top holds no criteria, so it never counts as a duplicate.
    if (!m_undo.empty() && m_undo.back() && SameCriteria(*m_undo.back(), criteria))
        return;
    m_undo.emplace_back(criteria);
}

void TSearchHistory::PushMarker()
{
    if (!m_undo.empty() && !m_undo.back())
        return;
    m_undo.emplace_back(std::nullopt);
}

bool TSearchHistory::CanUndo() const
{
    // The top itself does not count: there must be earlier criteria to go back to.
    return m_undo.size() > 1 && std::any_of(m_undo.begin(), m_undo.end() - 1, [](const auto& e) { return e.has_value(); });
}

std::optional<TDVASearchData> TSearchHistory::Undo()
{
    if (!CanUndo())
        return std::nullopt;
    if (m_undo.back())
        m_redo.push_back(*m_undo.back());
    do
        m_undo.pop_back();
    while (!m_undo.back());
    return m_undo.back();
}

std::optional<TDVASearchData> TSearchHistory::Redo()
{
    if (m_redo.empty())
        return std::nullopt;
    // PushCriteria skips a duplicate of the top, so the returned top is the redone criteria either
    // way.
    PushCriteria(m_redo.back());
    m_redo.pop_back();
    return m_undo.back();
}

} // namespace dv
