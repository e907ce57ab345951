#pragma once

#include "formats/FileCtrlManage.h"

namespace dv {

// Automatic replay goes on into the next record only when the user wants it,
// the record shown is unchanged (opening another would drop the changes)
// and the current library has a next record; a record file has none.
inline bool NextRecordRuleHolds(bool autoNextRecord, bool modified, const TFileCtrlManage& files)
{
    return autoNextRecord && !modified && files.CanOpenNext();
}

} // namespace dv
