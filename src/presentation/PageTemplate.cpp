/*
 * Builds the HTML of record and library pages from a template, and turns a page into the bytes
 * that are sent. Placeholders are found by one regular expression and replaced in a single pass
 * over the template. Replacement text is appended to the output and never searched again. Style
 * values are checked against narrow patterns or escaped, and file names are percent-encoded under
 * the page base.
 */
#include "PageTemplate.h"

#include "UbbToHtml.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QUrl>

namespace dv {

namespace {

// Font names land inside a style sheet string: letters of any script,
// digits, blanks and a few joiners only.
QString plainFontName(const QString& font)
{
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N} _\\-]+$"));
    // Anything outside the pattern, including an empty name, falls back to the same default font
    // as TPageStyle.
    return plain.match(font).hasMatch() ? font : QStringLiteral("宋体");
}

QString plainColour(const QString& colour)
{
    static const QRegularExpression plain(QStringLiteral("^(#[0-9A-Fa-f]{3,8}|[A-Za-z]+)$"));
    // Accepts a hex colour of 3 to 8 digits or a colour word; anything else becomes white.
    return plain.match(colour).hasMatch() ? colour : QStringLiteral("#FFFFFF");
}

// A file name below the page's base: each part percent-encoded, so the
// name cannot change the address it is appended to.
QString fileAddress(const QString& pageBase, const QString& file)
{
    QString name = file;
    name.replace(u'\\', u'/');
    return HtmlEscaped(pageBase + QString::fromLatin1(QUrl::toPercentEncoding(name, "/")));
}

QString backgroundAttribute(const TPageStyle& style, const QString& pageBase)
{
    if (style.background.isEmpty())
        return {};
    return QStringLiteral("background=\"") + fileAddress(pageBase, style.background) + QLatin1Char('"');
}

QString soundElement(const TPageStyle& style, const QString& pageBase)
{
    if (style.bgSound.isEmpty())
        return {};
    return QStringLiteral("<bgsound src=\"") + fileAddress(pageBase, style.bgSound) +
           QStringLiteral("\" autostart=true loop=") + QString::number(style.bgSoundLoop) + QLatin1Char('>');
}

} // namespace

QString FillPageTemplate(const QString& pageTemplate, const TPageStyle& style, const QString& content,
                         const QString& pageBase)
{
    // Longer names first where one begins another.
    static const QRegularExpression placeholder(
        QStringLiteral("SR_(FONTSIZE|FONT|LINEHEIGHT|BACKGROUND|BGCOLOR|BGSOUND|CONTENT)"));
    QString page;
    // The reserve is only a size guess: content usually grows when UBB becomes HTML.
    page.reserve(pageTemplate.size() + content.size() * 2);
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(pageTemplate); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the literal text between the previous placeholder and this one.
        page += QStringView(pageTemplate).mid(from, match.capturedStart() - from);
        const QStringView name = match.capturedView(1);
        if (name == u"FONTSIZE")
            page += QString::number(style.fontSize);
        else if (name == u"FONT")
            page += plainFontName(style.font);
        else if (name == u"LINEHEIGHT")
            page += QString::number(style.lineHeight);
        else if (name == u"BACKGROUND")
            page += backgroundAttribute(style, pageBase);
        else if (name == u"BGCOLOR")
            page += plainColour(style.bgColor);
        else if (name == u"BGSOUND")
            page += soundElement(style, pageBase);
        else
            page += UbbToHtml(content);
        from = match.capturedEnd();
    }
    // The text after the last placeholder, or the whole template when it has none.
    page += QStringView(pageTemplate).mid(from);
    return page;
}

QByteArray PageBytes(const QString& page)
{
    QString text = page;
    // All line ends are turned into LF first, so an existing CR LF does not become CR CR LF in the
    // next step.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

QString HtmlEscaped(const QString& text)
{
    // toHtmlEscaped leaves the apostrophe alone, so it is encoded here as well; the text is then
    // fit for single-quoted attributes too.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

} // namespace dv
