#pragma once

#include <cstdint>

namespace dv {

// Both bytes may hold values outside the named ones when a board comes from a
// damaged file or a script; every test below is written for such values too.
enum TPieceKind : std::uint8_t {
    pkNone = 0,
    pkRook = 1,
    pkKnight = 2,
    pkBishop = 3,
    pkAdvisor = 4,
    pkKing = 5,
    pkCannon = 6,
    pkPawn = 7,
};

enum TPieceColor : std::uint8_t {
    pcNone = 0,
    pcRed = 1,
    pcBlack = 2,
};

enum TLanguage : std::uint8_t {
    lgSimplified = 0,
    lgTraditional = 1,
    lgEnglish = 2,
};

struct TPiece {
    TPieceKind Kind = pkNone;
    TPieceColor Color = pcNone;

    // Byte equality: {0,0} and {3,0} are both empty but not equal.
    friend constexpr bool operator==(TPiece a, TPiece b) = default;
};
static_assert(sizeof(TPiece) == 2);

constexpr TPiece NoPiece{pkNone, pcNone};

// A cell is empty when either byte is zero.
constexpr bool isEmpty(TPiece p) { return p.Kind == pkNone || p.Color == pcNone; }

// Kind tests need a coloured piece: {pkRook, pcNone} is not a rook.
constexpr bool isKind(TPiece p, TPieceKind kind) { return p.Kind == kind && p.Color != pcNone; }

constexpr TPieceColor opponent(TPieceColor c) { return static_cast<TPieceColor>(3 - c); }

// Piece code as scripts see it: colour * 16 + kind.
constexpr int pieceCode(TPiece p) { return p.Color * 16 + p.Kind; }
constexpr TPiece pieceFromCode(int code)
{
    return TPiece{static_cast<TPieceKind>(code & 15), static_cast<TPieceColor>((code >> 4) & 0xFF)};
}

// FEN letters: red upper case, black lower case, in kind order.
inline constexpr char PieceLetters[] = "RNBAKCPrnbakcp";

} // namespace dv
