#pragma once

#include "DVLrw.h"

#include "formats/LibraryRecordStore.h"

#include <memory>

namespace dv {

class TFileCtrlManage;

// The format registry's view of a library file: a TDVL opened for the
// duration of one load or save.
class TDVLRecordStore : public TLibraryRecordStore {
public:
    bool Open(const QString& fileName, bool readOnly) override;
    void Close() override { m_library.Close(); }

    int RecordCount() override { return m_library.RecordCount(); }
    bool ReadRecordStream(int index, QIODevice& stream) override { return m_library.ReadRecordStream(index, stream); }
    bool ReadRecordHeader(int index, TXQDataHeader& header) override
    {
        return m_library.ReadRecordHeader(index, header);
    }
    int IndexOfGuid(const QString& guid) override { return m_library.IndexOfGuid(guid); }

    bool DeleteRecord(int index, bool mark) override { return m_library.DeleteRecord(index, mark); }
    bool AddRecord(const TXQDataHeader& header, const TMoveNode& root) override
    {
        return m_library.AddRecord(header, root);
    }
    bool MoveRecords(const QList<int>& indexes, int offset) override
    {
        return m_library.MoveRecords(indexes, offset);
    }

private:
    TDVL m_library;
};

// Lets the registry load and save records of ".dvl" libraries.
void InstallLibraryStore(TFileCtrlManage& registry);

} // namespace dv
