#pragma once

#include "UCCIAnswer.h"

#include "core/Piece.h"

#include <QString>

namespace dv {

// The texts engine play shows to the user, in simplified characters or, with
// `traditional`, converted to traditional ones.

// Caption of the messages of an engine move: "主引擎行棋" or "副引擎行棋".
QString EngineMoveCaption(int role, bool traditional);

// Caption of the win message after a move of the user: "结果".
QString ResultCaption(bool traditional);

// What an engine said instead of a plain move: "执红的主引擎返回: 求和." and
// the like for a draw offer, resignation and no move; empty for uoMove.
// `side` is the side the engine played.
QString EngineOutcomeText(int role, TPieceColor side, TUCCIOutcome outcome, bool traditional);

// "红方获胜!" or "黑方获胜!".
QString WinnerText(TPieceColor winner, bool traditional);

// The engine answered a move that cannot be played here (illegal, or no
// usable squares); `stopped` adds that the automatic play was ended.
QString UnplayableAnswerText(int role, TPieceColor side, const TUCCIAnswer& answer, bool stopped,
                             bool traditional);

} // namespace dv
