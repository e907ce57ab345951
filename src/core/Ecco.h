#pragma once

#include <QString>

#include <cstdint>

namespace dv {

// An ECCO opening code (A00 .. E99) packed into an int32: up to three ANSI
// characters, the first in the lowest byte; 0 means none.
std::int32_t TextToEcco(const QString& text);
QString EccoToText(std::int32_t code);

} // namespace dv
