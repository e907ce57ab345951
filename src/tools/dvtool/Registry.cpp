/*
 * Builds the format registry, importers and exporters from the settings read through RegData. The
 * registry gets the default-format flag and the record format settings, and has the library store
 * installed. The importers get the text import filter, and the exporters get the text head and
 * column count. Each call returns a new object owned by the caller.
 */
#include "Registry.h"

#include "app/RegData.h"
#include "app/RecordFormatSettings.h"
#include "library/DVLRecordStore.h"

namespace dv::tool {

std::unique_ptr<TFileCtrlManage> makeRegistry()
{
    TRegData& settings = RegData();
    auto registry = std::make_unique<TFileCtrlManage>(settings.Read(rkDefaultIsDVF));
    ApplyRecordFormatSettings(registry->Formats(), ReadRecordFormatSettings(settings));
    InstallLibraryStore(*registry);
    return registry;
}

std::unique_ptr<TImportManage> makeImporters()
{
    auto importers = std::make_unique<TImportManage>(lgSimplified);
    importers->SetTextImportFilter(RegData().Read(rkTextImportFilter));
    return importers;
}

std::unique_ptr<TExportManage> makeExporters()
{
    auto exporters = std::make_unique<TExportManage>(lgSimplified);
    const TRecordFormatSettings formats = ReadRecordFormatSettings(RegData());
    exporters->SetTextLayout(formats.txtFileHead, formats.textFileCols);
    return exporters;
}

} // namespace dv::tool
