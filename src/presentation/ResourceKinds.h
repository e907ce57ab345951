#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// File kinds as lists of the form "*.txt;*.png;": a name's kind is "*",
// its lower-case extension (dot included) and ";".
namespace ResourceKinds {
// What libraries carry as resources and what the page servers deliver.
inline const QString Served = QStringLiteral(
    "*.dvs;*.txt;*.htm;*.html;*.ubb;*.pdf;*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.tif;*.tiff;*.swf;*.mp3;*.wav;"
    "*.wma;*.mid;*.midi;*.ra;*.rm;*.rmvb;*.wmv;*.mp4;*.mov;*.mpg;*.mpeg;*.avi;");
// Texts the resource server shows through the library template.
inline const QString Texts = QStringLiteral("*.txt;*.ubb;*.dvs;");
inline const QString Images = QStringLiteral("*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.tif;*.tiff;");
inline const QString Flash = QStringLiteral("*.swf;");
inline const QString Sounds = QStringLiteral("*.mp3;*.wav;*.wma;*.mid;*.midi;");
inline const QString Videos = QStringLiteral("*.ra;*.rm;*.rmvb;*.wmv;*.mp4;*.mov;*.mpg;*.mpeg;*.avi;");
} // namespace ResourceKinds

bool IsKindIn(const QString& fileName, const QString& kinds);

// The content type a served file is sent with, by its kind: the real media
// type, so that a browser never has to guess (texts as plain text).
QByteArray ContentTypeOf(const QString& fileName);

} // namespace dv
