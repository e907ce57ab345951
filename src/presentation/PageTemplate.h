#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// What a page template is filled with besides its content.
struct TPageStyle {
    QString font = QStringLiteral("宋体");
    int fontSize = 12;
    int lineHeight = 12;
    // A file fetched from the record page server, empty for none; the
    // address it is fetched from is the page's own base.
    QString background;
    QString bgColor = QStringLiteral("#FFFFFF");
    // The information page's background sound, empty for none.
    QString bgSound;
    int bgSoundLoop = 1;
};

// The template with its placeholders replaced in one pass ("SR_FONTSIZE",
// "SR_FONT", "SR_LINEHEIGHT", "SR_BACKGROUND", "SR_BGCOLOR", "SR_BGSOUND",
// "SR_CONTENT"; letter case respected): what a value brings in is never
// taken for a placeholder itself. `pageBase` is the address that relative
// files (background, sound) are fetched from. The content goes through
// UbbToHtml; every other value is escaped or, where it is a style value,
// replaced by the default when it holds anything but a plain name.
QString FillPageTemplate(const QString& pageTemplate, const TPageStyle& style, const QString& content,
                         const QString& pageBase);

// A page as it is sent: UTF-16LE with a byte-order mark, lines ending in CR LF.
QByteArray PageBytes(const QString& page);

// Text escaped for an HTML attribute value in double quotes or an element.
QString HtmlEscaped(const QString& text);

} // namespace dv
