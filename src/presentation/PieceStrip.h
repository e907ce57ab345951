#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;

namespace dv {

// The piece strip of a skin: 16 pictures on white in the upper half and
// their masks (white where the picture is opaque) in the lower half. Pieces
// are drawn in two raster steps so that third-party skins look exactly as
// their authors drew them: the mask ORed into the target whitens the piece's
// area and leaves the rest alone, then the picture ANDed in paints it there
// while its white background leaves the target untouched.
class TPieceStrip {
public:
    TPieceStrip() = default;
    explicit TPieceStrip(const QImage& strip);

    bool IsNull() const { return m_strip.isNull(); }
    // Width div 16 by height div 2.
    QSize CellSize() const { return m_cellSize; }

    // Mask by OR, then picture by AND. The painter must paint on a QImage.
    void DrawMasked(QPainter& painter, QPoint origin, int cell) const;
    // Picture by AND only: its white is transparent, its colours darken.
    void DrawAnded(QPainter& painter, QPoint origin, int cell) const;

private:
    QRect PictureRect(int cell) const;

    QImage m_strip;
    QSize m_cellSize;
};

} // namespace dv
