#pragma once

#include <QString>

namespace dv {

// One engine's configuration as the settings store keeps it; the caller
// fills it from the master's or the slave's keys.
struct TEngineSettings {
    QString path;     // engine executable
    QString openBook; // opening book file; empty for none
    QString add;      // extra commands sent after the fixed options, one or more lines
    bool useDeep = true; // limit the search by depth, else by time
    int deep = 8;        // plies; 0 searches until stopped
    int time = 30;       // seconds
};

} // namespace dv
