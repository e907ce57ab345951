#pragma once

#include <functional>

class QWidget;

namespace dv {

// The library dialogs write their captions in simplified Chinese (or in both
// scripts where the program carries both); the program installs the
// conversion of a window's texts into the interface language, which each
// dialog runs on itself before it shows user data.
using TWindowTextConverter = std::function<void(QWidget& window)>;
void SetCatalogWindowTexts(TWindowTextConverter converter);
void ConvertCatalogWindowTexts(QWidget& window);

} // namespace dv
