#pragma once

#include "core/Piece.h"

#include <QString>

class QAction;
class QWidget;

namespace dv {

// Hints have the form "short|long": the short text is the tool tip, the
// long one the status bar text; a hint without "|" is both.
void SetHint(QAction& action, const QString& hint);
void SetHint(QWidget& widget, const QString& hint);

// For the traditional interface: every caption and hint of the window and
// its children (window title, actions, menus, buttons, labels, group boxes,
// tabs, list and table headers, combo box items, the texts of edit fields)
// through the interface vocabulary, and the window's font becomes the
// traditional interface font. Does nothing for the simplified interface.
// Run it before user data is put into the window's fields.
void ConvertWindowTexts(QWidget& window, TLanguage language);

} // namespace dv
