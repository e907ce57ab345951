#pragma once

#include "XQFile.h"

#include <memory>
#include <vector>

namespace dv {

// One object of every record file format, in the order of the open and save
// dialogs: the program's two formats first (the XML one ahead of the binary
// one when it is the default save format), then the formats of other
// programs. A new format is added here with one line.
std::vector<std::unique_ptr<TXQFile>> CreateRecordFormats(bool defaultIsDVF);

} // namespace dv
