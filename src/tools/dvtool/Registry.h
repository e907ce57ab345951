#pragma once

#include "formats/FileCtrlManage.h"
#include "importexport/ExportManage.h"
#include "importexport/ImportManage.h"

#include <memory>

namespace dv::tool {

// The format registry as the program sets it up: the settings of the
// program folder for the formats of other programs, and records inside
// libraries reachable by their library path.
std::unique_ptr<TFileCtrlManage> makeRegistry();

// The importers and exporters with the program folder's settings (the text
// import's filter, the text format's head and columns), in the simplified
// interface.
std::unique_ptr<TImportManage> makeImporters();
std::unique_ptr<TExportManage> makeExporters();

} // namespace dv::tool
