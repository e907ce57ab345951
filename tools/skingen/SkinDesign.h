#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace dv::skingen {

// One skin to generate. Cells are square; the piece picture is two pixels
// narrower than a cell so that neighbouring pieces never touch.
struct TSkinDesign {
    QString folder;      // folder name below Skins/
    QString displayName; // Name= of Set.ini
    int cell = 0;        // PieceWidth = PieceHeight
    int piece = 0;       // piece picture size (cell - 2)
    int gridLeft = 0;    // x of file 0's line in the board picture
    int gridTop = 0;     // y of rank 0's line
    int marginRight = 0; // below/right of the last line
    int marginBottom = 0;
    bool fileNumbers = true;  // 1..9 above, 九..一 below (the other way upside down)
    bool upsideDownBoard = true;
    bool setupTrays = false;  // reserve rows above and below the board
    int type = 0;             // Set.ini Type
    QString bgColor;          // Set.ini BGColor

    int PieceLeft() const { return gridLeft - cell / 2; }
    int PieceTop() const { return gridTop - cell / 2; }
    int Width() const { return gridLeft + 8 * cell + marginRight; }
    int Height() const { return gridTop + 9 * cell + marginBottom; }
};

const std::vector<TSkinDesign>& SkinDesigns();

// Colours shared by the board and the pieces, so a piece's antialiased edge
// blends into the wood it stands on.
namespace Colors {
inline const QColor Wood(232, 194, 132);
inline const QColor WoodDark(214, 170, 104);
inline const QColor Ink(52, 30, 14);
inline const QColor Tray(222, 184, 124);
inline const QColor PieceFace(248, 226, 178);
inline const QColor PieceRim(206, 160, 94);
inline const QColor PieceEdge(104, 62, 26);
inline const QColor RedSide(186, 22, 18);
inline const QColor BlackSide(24, 24, 24);
// Marks are combined with the board by AND: pure channels stay readable on
// every colour of the wood.
inline const QColor FromMark(0, 0, 255);
inline const QColor ToMark(255, 0, 0);
} // namespace Colors

} // namespace dv::skingen
