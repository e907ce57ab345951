#include "RecordFormats.h"

#include "XQDVFFile.h"
#include "XQDVRFile.h"

#include <utility>

namespace dv {

std::vector<std::unique_ptr<TXQFile>> CreateRecordFormats(bool defaultIsDVF)
{
    std::vector<std::unique_ptr<TXQFile>> formats;
    formats.push_back(std::make_unique<TXQDVRFile>());
    formats.push_back(std::make_unique<TXQDVFFile>());
    if (defaultIsDVF)
        std::swap(formats[0], formats[1]);
    // The formats of other programs follow, each in its dialog position.
    return formats;
}

} // namespace dv
