#pragma once

#include <QStringView>

namespace dv {

// The header's "script" names a file beside the record, or a resource of the
// record's library: a bare file name. Records come from anywhere, so a name
// with a folder, a drive or a dot folder in it would let a record reach a
// script elsewhere on the disk; such a name is never taken.
bool IsBareScriptName(QStringView name);

} // namespace dv
