#pragma once

#include "SkinDesign.h"

#include <QImage>

namespace dv::skingen {

// A piece with alpha: a wooden disc with a bevel, a ring and the glyph in
// the side's colour.
QImage PaintPiece(int size, const QString& glyph, const QColor& side);

// The piece strip of a skin: 16 cells of design.piece pixels, pictures on
// white above, masks (white = opaque) below. Cells 0..6 red and 7..13 black
// pieces in kind order, 14 the last-move source mark, 15 the target and
// selection mark.
QImage PaintPieceStrip(const TSkinDesign& design);

} // namespace dv::skingen
