/*
 * Feeds records from library files, one at a time, to CombineRecords through a loader callback.
 * Entries are (library, record) pairs in merge order. The loader keeps one library open and
 * reopens only when an entry's library differs from the one open before. A library that will not
 * open adds one entry with record -1, which yields null.
 */
#include "LibraryCombination.h"

#include "DVLrw.h"

#include "record/RecordSource.h"

namespace dv {

namespace {

struct TEntry {
    int library; // index into the list of libraries
    int record;  // -1: the library did not open
};

TCombineOutcome combineEntries(TMoveManage& record, const QStringList& libraries, const std::vector<TEntry>& entries,
                               const TCombineOptions& options, const TCombineProgress& progress)
{
    // One library open at a time, for reading only, while its entries run.
    TDVL open;
    // -1 after a failed open, so the next entry of that library tries to open it again.
    int openIndex = -1;
    return CombineRecords(
        record, int(entries.size()),
        [&](int i, QString& name) -> std::unique_ptr<TMoveManage> {
            const TEntry e = entries[size_t(i)];
            const QString& path = libraries[e.library];
            // The name is set before any early return, so a library that did not open is reported
            // by its path; later names add a 1-based record number.
            name = path;
            if (e.record < 0)
                return nullptr;
            if (openIndex != e.library) {
                open.Close();
                open.FileName = path;
                open.ReadOnly = true;
                openIndex = open.Open(false) == lsOK ? e.library : -1;
            }
            name = QStringLiteral("%1 #%2").arg(path).arg(e.record + 1);
            QByteArray bytes;
            if (openIndex != e.library || !open.ReadRecordBytes(e.record, bytes))
                return nullptr;
            return ReadRecordFromBytes(bytes, record.language);
        },
        options, progress);
}

int recordCount(const QString& path)
{
    TDVL library;
    library.FileName = path;
    library.ReadOnly = true;
    // -1 tells a library that did not open apart from an empty one, which adds no entries.
    return library.Open(false) == lsOK ? library.RecordCount() : -1;
}

} // namespace

TCombineOutcome CombineLibraryRecords(TMoveManage& record, const QStringList& libraries,
                                      const TCombineOptions& options, const TCombineProgress& progress)
{
    std::vector<TEntry> entries;
    for (int l = 0; l < libraries.size(); ++l) {
        const int count = recordCount(libraries[l]);
        if (count < 0)
            entries.push_back({l, -1});
        for (int r = 0; r < count; ++r)
            entries.push_back({l, r});
    }
    return combineEntries(record, libraries, entries, options, progress);
}

TCombineOutcome CombineLibraryEntries(TMoveManage& record, const QString& library, const std::vector<int>& indexes,
                                      const TCombineOptions& options, const TCombineProgress& progress)
{
    std::vector<TEntry> entries;
    for (const int index : indexes)
        entries.push_back({0, index});
    return combineEntries(record, {library}, entries, options, progress);
}

} // namespace dv
