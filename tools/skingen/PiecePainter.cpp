#include "PiecePainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace dv::skingen {

namespace {

// Kind order: rook, knight, bishop, advisor, king, cannon, pawn.
const QString RedGlyphs = QStringLiteral("车马相仕帅炮兵");
const QString BlackGlyphs = QStringLiteral("车马象士将炮卒");

} // namespace

QImage PaintPiece(int size, const QString& glyph, const QColor& side)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    const double radius = size / 2.0 - 0.5;

    // Disc: lit from the upper left.
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    body.setColorAt(0.0, Colors::PieceFace);
    body.setColorAt(0.75, Colors::PieceFace.darker(104));
    body.setColorAt(1.0, Colors::PieceRim);
    painter.setBrush(body);
    painter.setPen(QPen(Colors::PieceEdge, std::max(1.0, size / 34.0)));
    painter.drawEllipse(centre, radius - 0.5, radius - 0.5);

    // Ring in the side's colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(side, std::max(1.0, size / 26.0)));
    const double ring = radius * 0.80;
    painter.drawEllipse(centre, ring, ring);

    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setWeight(QFont::Black);
    font.setPixelSize(int(size * 0.56));
    painter.setFont(font);
    painter.setPen(side);
    // CJK glyphs sit a little high in their em box; nudge them to the centre.
    painter.drawText(QRectF(0, size * 0.03, size, size), Qt::AlignCenter, glyph);
    return image;
}

namespace {

// Corner brackets around the cell: the last move's source thin, its target
// (and the selected piece) heavy.
QImage PaintMark(int size, const QColor& colour, double thickness)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, thickness);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const double inset = thickness / 2.0;
    const double arm = size / 4.0;
    const double far = size - inset;
    for (int corner = 0; corner < 4; ++corner) {
        const double x = (corner & 1) ? far : inset;
        const double y = (corner & 2) ? far : inset;
        const double dx = (corner & 1) ? -arm : arm;
        const double dy = (corner & 2) ? -arm : arm;
        QPainterPath path(QPointF(x + dx, y));
        path.lineTo(x, y);
        path.lineTo(x, y + dy);
        painter.drawPath(path);
    }
    return image;
}

// Puts one picture with alpha into the strip: opaque enough pixels become
// the mask's white, and their colour is blended over the wood so that the
// piece's edge meets the board without a light fringe. Everything else is
// white above and black below.
void PlaceCell(QImage& strip, int cell, const QImage& picture, const QColor& blendOver)
{
    const int size = picture.width();
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QColor c = QColor::fromRgba(source.pixel(x, y));
            const bool opaque = c.alpha() >= 128;
            QColor shown = Qt::white;
            if (opaque) {
                const double a = c.alphaF();
                shown = QColor::fromRgbF(c.redF() * a + blendOver.redF() * (1 - a),
                                         c.greenF() * a + blendOver.greenF() * (1 - a),
                                         c.blueF() * a + blendOver.blueF() * (1 - a));
            }
            strip.setPixelColor(cell * size + x, y, shown);
            strip.setPixelColor(cell * size + x, size + y, opaque ? Qt::white : Qt::black);
        }
}

// A mark is drawn by AND only: its picture is the colour blended over white.
void PlaceMark(QImage& strip, int cell, const QImage& picture)
{
    const int size = picture.width();
    QImage onWhite(size, size, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, picture);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            strip.setPixel(cell * size + x, y, onWhite.pixel(x, y));
            strip.setPixelColor(cell * size + x, size + y, onWhite.pixel(x, y) == qRgb(255, 255, 255)
                                                              ? Qt::black
                                                              : Qt::white);
        }
}

} // namespace

QImage PaintPieceStrip(const TSkinDesign& design)
{
    const int size = design.piece;
    QImage strip(16 * size, 2 * size, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int kind = 0; kind < 7; ++kind) {
        PlaceCell(strip, kind, PaintPiece(size, RedGlyphs.mid(kind, 1), Colors::RedSide), Colors::Wood);
        PlaceCell(strip, 7 + kind, PaintPiece(size, BlackGlyphs.mid(kind, 1), Colors::BlackSide), Colors::Wood);
    }
    const double heavy = std::max(2.0, size / 15.0);
    PlaceMark(strip, 14, PaintMark(size, Colors::FromMark, std::max(1.0, heavy / 2)));
    PlaceMark(strip, 15, PaintMark(size, Colors::ToMark, heavy));
    return strip;
}

} // namespace dv::skingen
