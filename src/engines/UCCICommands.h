#pragma once

#include "EngineSettings.h"
#include "UCCIPosition.h"

#include <QString>
#include <QStringList>

namespace dv {

// The lines sent once after the engine starts, in order: "ucci", the fixed
// options, the two book lines when `bookPath` is not empty, then `extra`
// when it is not empty.
QStringList UCCIStartupCommands(const QString& bookPath, const QString& extra);

// "position fen FEN" with " moves m1 m2 ..." when there are moves; the FEN
// of the base carries a no-capture count of 0.
QString UCCIPositionCommand(const TUCCIPosition& position);

// "go depth N", "go depth infinite" for depth 0, or "go time MS".
QString UCCIGoCommand(const TEngineSettings& settings);

// The search runs until it is stopped ("go depth infinite").
bool UCCISearchIsInfinite(const TEngineSettings& settings);

} // namespace dv
