#include "Registry.h"

#include "app/RegData.h"
#include "formats/FormatSettings.h"
#include "library/DVLRecordStore.h"

namespace dv::tool {

std::unique_ptr<TFileCtrlManage> makeRegistry()
{
    TRegData& settings = RegData();
    auto registry = std::make_unique<TFileCtrlManage>(settings.Read(rkDefaultIsDVF));
    TRecordFormatSettings formats;
    formats.pgnICCS = settings.Read(rkPGNICCS);
    formats.pgnSaveCode = settings.Read(rkPGNSaveCode);
    formats.xqfCode = settings.Read(rkXQFCode);
    formats.txtFileHead = settings.Read(rkTxtFileHead);
    formats.textFileCols = settings.Read(rkTextFileCols);
    ApplyRecordFormatSettings(registry->Formats(), formats);
    InstallLibraryStore(*registry);
    return registry;
}

} // namespace dv::tool
