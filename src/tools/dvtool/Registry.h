#pragma once

#include "formats/FileCtrlManage.h"

#include <memory>

namespace dv::tool {

// The format registry as the program sets it up: the settings of the
// program folder for the formats of other programs, and records inside
// libraries reachable by their library path.
std::unique_ptr<TFileCtrlManage> makeRegistry();

} // namespace dv::tool
