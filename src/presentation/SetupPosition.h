#pragma once

#include "core/Board.h"

#include <QString>

#include <optional>

namespace dv {

// Why a position set up by hand cannot be the start of a game.
enum class TSetupProblemKind {
    None,
    TooMany,     // more pieces of a kind than a full set has (two red kings ...)
    Misplaced,   // a piece where it can never stand (a pawn behind its start ...)
    FacingKings, // the two kings face each other on an open file
};

struct TSetupProblem {
    TSetupProblemKind kind = TSetupProblemKind::None;
    TPiece piece{};  // TooMany, Misplaced: the piece
    int x = -1;      // Misplaced: its square
    int y = -1;
    int allowed = 0; // TooMany: how many a full set has

    explicit operator bool() const { return kind != TSetupProblemKind::None; }
};

// The first problem of a position, looked for in this order: too many
// pieces of a kind, a piece off its points, facing kings. A position
// without kings, or with few pieces, is no problem.
TSetupProblem FindSetupProblem(const TBoard& board);

// The message that refuses such a position, in the script of the language.
QString SetupProblemText(const TSetupProblem& problem, TLanguage language);

// A position given as FEN text by the user.
struct TSetupFen {
    TBoard board = EmptyBoard;
    TPieceColor side = pcRed;
    int noCapture = 0;
    int moveNumber = 1;
};

// Reads FEN text the user pasted: it must begin with the ten ranks of a
// board (FENBoardPattern) and read completely; otherwise nothing.
std::optional<TSetupFen> ReadSetupFEN(const QString& text);

} // namespace dv
