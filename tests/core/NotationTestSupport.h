#pragma once

// Boards for the notation tests, written as the board part of a FEN.


#include "core/Fen.h"

#include <gtest/gtest.h>

namespace dv::test {

inline TBoard boardFromFen(const char* fen)
{
    TBoard board;
    TPieceColor side = pcRed;
    int noCapture = 0, moveNumber = 1;
    const bool read = FENToPosition(QString::fromUtf8(fen) + QStringLiteral(" w"), board, side, noCapture, moveNumber);
    EXPECT_TRUE(read) << fen;
    return board;
}

inline constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

} // namespace dv::test
