#pragma once

#include "XQImport.h"

#include "core/Piece.h"

#include <memory>
#include <vector>

namespace dv {

// The importers, in their menu order, which also gives each its number:
// the applet importer, the text importer, the DhtmlXQ importer. Owns them.
class TImportManage {
public:
    explicit TImportManage(TLanguage language = lgSimplified);
    ~TImportManage();
    TImportManage(const TImportManage&) = delete;
    TImportManage& operator=(const TImportManage&) = delete;

    int Count() const { return int(m_importers.size()); }
    // Null outside the range.
    TXQImport* Importer(int number) const;

    // The TextImportFilter setting: further characters the text import
    // allows in front of a move.
    void SetTextImportFilter(const QString& filter);

private:
    std::vector<std::unique_ptr<TXQImport>> m_importers;
};

} // namespace dv
