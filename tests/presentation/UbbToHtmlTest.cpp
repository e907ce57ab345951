// The bracket markup of comments: the escapes before any tag, line breaks,
// the fixed tags with any letter case, tags with values, and values that try
// to leave their attribute.

#include "presentation/UbbToHtml.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// One markup input and the exact HTML it must become.
struct Case {
    const char* ubb;
    const char* html;
};

TEST(UbbToHtml, ConvertsEveryRowOfTheMarkup)
{
    // Escaping comes first: spaces become &nbsp; and &, < and > become entities, so an already
    // escaped &lt; has its ampersand escaped again. Every line ending and [br] become <BR>, except
    // a break right after [center] or table tags, which is dropped. Tags match in any letter case
    // except [br]. An unclosed [color= still opens the font tag. Link tags map to dvaopenrecord:,
    // dvaopennew:, dvascript:, dvafen: and mailto: addresses.
    const Case cases[] = {
        {"a < b & c", "a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;c"},
        {"&lt;", "&amp;lt;"},
        {"a\r\nb\rc[br]d", "a<BR>b<BR>c<BR>d"},
        {"[Br]", "[Br]"}, // the line-break tag respects letter case
        {"[center]\r\nword", "<CENTER>word"},
        {"[B]x[/b] [I]y[/i] [big]z[/BIG] [u]w[/u]", "<B>x</B>&nbsp;<I>y</I>&nbsp;<BIG>z</BIG>&nbsp;<U>w</U>"},
        {"[img]pic.png[/img]", "<IMG SRC=\"pic.png\">"},
        {"[move]m[/move][fly]f[/fly]",
         "<MARQUEE width=100%>m</MARQUEE><MARQUEE behavior=alternate width=100%>f</MARQUEE>"},
        {"[sound]a.mp3[/sound]", "<BGSOUND SRC=\"a.mp3\" LOOP=\"1\">"},
        {"[embed][ew]100[/ew][eh]50[/eh][src]a.swf[/src][/embed]",
         "<EMBED autostart=true loop=false width=100 height=50 src=\"a.swf\">"},
        {"[table]\r\n[tr][td]a[/td][td]b[/td][/tr]\r\n[/table]",
         "<Table border=\"1\" cellpadding=\"0\" cellspacing=\"0\"><Tr><Td>a</td><Td>b</td></Tr></Table>"},
        {"[COLOR=DarkRed]x[/CoLoR]", "<FONT COLOR=\"DarkRed\">x</FONT>"},
        {"[size=4]x[/size]", "<FONT SIZE=\"4\">x</FONT>"},
        {"[color=red x", "<FONT COLOR=\"red&nbsp;x"},
        {"[openrecord=$(LIBPATH)a.dvl]o[/openrecord]", "<A HREF=\"dvaopenrecord:$(LIBPATH)a.dvl\">o</A>"},
        {"[opennew=a.dvr]n[/opennew]", "<A HREF=\"dvaopennew:a.dvr\">n</A>"},
        {"[email=a@b.cn]e[/email]", "<A HREF=\"mailto:a@b.cn\">e</A>"},
        {"[script=dva.print(1)]s[/script]", "<A HREF=\"dvascript:dva.print(1)\">s</A>"},
        {"[fen=2|9/9/9/9/9/9/9/9/9/4K4 w]f[/fen]", "<A HREF=\"dvafen:2|9/9/9/9/9/9/9/9/9/4K4&nbsp;w\">f</A>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UbbToHtml(QString::fromUtf8(c.ubb)), QString::fromUtf8(c.html)) << c.ubb;
}

TEST(UbbToHtml, RecordTextNeverBecomesMarkup)
{
    // Values are escaped like any other text, so a quote becomes &quot; and cannot end the
    // attribute. The space becomes &nbsp;, so no new attribute name can follow.
    const Case cases[] = {
        {"<script>alert(\"x\")</script>", "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"},
        {"[color=red\" onmouseover=\"x]t[/color]",
         "<FONT COLOR=\"red&quot;&nbsp;onmouseover=&quot;x\">t</FONT>"},
        {"[img]x\" onerror=\"alert(1)[/img]", "<IMG SRC=\"x&quot;&nbsp;onerror=&quot;alert(1)\">"},
        {"[fen=<b>]f[/fen]", "<A HREF=\"dvafen:&lt;b&gt;\">f</A>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UbbToHtml(QString::fromUtf8(c.ubb)), QString::fromUtf8(c.html)) << c.ubb;
}

} // namespace
