#pragma once

#include "engines/UCCIPosition.h"

#include <QString>

namespace dv::tool {

// "start", a FEN, or a record file: its saved position when it keeps one,
// else the end of its main line. The engine hears the record's moves since
// the last capture, as in the program. `fen` is the position itself.
bool readEnginePosition(const QString& text, TUCCIPosition& position, QString& fen, QString& error);

} // namespace dv::tool
