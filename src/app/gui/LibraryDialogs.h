#pragma once

#include "catalog/LibraryCommandDialogs.h"

#include "core/Piece.h"

#include <functional>
#include <memory>

class QWidget;

namespace dv {

class TMainFormDialogs;
class TRegData;

// The library commands' questions as the program asks them: messages and
// questions through the window's dialogs, the library chooser, the property
// dialog and the text box as real dialogs, the system's file browser, and
// the keyboard's Shift state. The chooser takes the library folder and the
// last choices from the settings and stores the new choice there.
std::unique_ptr<TLibraryCommandDialogs> StandardLibraryDialogs(TMainFormDialogs& dialogs, TRegData& settings,
                                                               TLanguage language,
                                                               std::function<void(const QString&)> libraryChanged);

} // namespace dv
