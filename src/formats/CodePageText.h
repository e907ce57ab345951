#pragma once

#include "ChineseCodec.h"

#include <QByteArray>
#include <QString>

namespace dv {

// Texts our formats write in a legacy Chinese code page (GBK or Big5).
// Big5 has no code for most simplified characters (马, 车, 进 ...), so a text
// for it is put into traditional characters first, with the conversion the
// interface language installs. What the code page still lacks makes the
// text unwritable: it never becomes a "?" in the file. False then, with
// `missing` holding those characters once each.
bool EncodeForCodePage(const QString& text, TChineseCodec codec, QByteArray& bytes, QString& missing);

// Says which characters the code page lacks, in the interface language
// (0 simplified, 1 traditional, 2 English), for the user to change them
// or to save in another encoding.
QString MissingCharactersMessage(const QString& missing, TChineseCodec codec, int language);

} // namespace dv
