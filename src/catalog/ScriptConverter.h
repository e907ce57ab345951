#pragma once

#include <QString>

#include <functional>

namespace dv {

// Turns a text into the interface's script (simplified or traditional
// characters); the identity where no conversion is wanted.
using TScriptConverter = std::function<QString(const QString&)>;

} // namespace dv
