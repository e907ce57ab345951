#include "BoardPainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace dv::skingen {

namespace {

class TBoardDrawing {
public:
    TBoardDrawing(const TSkinDesign& design, QImage& image)
        : m_design(design)
        , m_painter(&image)
        , m_size(image.size())
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }

    void Wood();
    void Trays();
    void Lines();
    void River();
    void Palaces();
    void PositionMarks();
    void FileNumbers(bool upsideDown);

private:
    QPointF Point(double x, double y) const
    {
        return {m_design.gridLeft + x * m_design.cell, m_design.gridTop + y * m_design.cell};
    }
    QPen InkPen(double width) const
    {
        QPen pen(Colors::Ink, width);
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    }
    double LineWidth() const { return std::max(1.0, m_design.cell / 40.0); }
    void Mark(int x, int y);

    const TSkinDesign& m_design;
    QPainter m_painter;
    QSize m_size;
};

void TBoardDrawing::Wood()
{
    m_painter.fillRect(QRect(QPoint(0, 0), m_size), Colors::Wood);
    // A faint grain of long, gently waving lines; seeded so that the files
    // come out the same on every run.
    QRandomGenerator random(20240610u);
    m_painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < m_size.height() / 5; ++i) {
        QColor grain = Colors::WoodDark;
        grain.setAlpha(18 + random.bounded(30));
        m_painter.setPen(QPen(grain, 0.6 + random.bounded(1.2)));
        const double y0 = random.bounded(double(m_size.height()));
        const double amplitude = 1.0 + random.bounded(4.0);
        const double phase = random.bounded(6.28);
        QPainterPath path(QPointF(0, y0));
        for (int x = 0; x <= m_size.width(); x += 8)
            path.lineTo(x, y0 + amplitude * std::sin(phase + x / 70.0));
        m_painter.drawPath(path);
    }
}

void TBoardDrawing::Trays()
{
    // The reserve rows of a setup board: two rows of cells above and below
    // the board, a little apart from it.
    const int cell = m_design.cell;
    const int pieceTop = m_design.PieceTop();
    const QRectF upper(m_design.PieceLeft() + cell / 2.0 - 3, pieceTop - 2 * cell - 5, 8 * cell + 6, 2 * cell + 6);
    const QRectF lower(upper.left(), pieceTop + 10 * cell - 1, upper.width(), upper.height());
    m_painter.setPen(QPen(Colors::WoodDark, 1.0));
    m_painter.setBrush(Colors::Tray);
    m_painter.drawRoundedRect(upper, 6, 6);
    m_painter.drawRoundedRect(lower, 6, 6);
    m_painter.setBrush(Qt::NoBrush);
}

void TBoardDrawing::Lines()
{
    const double width = LineWidth();
    m_painter.setPen(InkPen(width));
    for (int y = 0; y < 10; ++y)
        m_painter.drawLine(Point(0, y), Point(8, y));
    for (int x = 0; x < 9; ++x) {
        // The river interrupts the inner files only.
        if (x == 0 || x == 8) {
            m_painter.drawLine(Point(x, 0), Point(x, 9));
        } else {
            m_painter.drawLine(Point(x, 0), Point(x, 4));
            m_painter.drawLine(Point(x, 5), Point(x, 9));
        }
    }
    // The frame: a heavier line a little outside the grid.
    const double gap = std::max(3.0, m_design.cell / 9.0);
    m_painter.setPen(InkPen(width * 2.4));
    m_painter.drawRect(QRectF(Point(0, 0) - QPointF(gap, gap), Point(8, 9) + QPointF(gap, gap)));
}

void TBoardDrawing::River()
{
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(int(m_design.cell * 0.62));
    m_painter.setFont(font);
    m_painter.setPen(Colors::Ink);
    // Two characters to a half, each centred on its own pair of files.
    const QString words[2] = {QStringLiteral("楚河"), QStringLiteral("汉界")};
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 2; ++i) {
            const double x = (half == 0 ? 1.5 : 5.5) + i;
            const QRectF box(Point(x - 0.5, 4), Point(x + 0.5, 5));
            m_painter.drawText(box, Qt::AlignCenter, words[half].mid(i, 1));
        }
}

void TBoardDrawing::Palaces()
{
    m_painter.setPen(InkPen(LineWidth()));
    for (int top : {0, 7}) {
        m_painter.drawLine(Point(3, top), Point(5, top + 2));
        m_painter.drawLine(Point(5, top), Point(3, top + 2));
    }
}

void TBoardDrawing::Mark(int x, int y)
{
    // Small right angles in the corners around a point, left out beyond the
    // edge files.
    const double gap = std::max(2.0, m_design.cell / 14.0);
    const double arm = std::max(4.0, m_design.cell / 5.5);
    const QPointF centre = Point(x, y);
    for (int dx : {-1, 1}) {
        if ((x == 0 && dx < 0) || (x == 8 && dx > 0))
            continue;
        for (int dy : {-1, 1}) {
            const QPointF corner = centre + QPointF(dx * gap, dy * gap);
            QPainterPath path(corner + QPointF(dx * arm, 0));
            path.lineTo(corner);
            path.lineTo(corner + QPointF(0, dy * arm));
            m_painter.drawPath(path);
        }
    }
}

void TBoardDrawing::PositionMarks()
{
    QPen pen = InkPen(LineWidth());
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    for (int y : {2, 7})
        for (int x : {1, 7})
            Mark(x, y);
    for (int y : {3, 6})
        for (int x = 0; x < 9; x += 2)
            Mark(x, y);
}

void TBoardDrawing::FileNumbers(bool upsideDown)
{
    // Black counts files 1..9 from its right (our left, seen from Red), Red
    // counts 一..九 from its right. The side at the bottom of the picture
    // has its numbers below the board.
    static const QString chinese = QStringLiteral("一二三四五六七八九");
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(std::max(9, int(m_design.cell * 0.3)));
    m_painter.setFont(font);
    m_painter.setPen(Colors::Ink);
    const double band = m_design.gridTop - m_design.cell / 2.0;
    for (int column = 0; column < 9; ++column) {
        // Upside down, display column c shows board file 8 - c.
        const int file = upsideDown ? 8 - column : column;
        const QString black = QString::number(file + 1);
        const QString red = chinese.mid(8 - file, 1);
        const QString top = upsideDown ? red : black;
        const QString bottom = upsideDown ? black : red;
        const double x = m_design.gridLeft + column * m_design.cell;
        const double w = m_design.cell;
        m_painter.drawText(QRectF(x - w / 2, 0, w, band), Qt::AlignCenter, top);
        m_painter.drawText(QRectF(x - w / 2, m_size.height() - band, w, band), Qt::AlignCenter, bottom);
    }
}

} // namespace

QImage PaintBoard(const TSkinDesign& design, bool upsideDown)
{
    QImage image(design.Width(), design.Height(), QImage::Format_RGB32);
    TBoardDrawing drawing(design, image);
    drawing.Wood();
    if (design.setupTrays)
        drawing.Trays();
    drawing.Lines();
    drawing.River();
    drawing.Palaces();
    drawing.PositionMarks();
    if (design.fileNumbers)
        drawing.FileNumbers(upsideDown);
    return image;
}

} // namespace dv::skingen
