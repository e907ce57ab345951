#pragma once

#include <QString>

namespace dv {

// The protocol an engine speaks: found out when it starts (UCI when it
// answers "uci" with "uciok", else UCCI), or as the user chose.
enum TEngineProtocol : int { epAuto = 0, epUCCI = 1, epUCI = 2 };

// One engine's configuration as the settings store keeps it; the caller
// fills it from the master's or the slave's keys.
struct TEngineSettings {
    QString path;     // engine executable
    QString openBook; // opening book file; empty for none
    QString add;      // extra commands sent after the fixed options, one or more lines
    bool useDeep = true; // limit the search by depth, else by time
    int deep = 8;        // plies; 0 searches until stopped
    int time = 30;       // seconds
    TEngineProtocol protocol = epAuto;
};

} // namespace dv
