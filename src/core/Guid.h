#pragma once

#include <QString>

namespace dv {

// A fresh random GUID as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case:
// the form stored in records and libraries.
QString NewGuidText();

} // namespace dv
