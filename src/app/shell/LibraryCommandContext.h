#pragma once

#include <QString>

#include <functional>

namespace dv {

class TLibraryCommandDialogs;
class TMainFormDialogs;
class TRecordSession;
class TRegData;

// What the library page's transfer commands work with: the record session
// (formats, announcements, the open record), the settings (the formats'
// encodings and layouts), the window's dialogs (messages,
// file dialogs, the cancellable progress), the library chooser, and the
// confirmation (true) or refusal (false) sound.
struct TLibraryCommandContext {
    TRecordSession* session = nullptr;
    TRegData* settings = nullptr;
    TMainFormDialogs* dialogs = nullptr;
    TLibraryCommandDialogs* chooser = nullptr;
    std::function<void(bool ok)> sound;
};

} // namespace dv
