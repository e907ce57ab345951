/*
 * Builds one handler object per record format in dialog order. The program's own two formats come
 * first and are swapped when DVF is the default. The formats of other programs follow them.
 */
#include "RecordFormats.h"

#include "XQCCMFile.h"
#include "XQCHEFile.h"
#include "XQDVFFile.h"
#include "XQDVRFile.h"
#include "XQMXQFile.h"
#include "XQPGNFile.h"
#include "XQTXTFile.h"
#include "XQXQFFile.h"

#include <utility>

namespace dv {

std::vector<std::unique_ptr<TXQFile>> CreateRecordFormats(bool defaultIsDVF)
{
    std::vector<std::unique_ptr<TXQFile>> formats;
    formats.push_back(std::make_unique<TXQDVRFile>());
    formats.push_back(std::make_unique<TXQDVFFile>());
    // With defaultIsDVF, DVF moves to index 0 and DVR to index 1; the other formats keep fixed
    // positions from index 2.
    if (defaultIsDVF)
        std::swap(formats[0], formats[1]);
    // The formats of other programs follow, each in its dialog position.
    formats.push_back(std::make_unique<TXQPGNFile>());
    formats.push_back(std::make_unique<TXQXQFFile>());
    formats.push_back(std::make_unique<TXQTXTFile>());
    formats.push_back(std::make_unique<TXQCHEFile>());
    formats.push_back(std::make_unique<TXQMXQFile>());
    formats.push_back(std::make_unique<TXQCCMFile>());
    return formats;
}

} // namespace dv
