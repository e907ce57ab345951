#pragma once

#include "EngineSettings.h"

#include "core/Board.h"

#include <QString>

namespace dv {

enum TUCCIOutcome : int {
    uoMove = 0,   // a move
    uoDraw = 1,   // a move with a draw offer
    uoResign = 2, // resignation (a move may come with it)
    uoNoMove = 3, // "nobestmove"
};

// An engine's answer to "go". Squares are board coordinates (x from Red's
// left, y from Black's back rank); all four are -1 when the answer names no
// usable move.
struct TUCCIAnswer {
    TUCCIOutcome outcome = uoMove;
    int fx = -1, fy = -1, tx = -1, ty = -1;
    QString line; // the engine's line, for reports

    bool hasMove() const { return fx >= 0; }
};

// Reads a line that contains "nobestmove" or "bestmove"; false for any other
// line. Text before "bestmove" is ignored; a move text that is shorter than
// four characters or leaves the board gives no move, while " draw" and
// " resign" (in any case; resign wins) still set the outcome. The move is in
// the protocol's coordinates; UCI's "bestmove (none)" is no move.
bool ParseUCCIAnswer(const QString& line, TUCCIAnswer& answer, TEngineProtocol protocol = epUCCI);

// The answer names a move of `side` that the rules allow on `board`, the
// mover's own king not left attacked. Engines are peers: their moves are
// checked before they enter a record.
bool IsLegalAnswer(const TBoard& board, TPieceColor side, const TUCCIAnswer& answer);

// The engine's words from "bestmove" (or "nobestmove") on, for messages.
QString UCCIAnswerText(const TUCCIAnswer& answer);

} // namespace dv
