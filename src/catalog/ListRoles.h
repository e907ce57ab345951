#pragma once

#include <Qt>

namespace dv {

// Roles the library page's list models answer besides the display text.
enum TListRole {
    // The row's state picture: 1 a folder, 2 a library, 3 a record.
    StatePictureRole = Qt::UserRole + 1,
    // The column's width in pixels (header data).
    ColumnWidthRole,
};

} // namespace dv
