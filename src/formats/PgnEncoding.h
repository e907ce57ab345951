#pragma once

#include "ChineseCodec.h"

#include <QByteArray>
#include <QString>

namespace dv {

// The text of a PGN file of any origin: a UTF-8 or UTF-16 byte-order mark
// decides; otherwise well-formed UTF-8 is taken as such, and what remains is
// GBK or Big5, whichever the whole text reads as.
QString DecodePgnBytes(const QByteArray& bytes);

// The legacy encoding of BOM-less PGN bytes. Every byte counts, tags and
// comments as much as moves: coordinate moves carry no Chinese at all, and a
// file may begin with anything. The text reads as the encoding in which
// more of its characters are the common ones (GB2312's first level for GBK,
// Big5's first level for Big5) and fewer byte pairs are no character at
// all; GBK, the system code page, when neither is ahead.
TChineseCodec DetectPgnLegacyCodec(const QByteArray& bytes);

// The encoding of a save code: 0 the system code page (GBK), 1 GBK, 2 Big5,
// 3 UTF-8 (after a byte-order mark); any other value counts as 0.
TChineseCodec PgnSaveCodec(int saveCode);

// The bytes of a PGN file written with the save code. False, with `missing`
// holding the characters, when its code page cannot hold the text even in
// traditional characters (see EncodeForCodePage).
bool EncodePgnText(const QString& text, int saveCode, QByteArray& bytes, QString& missing);

} // namespace dv
