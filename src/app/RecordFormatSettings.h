#pragma once

#include "formats/FormatSettings.h"

namespace dv {

class TRegData;

// The record formats' settings as the settings store holds them.
TRecordFormatSettings ReadRecordFormatSettings(TRegData& settings);

} // namespace dv
