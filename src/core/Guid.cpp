/*
 * Makes a fresh random UUID and formats it braced and upper-cased.
 */
#include "Guid.h"

#include <QUuid>

namespace dv {

QString NewGuidText() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

} // namespace dv
