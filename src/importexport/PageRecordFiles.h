#pragma once

#include "XQDongPingImport.h"
#include "ImportFiles.h"

#include "library/RecordFolderImport.h"

namespace dv {

// Web pages holding DhtmlXQ games, as record files of a folder import: the
// folder walk of the library layer reads them through this source, since
// the page reader lives above it.
class TPageRecordFiles {
public:
    explicit TPageRecordFiles(TLanguage language = lgSimplified);
    TPageRecordFiles(const TPageRecordFiles&) = delete;
    TPageRecordFiles& operator=(const TPageRecordFiles&) = delete;

    const TExtraRecordFiles& Extra() const { return m_extra; }

private:
    TXQDongPingImport m_importer;
    TImportFileSource m_source;
    TExtraRecordFiles m_extra;
};

} // namespace dv
