#pragma once

#include <QRect>
#include <QSize>

namespace dv {

// Where the board and the two player labels sit in the board panel.
struct TBoardPanelPlacement {
    QRect board;
    int upperLabelTop = 0;
    int lowerLabelTop = 0;
    friend bool operator==(const TBoardPanelPlacement&, const TBoardPanelPlacement&) = default;
};

// The board is centred in the panel; each label keeps at most 13 pixels
// between itself and the board, so a tall panel does not leave the names
// floating far from the pieces.
TBoardPanelPlacement PlaceBoardInPanel(QSize panel, QSize board, int labelHeight);

} // namespace dv
