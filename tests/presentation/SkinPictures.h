#pragma once

#include "TestApplication.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

namespace dv::test {

// A skin's pictures read straight from its files, to compute by hand what a
// board view must show.
struct TSkinPictures {
    QImage board;
    QImage strip;
    int cellWidth = 0;
    int cellHeight = 0;

    static TSkinPictures Load(const QString& skinDir, const QString& boardFile = QStringLiteral("Board.bmp"))
    {
        TSkinPictures p;
        p.board = QImage(skinDir + boardFile).convertToFormat(QImage::Format_RGB32);
        p.strip = QImage(skinDir + QStringLiteral("Piece.bmp")).convertToFormat(QImage::Format_RGB32);
        p.cellWidth = p.strip.width() / 16;
        p.cellHeight = p.strip.height() / 2;
        return p;
    }

    QRgb Picture(int cell, int dx, int dy) const { return strip.pixel(cell * cellWidth + dx, dy); }
    QRgb Mask(int cell, int dx, int dy) const { return strip.pixel(cell * cellWidth + dx, cellHeight + dy); }

    // Pieces: the mask ORed into what was there, then the picture ANDed.
    QRgb Masked(QRgb under, int cell, int dx, int dy) const
    {
        return ((under | Mask(cell, dx, dy)) & Picture(cell, dx, dy)) | 0xFF000000u;
    }
    // Marks: the picture ANDed only.
    QRgb Anded(QRgb under, int cell, int dx, int dy) const
    {
        return (under & Picture(cell, dx, dy)) | 0xFF000000u;
    }
};

// Counts the pixels of one strip cell drawn at `origin` that differ from
// the expected combination with `under`.
template <typename Combine>
int CellMismatches(const QImage& shown, const QImage& under, QPoint origin, int cellWidth, int cellHeight,
                   Combine combine)
{
    int wrong = 0;
    for (int dy = 0; dy < cellHeight; ++dy)
        for (int dx = 0; dx < cellWidth; ++dx) {
            const QPoint p = origin + QPoint(dx, dy);
            if (shown.pixel(p) != combine(under.pixel(p), dx, dy))
                ++wrong;
        }
    return wrong;
}

} // namespace dv::test
