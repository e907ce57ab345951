// Opening the records the position search found.

#include "RecordSession.h"

#include "DialogTransferProgress.h"

#include "catalog/DVASearchImpl.h"
#include "catalog/SearchResultCombination.h"

namespace dv {

// Returns false when the record is not found, the user declines to discard the current one, or
// loading fails; the search position is kept only after all three succeed.
bool TRecordSession::OpenSearchResult(int position, const QString& library, const QString& guid, const QString& fen,
                                      const QString& caption)
{
    const TLibraryRecordLookup found = LookUpLibraryRecord(library, guid);
    if (!found.opened || found.index < 0)
        return false;
    // The user confirms first, so a refusal never loads anything over the current record.
    if (!ConfirmDiscard(caption) || !loadRecordAt(library, found.index, true))
        return false;
    m_searchResultPosition = position;
    // With no position text, the record stays where loading left it.
    if (!fen.isEmpty())
        m_record.FindPosition(fen);
    emit fileStateChanged();
    return true;
}

void TRecordSession::EndSearchBrowsing()
{
    // Emits nothing when search browsing is already off on both sides.
    if (m_searchResultPosition < 0 && !m_files.SearchBrowsing())
        return;
    m_searchResultPosition = -1;
    m_files.SetSearchBrowsing(false);
    emit fileStateChanged();
}

TCombineOutcome TRecordSession::CombineSearchResults(const QList<int>& rows, const TCombineOptions& options)
{
    // Refused, without a search or without rows, it returns an empty outcome with no progress
    // dialog and no report.
    if (!combinationAllowed())
        return {};
    if (!m_search || rows.isEmpty())
        return {};
    TDialogTransferProgress progress(m_dialogs, m_language, QString(), QString());
    const TCombineOutcome outcome = dv::CombineSearchResults(m_record, *m_search, rows, options, progress);
    // The progress dialog lasts only for this call; the outcome is reported under the combine
    // caption and also returned.
    reportCombination(text(u"合并棋谱", u"合併棋譜"), outcome);
    return outcome;
}

} // namespace dv
