#pragma once

#include <QString>

namespace dv {

// What went wrong when Think brought no answer.
enum TUCCIError : int {
    ueNone = 0,
    ueNotAvailable, // no engine configured, or its file is missing
    ueBusy,         // the client is already waiting for an answer
    ueStartFailed,  // the engine could not be started
    ueExited,       // the engine ended while it was thinking
    ueNoAnswer,     // no answer in time, also not after "stop"; the engine was ended
    ueShutDown,     // the client was shut down while it waited
};

// "主引擎" for the master (role 0), "副引擎" for the slave.
QString EngineRoleName(int role);

// A text of the engine windows in the interface's script: converted to
// traditional characters when `traditional`, else unchanged.
QString EngineTextInScript(const QString& text, bool traditional);

// Status-bar text while an engine thinks: "主引擎思考中" or "副引擎思考中"
// followed by `updates` modulo 7 dots.
QString UCCIThinkingStatus(int role, int updates, bool traditional);

// A sentence for the user saying what happened; `detail` (a system message)
// is appended when there is one.
QString UCCIErrorText(int role, TUCCIError error, const QString& detail, bool traditional);

} // namespace dv
