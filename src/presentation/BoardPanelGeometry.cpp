/*
 * Centres the board, then puts each label halfway into the margin, but no more than 13 pixels from
 * the board.
 */
#include "BoardPanelGeometry.h"

namespace dv {

TBoardPanelPlacement PlaceBoardInPanel(QSize panel, QSize board, int labelHeight)
{
    TBoardPanelPlacement placement;
    const int left = (panel.width() - board.width()) / 2;
    const int top = (panel.height() - board.height()) / 2;
    placement.board = QRect(QPoint(left, top), board);
    // For example top 75 and label height 20: d 55, half 27, upper label at 42, lower label at
    // board bottom plus 13.
    const int d = top - labelHeight;
    const int half = d / 2;
    placement.upperLabelTop = d - half > 13 ? d - 13 : half;
    const int boardBottom = top + board.height();
    placement.lowerLabelTop = half < 14 ? boardBottom + half : boardBottom + 13;
    return placement;
}

} // namespace dv
