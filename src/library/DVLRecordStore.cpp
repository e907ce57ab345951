/*
 * Adapts a TDVL to the format registry's record-store interface and registers a factory that makes
 * one per use.
 */
#include "DVLRecordStore.h"

#include "formats/FileCtrlManage.h"

namespace dv {

bool TDVLRecordStore::Open(const QString& fileName, bool readOnly)
{
    m_library.FileName = fileName;
    m_library.ReadOnly = readOnly;
    // Open(false) never creates a file, so a missing library fails with lsNotFound.
    return m_library.Open(false) == lsOK;
}

void InstallLibraryStore(TFileCtrlManage& registry)
{
    registry.LibraryStoreFactory = [] { return std::make_unique<TDVLRecordStore>(); };
}

} // namespace dv
