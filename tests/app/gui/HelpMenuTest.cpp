// The help menu: the manual shipped under Help/ opens in the window's own
// viewer, and every page it links to is there.

#include "MainWindowFixture.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>

using namespace dv;
using namespace dv::test;

namespace {

using HelpMenuTest = MainWindowFixture;

// Reads an HTML file and returns each href value that contains no quote, '#' or ':'. Links with a
// scheme or a fragment are skipped entirely, not trimmed.
QStringList LinkedPages(const QString& file)
{
    QFile page(file);
    // EXPECT rather than ASSERT: a missing file only gives empty text, and so no links.
    EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << file.toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    QStringList links;
    const QRegularExpression href(QStringLiteral("href=\"([^\"#:]+)\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

} // namespace

TEST_F(HelpMenuTest, ItemsOpenTheManualsPages)
{
    Start();
    const QMenu* help = nullptr;
    // The menu is found by its caption in the menu bar. help stays null if no caption matches,
    // which the ASSERT catches.
    for (QAction* menu : form->menuBar()->actions())
        if (menu->text() == QStringLiteral("帮助(&H)"))
            help = menu->menu();
    ASSERT_TRUE(help);
    QStringList captions;
    // Separators are left out, so the list holds only the five captions, in order.
    for (QAction* item : help->actions())
        if (!item->isSeparator())
            captions << item->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("内容(&C)"), QStringLiteral("Dorvanta主页(&H)"),
                                     QStringLiteral("Dorvanta论坛(&F)"), QStringLiteral("感谢(&T)..."),
                                     QStringLiteral("关于(&A)...")}));

    struct TCase {
        QAction* item;
        const char* page;
        const char* heading;
    };
    // Each of the three items must open the window's help view at the given page, showing text
    // with the given heading.
    for (const TCase c : {TCase{form->Actions().helpContents, "index.html", "目录"},
                          TCase{form->Actions().helpHome, "about.html", "关于 Dorvanta"},
                          TCase{form->Actions().helpForum, "feedback.html", "问题反馈"}}) {
        Trigger(c.item);
        ASSERT_TRUE(form->HelpView());
        EXPECT_TRUE(form->HelpView()->isVisible());
        EXPECT_TRUE(form->HelpView()->source().path().endsWith(QLatin1String(c.page)));
        EXPECT_TRUE(form->HelpView()->toPlainText().contains(QString::fromUtf8(c.heading)));
    }
    // Opening the pages shows no message.
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(HelpMenuTest, EveryLinkedPageOfTheManualExists)
{
    const QString folder = QStringLiteral(DV_DATA_DIR "/Help/");
    // A breadth-first walk from index.html. seen stops revisits, so links that loop back still end
    // the walk.
    QStringList pending{QStringLiteral("index.html")}, seen;
    while (!pending.isEmpty()) {
        const QString page = pending.takeFirst();
        if (seen.contains(page))
            continue;
        seen << page;
        ASSERT_TRUE(QFileInfo::exists(folder + page)) << page.toStdString();
        // Links are resolved against Help/ itself, not the folder of the page that holds them.
        pending << LinkedPages(folder + page);
    }
    // Opening records, libraries, search, engines, scripts, keyboard input
    // and shortcuts, and the two pages of the menu's other items.
    EXPECT_GE(seen.size(), 10);
}
