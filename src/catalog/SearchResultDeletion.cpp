#include "SearchResultDeletion.h"

#include "library/DVLrw.h"

#include <algorithm>
#include <vector>

namespace dv {

namespace {

struct TRowRecord {
    int row;
    TDVASearchResult result;
};

} // namespace

TResultDeletion DeleteSearchResults(TDVASearch& search, const QList<int>& rows,
                                    const std::function<void(const QString& library)>& announce,
                                    const std::function<bool(int done, int total, int failed)>& next)
{
    std::vector<TRowRecord> items;
    const int count = search.GetResultCount();
    for (int row : rows) {
        if (row < 0 || row >= count)
            continue;
        TRowRecord item{row, {}};
        search.GetResult(row, item.result);
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(), [](const TRowRecord& a, const TRowRecord& b) {
        const int byLibrary = a.result.library.compare(b.result.library, Qt::CaseInsensitive);
        return byLibrary != 0 ? byLibrary < 0 : a.result.guid < b.result.guid;
    });

    TResultDeletion outcome;
    std::vector<int> gone;
    TDVL library;
    bool opened = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (next && !next(int(i), int(items.size()), int(i) - int(gone.size())))
            break;
        const TDVASearchResult& result = items[i].result;
        if (!library.Active() || library.FileName.compare(result.library, Qt::CaseInsensitive) != 0) {
            library.Close();
            library.FileName = result.library;
            opened = library.Open(false) == lsOK;
            if (opened) {
                outcome.libraries << result.library;
                if (announce)
                    announce(result.library);
            }
        }
        if (opened && library.DeleteRecordByGuid(result.guid, true))
            gone.push_back(items[i].row);
    }
    library.Close();

    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (int row : gone)
        search.DeleteResult(row);
    outcome.deleted = int(gone.size());
    outcome.failed = int(items.size()) - outcome.deleted;
    return outcome;
}

} // namespace dv
