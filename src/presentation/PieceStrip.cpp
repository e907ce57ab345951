/*
 * Holds a skin's piece strip and draws single cells of it with raster operations. A cell's picture
 * comes from the upper half and its mask from the same column of the lower half. Both draw calls
 * save and restore the painter's composition mode, so the caller's later drawing is unaffected.
 */
#include "PieceStrip.h"

#include "PieceStripCells.h"

#include <QPainter>

namespace dv {

TPieceStrip::TPieceStrip(const QImage& strip)
    : m_strip(strip.convertToFormat(QImage::Format_RGB32))
    , m_cellSize(strip.width() / PieceStripCellCount, strip.height() / 2)
{
}

QRect TPieceStrip::PictureRect(int cell) const
{
    return QRect(QPoint(cell * m_cellSize.width(), 0), m_cellSize);
}

void TPieceStrip::DrawMasked(QPainter& painter, QPoint origin, int cell) const
{
    // Out-of-range cells, such as the -1 from PieceStripCell, draw nothing.
    if (m_strip.isNull() || cell < 0 || cell >= PieceStripCellCount)
        return;
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    // The mask sits one cell height below its picture.
    painter.drawImage(origin, m_strip, PictureRect(cell).translated(0, m_cellSize.height()));
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(origin, m_strip, PictureRect(cell));
    painter.setCompositionMode(mode);
}

void TPieceStrip::DrawAnded(QPainter& painter, QPoint origin, int cell) const
{
    if (m_strip.isNull() || cell < 0 || cell >= PieceStripCellCount)
        return;
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(origin, m_strip, PictureRect(cell));
    painter.setCompositionMode(mode);
}

} // namespace dv
