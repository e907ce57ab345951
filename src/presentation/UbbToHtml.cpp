/*
 * Converts bracket markup to HTML by plain text replacement, in three passes over the whole
 * string: escapes and line breaks, then fixed tags, then tags that carry a value. Each pass works
 * on the output of the one before. Tags are therefore recognised only after escaping, and the HTML
 * they produce is never escaped itself.
 */
#include "UbbToHtml.h"

namespace dv {

namespace {

struct Replacement {
    const char16_t* text;
    const char16_t* html;
};

// In this order: "&" first so the other escapes are not escaped again; the
// line break after a tag goes before the line breaks themselves.
constexpr Replacement CaseSensitive[] = {
    {u"&", u"&amp;"},   {u"<", u"&lt;"}, {u">", u"&gt;"},   {u"\"", u"&quot;"}, {u" ", u"&nbsp;"},
    {u"]\r\n", u"]"},   {u"\r\n", u"<BR>"}, {u"\r", u"<BR>"}, {u"[br]", u"<BR>"},
};

// The embed tags are matched as runs, so "[embed][ew]300[/ew][eh]200[/eh][src]a.swf[/src][/embed]"
// becomes an EMBED element of width 300 and height 200 with source a.swf.
constexpr Replacement CaseInsensitive[] = {
    {u"[embed][ew]", u"<EMBED autostart=true loop=false width="},
    {u"[/ew][eh]", u" height="},
    {u"[/eh][src]", u" src=\""},
    {u"[/src][/embed]", u"\">"},
    {u"[b]", u"<B>"},
    {u"[/b]", u"</B>"},
    {u"[i]", u"<I>"},
    {u"[/i]", u"</I>"},
    {u"[big]", u"<BIG>"},
    {u"[/big]", u"</BIG>"},
    {u"[u]", u"<U>"},
    {u"[/u]", u"</U>"},
    {u"[center]", u"<CENTER>"},
    {u"[/center]", u"</CENTER>"},
    {u"[img]", u"<IMG SRC=\""},
    {u"[/img]", u"\">"},
    {u"[move]", u"<MARQUEE width=100%>"},
    {u"[/move]", u"</MARQUEE>"},
    {u"[fly]", u"<MARQUEE behavior=alternate width=100%>"},
    {u"[/fly]", u"</MARQUEE>"},
    {u"[sound]", u"<BGSOUND SRC=\""},
    {u"[/sound]", u"\" LOOP=\"1\">"},
    {u"[table]", u"<Table border=\"1\" cellpadding=\"0\" cellspacing=\"0\">"},
    {u"[/table]", u"</Table>"},
    {u"[tr]", u"<Tr>"},
    {u"[/tr]", u"</Tr>"},
    {u"[td]", u"<Td>"},
    {u"[/td]", u"</td>"},
};

// A tag written "[name=value]...[/name]": the value goes into the attribute that prefix opens, and
// closing replaces "[/name]".
struct ValueTag {
    const char16_t* name;
    const char16_t* prefix; // up to the value, the opening double quote included
    const char16_t* closing;
};

constexpr ValueTag ValueTags[] = {
    {u"color", u"<FONT COLOR=\"", u"</FONT>"},
    {u"size", u"<FONT SIZE=\"", u"</FONT>"},
    {u"openrecord", u"<A HREF=\"dvaopenrecord:", u"</A>"},
    {u"opennew", u"<A HREF=\"dvaopennew:", u"</A>"},
    {u"email", u"<A HREF=\"mailto:", u"</A>"},
    {u"script", u"<A HREF=\"dvascript:", u"</A>"},
    {u"fen", u"<A HREF=\"dvafen:", u"</A>"},
};

// "[tag=value]" becomes the prefix, the value in its own case and "\">".
QString openValueTags(const QString& text, const ValueTag& tag)
{
    const QString opening = QLatin1Char('[') + QString::fromUtf16(tag.name) + QLatin1Char('=');
    QString html;
    html.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(opening, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        html += QStringView(text).mid(from, at - from);
        html += QString::fromUtf16(tag.prefix);
        const qsizetype valueAt = at + opening.size();
        // If no "]" follows, the prefix is already written, and the rest of the text, value
        // included, is copied after it unchanged.
        const qsizetype end = text.indexOf(u']', valueAt);
        if (end < 0) {
            from = valueAt;
            break;
        }
        // Only the tag name was matched without case, so the value keeps its own case. Quotes and
        // spaces in it are already entities from the first pass.
        html += QStringView(text).mid(valueAt, end - valueAt);
        html += QStringLiteral("\">");
        from = end + 1;
    }
    html += QStringView(text).mid(from);
    return html;
}

} // namespace

QString UbbToHtml(const QString& ubb)
{
    QString html = ubb;
    for (const Replacement& r : CaseSensitive)
        html.replace(QString::fromUtf16(r.text), QString::fromUtf16(r.html), Qt::CaseSensitive);
    for (const Replacement& r : CaseInsensitive)
        html.replace(QString::fromUtf16(r.text), QString::fromUtf16(r.html), Qt::CaseInsensitive);
    for (const ValueTag& tag : ValueTags) {
        // Closing tags are swapped first, then the openings: "[color=red]hi[/color]" becomes
        // "[color=red]hi</FONT>" and then "<FONT COLOR="red">hi</FONT>".
        const QString closing = QStringLiteral("[/") + QString::fromUtf16(tag.name) + QLatin1Char(']');
        html.replace(closing, QString::fromUtf16(tag.closing), Qt::CaseInsensitive);
        html = openValueTags(html, tag);
    }
    return html;
}

} // namespace dv
