/*
 * Adapts the library file class to the search's reader interface. Open opens a file read-only and
 * wraps it in a reader that forwards each call to the library it owns for its lifetime.
 */
#include "DVLSearchAccess.h"

#include "library/DVLReaders.h"
#include "library/DVLrw.h"

namespace dv {

namespace {

class DVLReader : public TSearchLibraryReader {
public:
    explicit DVLReader(std::unique_ptr<TDVL> library) : m_library(std::move(library)) {}
    QString Guid() const override { return m_library->GetLibraryGuid(); }
    int RecordCount() const override { return m_library->RecordCount(); }
    bool ReadRecord(int index, TXQDataHeader& header, TMoveNode& root) override
    {
        return m_library->ReadRecord(index, header, root);
    }
    // Tells the search that raw record bytes can be read from this library.
    bool StoresDvr() const override { return true; }
    bool ReadRecordBytes(int index, QByteArray& dvr) override { return m_library->ReadRecordBytes(index, dvr); }
    void ReadRecordsBytes(int first, int count, QByteArray& bytes, std::vector<QByteArrayView>& dvr,
                          std::vector<char>& ok) override
    {
        m_library->ReadRecordsBytes(first, count, bytes, dvr, ok);
    }

private:
    std::unique_ptr<TDVL> m_library;
};

} // namespace

// Returns nullptr when the file does not open, so the caller must check before reading.
std::unique_ptr<TSearchLibraryReader> TDVLSearchAccess::Open(const QString& path)
{
    auto library = std::make_unique<TDVL>();
    library->FileName = path;
    library->ReadOnly = true;
    if (library->Open(false) != lsOK)
        return nullptr;
    return std::make_unique<DVLReader>(std::move(library));
}

// Reads the GUID by path without opening a reader.
QUuid TDVLSearchAccess::ReadGuid(const QString& path) { return ReadLibraryGuid(path); }

} // namespace dv
