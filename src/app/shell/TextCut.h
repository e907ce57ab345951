#pragma once

#include <QString>

namespace dv {

// Texts cut to the length of the field that stores them, counted in UTF-16
// units as the fields are, but always on whole characters: a character
// written as a surrogate pair is kept or dropped as a whole.

// The first `maxLength` units, one fewer when the last of them would be the
// first half of a pair.
QString CutToLength(const QString& text, int maxLength);

// An edit whose text has grown past `maxLength` by an insertion that ends
// at `cursor`: the excess is taken from the end of the insertion, so the
// text that was there stays; `cursor` follows.
void CutInsertion(QString& text, int& cursor, int maxLength);

} // namespace dv
