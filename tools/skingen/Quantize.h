#pragma once

#include <QImage>
#include <QList>

namespace dv::skingen {

// An 8-bit palette picture by median cut, without dithering (dither speckles
// the flat wood). The colours in `exact` keep their values: the white and
// black that make a piece strip transparent and its masks.
QImage ToIndexed8(const QImage& image, const QList<QRgb>& exact);

} // namespace dv::skingen
