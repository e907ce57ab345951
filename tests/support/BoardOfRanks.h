#pragma once

#include "core/Fen.h"

#include <QString>

#include <gtest/gtest.h>

namespace dv::test {

// The board part of a FEN ("rnbakabnr/9/..."), as tests write positions.
inline TBoard BoardOfRanks(const char* ranks)
{
    TBoard board;
    TPieceColor side;
    int noCapture = 0, number = 0;
    EXPECT_TRUE(FENToPosition(QString::fromLatin1(ranks) + QStringLiteral(" w"), board, side, noCapture, number))
        << ranks;
    return board;
}

} // namespace dv::test
