#pragma once

#include "SkinDesign.h"

#include <QImage>

namespace dv::skingen {

// The board picture of a skin: wood, frame, 9 x 10 lines, the river with its
// words, palace diagonals and the position marks of cannons and pawns. Upside
// down only the file numbers change sides, as the pieces turn and the lines
// do not.
QImage PaintBoard(const TSkinDesign& design, bool upsideDown);

} // namespace dv::skingen
