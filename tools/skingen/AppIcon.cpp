/*
 * Paints the program's icon into a square transparent ARGB image. It fills a rounded wood tile and
 * strokes its rim, then draws the palace diagonals clipped to the tile for sizes of 32 pixels and
 * up. Finally it draws a red 帅 piece from PaintPiece, centred at 84% of the size.
 */
#include "AppIcon.h"

#include "PiecePainter.h"
#include "SkinDesign.h"

#include <QPainter>
#include <QPainterPath>

namespace dv::skingen {

QImage PaintAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // A rounded tile of wood with a darker edge.
    const double edge = std::max(1.0, size / 32.0);
    // The tile is inset by half the rim width so the stroked edge stays inside the image; at size
    // 64 the edge is 2 and the tile spans 1 to 63.
    const QRectF tile(edge / 2, edge / 2, size - edge, size - edge);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, size * 0.18, size * 0.18);
    painter.fillPath(rounded, Colors::Wood);
    painter.setPen(QPen(Colors::WoodDark, edge));
    painter.drawPath(rounded);

    // The palace's diagonals, only where there is room to see them.
    if (size >= 32) {
        painter.setClipPath(rounded);
        painter.setPen(QPen(Colors::Ink, std::max(1.0, size / 40.0)));
        painter.drawLine(QPointF(0, 0), QPointF(size, size));
        painter.drawLine(QPointF(size, 0), QPointF(0, size));
        painter.setClipping(false);
    }

    const int piece = int(size * 0.84);
    // At size 48 the piece is 40 pixels wide and sits 4 pixels in from each side.
    const int offset = (size - piece) / 2;
    painter.drawImage(offset, offset, PaintPiece(piece, QStringLiteral("帅"), Colors::RedSide));
    return image;
}

} // namespace dv::skingen
