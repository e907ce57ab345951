// Opening the records the position search found.

#include "RecordSession.h"

namespace dv {

bool TRecordSession::OpenSearchResult(int position, const QString& library, const QString& guid, const QString& fen,
                                      const QString& caption)
{
    const TLibraryRecordLookup found = LookUpLibraryRecord(library, guid);
    if (!found.opened || found.index < 0)
        return false;
    if (!ConfirmDiscard(caption) || !loadRecordAt(library, found.index, true))
        return false;
    m_searchResultPosition = position;
    if (!fen.isEmpty())
        m_record.FindPosition(fen);
    emit fileStateChanged();
    return true;
}

void TRecordSession::EndSearchBrowsing()
{
    if (m_searchResultPosition < 0 && !m_files.SearchBrowsing())
        return;
    m_searchResultPosition = -1;
    m_files.SetSearchBrowsing(false);
    emit fileStateChanged();
}

} // namespace dv
