// The resource preview's pages by kind, with names escaped where they enter
// the page and the address.

#include "presentation/ResourcePreview.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Page base with a trailing slash; addresses are this base plus the encoded name.
const QString Base = QStringLiteral("http://127.0.0.1:3042/tok/");
// The notice and link wording come from the caller, and the page places them right after the name.
const QString Notice = QStringLiteral(" 文件不支持预览,<a href=");
const QString Link = QStringLiteral("点击打开播放器查看");

TEST(ResourcePreview, PagesByKind)
{
    // A picture gets a generated page: the address percent-encodes the UTF-8 name, with the space
    // as %20, while the title keeps the name as written.
    const TResourcePreview image = ResourcePreviewOf(QStringLiteral("棋盘 1.PNG"), Base, Notice, Link);
    ASSERT_TRUE(image.generated);
    EXPECT_EQ(image.address, Base + QStringLiteral("%E6%A3%8B%E7%9B%98%201.PNG"));
    EXPECT_TRUE(image.html.startsWith(QStringLiteral("<html><head><title>棋盘 1.PNG</title></head><body style=")));
    EXPECT_TRUE(image.html.contains(QStringLiteral("<img border=0 src=\"") + image.address + QStringLiteral("\">")));
    EXPECT_TRUE(image.html.endsWith(QStringLiteral("</body></html>")));

    // A video is not embedded; its page names the file and links to the same address.
    const TResourcePreview video = ResourcePreviewOf(QStringLiteral("a.mp4"), Base, Notice, Link);
    EXPECT_TRUE(video.html.contains(QStringLiteral("<body>a.mp4 文件不支持预览,<a href=\"") + video.address +
                                    QStringLiteral("\">点击打开播放器查看</a>.")));

    // A MIDI file is previewed with an audio element.
    EXPECT_TRUE(ResourcePreviewOf(QStringLiteral("m.mid"), Base, Notice, Link).html.contains(QStringLiteral("<audio")));
    // Texts, markup and PDF files get no generated page, only the address; plain names pass into
    // it unchanged.
    for (const char* name : {"a.txt", "a.ubb", "a.html", "a.pdf"}) {
        const TResourcePreview page = ResourcePreviewOf(QString::fromLatin1(name), Base, Notice, Link);
        EXPECT_FALSE(page.generated) << name;
        EXPECT_EQ(page.address, Base + QString::fromLatin1(name));
    }
}

TEST(ResourcePreview, NamesCannotBecomeMarkup)
{
    // In the title, markup characters become entities; in the address they are percent-encoded,
    // while the slash stays as it is.
    const TResourcePreview page = ResourcePreviewOf(QStringLiteral("<script>x</script>\".png"), Base, Notice, Link);
    EXPECT_FALSE(page.html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.html.contains(QStringLiteral("<title>&lt;script&gt;x&lt;/script&gt;&quot;.png</title>")));
    EXPECT_TRUE(page.address.endsWith(QStringLiteral("%3Cscript%3Ex%3C/script%3E%22.png")));
}

} // namespace
