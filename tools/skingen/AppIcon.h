#pragma once

#include <QImage>

namespace dv::skingen {

// The program's icon at `size` pixels: a red king on a corner of the board's
// wood, lines of the palace behind it.
QImage PaintAppIcon(int size);

// The sizes desktops ask for.
inline constexpr int AppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace dv::skingen
