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

} // namespace dv::tool
