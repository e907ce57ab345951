#pragma once

#include "core/Board.h"

#include <QString>

namespace dv::tool {

struct Position {
    TBoard board;
    TPieceColor side = pcRed;
    int noCaptureCount = 0;
    int moveNumber = 1;
};

// Reads "start" or a FEN (the words of a FEN may come as separate arguments,
// already joined by the caller). On failure returns false and says why.
bool readPosition(const QString& text, Position& position, QString& error);

} // namespace dv::tool
