#pragma once

#include "EngineSettings.h"

#include <QString>
#include <QStringList>

namespace dv {

// The lines sent once after the engine starts, in order: "ucci", the fixed
// options, the two book lines when `bookPath` is not empty, then `extra`
// when it is not empty.
QStringList UCCIStartupCommands(const QString& bookPath, const QString& extra);

// The search runs until it is stopped ("go depth infinite").
bool UCCISearchIsInfinite(const TEngineSettings& settings);

} // namespace dv
