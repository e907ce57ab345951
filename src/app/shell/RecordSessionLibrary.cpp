// The open record kept in step with its library when the library page
// changes that library's records under it.

#include "RecordSession.h"

#include "library/LibraryPaths.h"

#include <QFileInfo>

namespace dv {

namespace {

struct TStoredPlace {
    bool opened = false;
    int index = -1;
    int count = 0;
};

TStoredPlace findStored(const TFileCtrlManage& files, const QString& library, const QString& guid)
{
    TStoredPlace place;
    std::unique_ptr<TLibraryRecordStore> store = files.LibraryStoreFactory ? files.LibraryStoreFactory() : nullptr;
    if (!store || !store->Open(library, true))
        return place;
    place.opened = true;
    place.index = store->IndexOfGuid(guid);
    place.count = store->RecordCount();
    store->Close();
    return place;
}

} // namespace

void TRecordSession::FollowLibraryRecord(const QString& library, const QString& movedTo,
                                         const QList<QPair<QString, QString>>& renamed)
{
    if (!m_files.IsLibrary() || !SameLibrary(m_files.FileName(), library))
        return;
    const QString path = m_files.FileName();
    const QString oldGuid = m_record.header.guid;
    for (const auto& [from, to] : renamed) {
        if (from == oldGuid) {
            // The stored record is the same one under a new GUID: the open
            // record takes it, or its next save would become a new record.
            m_record.header.guid = to;
            m_history.Remove(path, oldGuid);
            m_history.Add({path, to, m_record.header.name});
            m_history.Save(m_settings);
            break;
        }
    }
    const QString guid = m_record.header.guid;
    const TStoredPlace here = findStored(m_files, path, guid);
    if (!here.opened && QFileInfo::exists(path)) {
        // The library cannot be read now: what the window shows stays.
        return;
    }
    if (here.index >= 0) {
        m_files.SetState({path, here.index, here.count, m_files.SearchBrowsing()});
    } else if (const TStoredPlace there = movedTo.isEmpty() ? TStoredPlace{} : findStored(m_files, movedTo, guid);
               there.index >= 0) {
        m_files.SetState({movedTo, there.index, there.count, false});
        m_history.Remove(path, guid);
        m_history.Add({movedTo, guid, m_record.header.name});
        m_history.Save(m_settings);
    } else {
        m_files.SetState({});
        m_searchResultPosition = -1;
        m_record.SetModified(true);
        removeFromHistory(path, guid);
    }
    emit fileStateChanged();
}

} // namespace dv
