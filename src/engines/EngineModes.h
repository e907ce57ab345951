#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

// Who plays when an engine play mode is on: mode 0 nobody, 1..8 the master
// and/or the slave on one or both sides (see EngineForSide).
inline constexpr int EngineModeCount = 9;

inline constexpr int NoEngine = -1;
inline constexpr int MasterEngine = 0;
inline constexpr int SlaveEngine = 1;

// The engine role that answers for `side` in `mode`, or NoEngine. A mode
// outside 0..8 counts as 0.
int EngineForSide(int mode, TPieceColor side);

// The mode the menu shows checked: a value outside 0..8 shows 0.
int CheckedEngineMode(int mode);

// Engines play both sides in modes 5..8; stopping the search ends them.
bool IsTwoSidedMode(int mode);

// The master plays red in mode 1 and the slave in mode 2, so the user sits
// on black's side: the board is shown upside down in those two.
bool ModeTurnsBoard(int mode);

// A mode can be chosen when every engine it names is available.
bool EngineModeEnabled(int mode, bool masterAvailable, bool slaveAvailable);

// The menu caption of a mode, "引擎关闭(&0)" .. "红黑皆由副引擎(&8)".
QString EngineModeCaption(int mode);

// Which engine commands the user may start now.
struct TEngineCommandStates {
    bool masterMove = false; // "主引擎行棋(&E)"
    bool slaveMove = false;  // "副引擎行棋(&F)"
    bool stop = false;       // "中止思考(&T)"
    bool settings = false;   // "引擎设置(&S)..." and the mode submenu

    friend bool operator==(const TEngineCommandStates&, const TEngineCommandStates&) = default;
};

TEngineCommandStates EngineCommandStates(bool masterAvailable, bool masterBusy, bool slaveAvailable,
                                         bool slaveBusy);

} // namespace dv
