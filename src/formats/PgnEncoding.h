#pragma once

#include "ChineseCodec.h"

#include <QByteArray>
#include <QString>

namespace dv {

// The text of a PGN file of any origin: a UTF-8 or UTF-16 byte-order mark
// decides; otherwise well-formed UTF-8 is taken as such, and what remains is
// GBK or Big5 as the move text shows.
QString DecodePgnBytes(const QByteArray& bytes);

// The legacy encoding of BOM-less PGN bytes: GBK when the move text is empty,
// starts with a coordinate move or shows the GBK code of 进, 退 or 平 early
// on; Big5 otherwise.
TChineseCodec DetectPgnLegacyCodec(const QByteArray& bytes);

// The move text: the text without its tag ([...]) and comment ({...})
// sections, each the shortest match, across lines.
QString WithoutPgnSections(const QString& text);

// The bytes of a PGN file written with the given save code: 0 the system
// code page (GBK), 1 GBK, 2 Big5, 3 UTF-8 after a byte-order mark; any other
// value counts as 0.
QByteArray EncodePgnText(const QString& text, int saveCode);

} // namespace dv
