/*
 * Classifies file names by extension for the page server. A kind is written as "*.ext;", so a test
 * against a kind list is a plain substring search. The same form keys the content-type table, so a
 * file is served and typed by one rule.
 */
#include "ResourceKinds.h"

#include <QHash>

namespace dv {

namespace {

QString kindOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Both slash kinds count, so a dot in a folder name is never taken as the file's extension.
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    // For example "dir.x/file" has no kind, while "a/B.PNG" has kind "*.png;".
    if (dot < 0 || dot < slash)
        return {};
    return QLatin1Char('*') + fileName.mid(dot).toLower() + QLatin1Char(';');
}

} // namespace

bool IsKindIn(const QString& fileName, const QString& kinds)
{
    const QString kind = kindOf(fileName);
    // The "*" and ";" around the kind mean "*.htm;" cannot match inside "*.html;", nor ".mp3;"
    // inside another extension; a name with no extension matches no list.
    return !kind.isEmpty() && kinds.contains(kind);
}

QByteArray ContentTypeOf(const QString& fileName)
{
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("*.dvs;"), "text/plain"},       {QStringLiteral("*.txt;"), "text/plain"},
        {QStringLiteral("*.ubb;"), "text/plain"},       {QStringLiteral("*.htm;"), "text/html"},
        {QStringLiteral("*.html;"), "text/html"},       {QStringLiteral("*.pdf;"), "application/pdf"},
        {QStringLiteral("*.bmp;"), "image/bmp"},        {QStringLiteral("*.jpg;"), "image/jpeg"},
        {QStringLiteral("*.jpeg;"), "image/jpeg"},      {QStringLiteral("*.jpe;"), "image/jpeg"},
        {QStringLiteral("*.png;"), "image/png"},        {QStringLiteral("*.gif;"), "image/gif"},
        {QStringLiteral("*.tif;"), "image/tiff"},       {QStringLiteral("*.tiff;"), "image/tiff"},
        {QStringLiteral("*.swf;"), "application/x-shockwave-flash"},
        {QStringLiteral("*.mp3;"), "audio/mpeg"},       {QStringLiteral("*.wav;"), "audio/wav"},
        {QStringLiteral("*.wma;"), "audio/x-ms-wma"},   {QStringLiteral("*.mid;"), "audio/midi"},
        {QStringLiteral("*.midi;"), "audio/midi"},      {QStringLiteral("*.ra;"), "audio/x-realaudio"},
        {QStringLiteral("*.rm;"), "application/vnd.rn-realmedia"},
        {QStringLiteral("*.rmvb;"), "application/vnd.rn-realmedia-vbr"},
        {QStringLiteral("*.wmv;"), "video/x-ms-wmv"},   {QStringLiteral("*.mp4;"), "video/mp4"},
        {QStringLiteral("*.mov;"), "video/quicktime"},  {QStringLiteral("*.mpg;"), "video/mpeg"},
        {QStringLiteral("*.mpeg;"), "video/mpeg"},      {QStringLiteral("*.avi;"), "video/x-msvideo"},
    };
    // An unknown kind, or a name with no extension, is sent as application/octet-stream.
    return types.value(kindOf(fileName), "application/octet-stream");
}

} // namespace dv
