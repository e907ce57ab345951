#pragma once

#include "XQFile.h"

#include <QString>
#include <QStringView>

namespace dv {

// Why a PGN game was refused.
enum class TPgnRefusal {
    None,
    OtherGame,       // a Game tag names another game; `detail` is its value
    UnknownNotation, // a Format tag other than Chinese or ICCS; `detail` is its value
    BadStart,        // the FEN tag does not read; `detail` is its value
    NoMoves,         // no Game tag, and no xiangqi move reads from the start position
};

struct TPgnGameOutcome {
    TXQFileResult result = xrOK;
    TPgnRefusal refusal = TPgnRefusal::None;
    QString detail;
};

// Reads the text of one PGN game into the header (reset first) and a tree
// under the root (reset too).
//
// The header comes from the tags. A file marked as xiangqi by its Game tag
// is read whatever its moves; one without the tag (most collections found
// on the web) when at least one move reads as a xiangqi move from its start
// position or its FEN tag reads as a xiangqi position; one whose Game tag
// names another game is refused.
//
// Moves are in coordinates when any move outside tags and comments is
// written so (H2-E2, h2e2), else in Chinese names. A line of play stops at
// a move that does not resolve or that the rules refuse; what follows on
// that line is dropped. A parenthesised variation is an alternative to the
// move it follows, nested to any depth the text has (the deepest levels, far
// beyond what records hold, are passed over). A comment belongs to the last
// move read on its line, the root's before the first move; one after a move
// number that does not fit the line has no move and is dropped. Results,
// move numbers and other words are no moves.
TPgnGameOutcome ReadPgnGame(QStringView text, TXQDataHeader& header, TMoveNode& root);

} // namespace dv
