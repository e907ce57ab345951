#pragma once

#include "app/shell/MainFormDialogs.h"
#include "core/Piece.h"

#include <memory>

namespace dv {

// Message boxes and the platform's file dialogs over the active window, the
// output window in the interface language (its copy command confirms with
// `okSound`), and the sound output.
std::unique_ptr<TMainFormDialogs> StandardDialogs(TLanguage language = lgSimplified, const QString& okSound = {});

} // namespace dv
