#pragma once

#include "SearchBranch.h"
#include "SearchData.h"

#include <QString>

namespace dv {

// The position search engine as its users see it; the operations keep the
// order of the engine's original slot table.
class TDVASearch {
public:
    virtual ~TDVASearch() = default;
    virtual void Initialize(const QString& rootFolder) = 0;
    virtual void Finalize() = 0;
    virtual void ClearResult() = 0;
    virtual void ClearBranch() = 0;
    virtual int GetBranchCount() const = 0;
    virtual void GetBranch(int index, TSearchBranchEntry& entry) const = 0;
    virtual int GetResultCount() const = 0;
    virtual void GetResult(int index, TDVASearchResult& result) const = 0;
    virtual void DeleteResult(int index) = 0;
    virtual void Search(const TDVASearchData& data) = 0;
    virtual void SearchFromResult(const TDVASearchData& data) = 0;
    virtual void LibraryChanged(const QString& libraryPath) = 0;
    virtual void GetSearchBoard(TBoard& board) const = 0;
    virtual void GetInfoText(QString& text) const = 0;
};

} // namespace dv
