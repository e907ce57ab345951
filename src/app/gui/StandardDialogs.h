#pragma once

#include "app/shell/MainFormDialogs.h"

#include <memory>

namespace dv {

// Message boxes and the platform's file dialogs over the active window, and
// the sound output.
std::unique_ptr<TMainFormDialogs> StandardDialogs();

} // namespace dv
