#include "ResourcePreview.h"

#include "PageTemplate.h"
#include "ResourceKinds.h"

#include <QUrl>

namespace dv {

namespace {

// No margins, no context menu, no selection around a picture or a player.
const QString FramedBody = QStringLiteral(
    "<body style=\"margin-top:0;margin-left:0;margin-right:0;margin-bottom:0\" oncontextmenu=\"return false\" "
    "onselectstart=\"return false\">");

constexpr qsizetype MaxPageLength = 65536;

} // namespace

TResourcePreview ResourcePreviewOf(const QString& name, const QString& resourceBase, const QString& notice,
                                   const QString& linkText)
{
    TResourcePreview preview;
    QString path = name;
    path.replace(u'\\', u'/');
    preview.address = resourceBase + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    const QString source = HtmlEscaped(preview.address);
    QString body;
    if (IsKindIn(name, ResourceKinds::Images)) {
        body = FramedBody + QStringLiteral("<img border=0 src=\"") + source + QStringLiteral("\">");
    } else if (IsKindIn(name, ResourceKinds::Sounds)) {
        // The background-sound element of old browsers is an audio element now.
        body = FramedBody + QStringLiteral("<audio autoplay controls src=\"") + source + QStringLiteral("\"></audio>");
    } else if (IsKindIn(name, ResourceKinds::Videos) || IsKindIn(name, ResourceKinds::Flash)) {
        // No player runs inside the page: the link hands the file to the system's.
        body = QStringLiteral("<body>") + HtmlEscaped(name) + notice + QLatin1Char('"') + source + QStringLiteral("\">") +
               linkText + QStringLiteral("</a>.");
    } else {
        return preview;
    }
    preview.generated = true;
    preview.html = (QStringLiteral("<html><head><title>") + HtmlEscaped(name) + QStringLiteral("</title></head>") +
                    body + QStringLiteral("</body></html>"))
                       .left(MaxPageLength);
    return preview;
}

} // namespace dv
