#pragma once

#include "UCCIPosition.h"

namespace dv {

class TMoveManage;

// What an engine is told about the record's current position: the moves of
// the line from the record's start to the current node, cut after the last
// capture.
TUCCIPosition UCCIPositionFromRecord(const TMoveManage& record);

} // namespace dv
