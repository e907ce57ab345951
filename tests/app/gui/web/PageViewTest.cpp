// The record page views with the real web engine, offscreen: a click on a
// link runs its command, a navigation that the page starts by itself does
// not; and the information and comment pages of an annotated real game,
// fetched from the running page server, as screenshots in both interface
// languages.

#include "WebApplication.h"

#include "app/gui/PageView.h"
#include "app/shell/PageTemplates.h"
#include "app/shell/ProgramFolders.h"
#include "app/shell/RecordPageSource.h"
#include "app/shell/RecordSession.h"

#include "app/InstallCoreServices.h"
#include "presentation/PageServer.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWebEngineSettings>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// The spy is attached before setHtml so a load that finishes quickly is not missed. The result is
// true only if the load finished within 20 s and reported success. The base URL gives the page an
// http origin.
bool loadHtml(TPageView& view, const QString& html)
{
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(html, QUrl(QStringLiteral("http://127.0.0.1/")));
    return loaded.wait(20000) && loaded.last().value(0).toBool();
}

// A zero-margin block link covers 300 by 80 pixels from the top left, so a click at (40, 20) lands
// on it. Its href is percent-encoded, and the argument checked later is the decoded text after the
// scheme.
const QString LinkPage = QStringLiteral(
    "<html><body style=\"margin:0\"><a href=\"dvafen:2|4k4/9/9/9/9/9/9/9/9/4K4%C2%A0w\" "
    "style=\"display:block;width:300px;height:80px;background:#eee\">go</a></body></html>");

// The application is created before any view. The view is shown and waits until it is exposed,
// because offscreen mouse events reach the page only after that.
class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WebApplication();
        m_view = std::make_unique<TPageView>();
        m_view->resize(400, 300);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    std::unique_ptr<TPageView> m_view;
};

TEST_F(PageViewTest, AClickOnALinkRunsItsCommand)
{
    TPageView& view = *m_view;
    ASSERT_TRUE(loadHtml(view, LinkPage));
    QSignalSpy commands(&view.Page(), &TPageViewPage::linkCommand);
    // Mouse events are sent to the focus proxy, the child widget that takes input for the web
    // content.
    QWidget* input = view.focusProxy();
    ASSERT_NE(input, nullptr);
    // The first events after a load may reach the page before its layout.
    for (int attempt = 0; attempt < 20 && commands.isEmpty(); ++attempt) {
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(40, 20));
        commands.wait(500);
    }
    ASSERT_EQ(commands.size(), 1);
    const auto link = commands.first().value(0).value<TPageLink>();
    EXPECT_EQ(link.command, TLinkCommand::Fen);
    EXPECT_EQ(link.argument, QStringLiteral("2|4k4/9/9/9/9/9/9/9/9/4K4 w"));
    // A link command is handled by the view without navigating, so the page address is unchanged.
    EXPECT_TRUE(view.url().toString().startsWith(QStringLiteral("http://127.0.0.1/"))) << "the view stays";
}

TEST_F(PageViewTest, NavigationStartedByThePageRunsNothing)
{
    TPageView& view = *m_view;
    QSignalSpy commands(&view.Page(), &TPageViewPage::linkCommand);
    // Script is off in the views; turned on here, to show that a page's own
    // navigation (an assignment, a script's click on a link) runs nothing.
    EXPECT_FALSE(view.Page().settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    view.Page().settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    QSignalSpy titled(&view, &QWebEngineView::titleChanged);
    // The script clicks the link, assigns a dvafen address, and then sets the title. A title of
    // "ran" shows that both navigations were attempted before the check.
    view.setHtml(QStringLiteral("<html><body><a id=\"l\" href=\"dvascript:dva.print(1)\">s</a><script>"
                                "document.getElementById('l').click();"
                                "location.href = 'dvafen:4k4/9/9/9/9/9/9/9/9/4K4 w';"
                                "document.title = 'ran';</script></body></html>"),
                 QUrl(QStringLiteral("http://127.0.0.1/")));
    for (int i = 0; i < 40 && view.title() != QStringLiteral("ran"); ++i)
        titled.wait(250);
    ASSERT_EQ(view.title(), QStringLiteral("ran")) << "the page's script ran";
    // The extra half second lets any late navigation reach the page before the spy is checked.
    QTest::qWait(500);
    EXPECT_TRUE(commands.isEmpty());
}

// The view's own rule, for navigations the engine hands it: a link command
// needs a click of the user just before, and only a followed link counts.
struct ExposedPage : TPageViewPage {
    using TPageViewPage::acceptNavigationRequest;
};

// Trace: a click with no input before it is refused (1). After NoteUserInput, a redirect (2) and
// an other-type navigation (3) are refused, and they leave the input unused. The following click
// emits one command but returns false, so nothing navigates. A second click needs new input. An
// ordinary http address is accepted. The scheme is matched regardless of case.
TEST_F(PageViewTest, OnlyAFollowedLinkAfterTheUsersInputIsACommand)
{
    ExposedPage page;
    QSignalSpy commands(&page, &TPageViewPage::linkCommand);
    QSignalSpy refused(&page, &TPageViewPage::commandRefused);
    const QUrl link(QStringLiteral("DVAFEN:x"));
    EXPECT_FALSE(page.acceptNavigationRequest(link, QWebEnginePage::NavigationTypeLinkClicked, true));
    page.NoteUserInput();
    EXPECT_FALSE(page.acceptNavigationRequest(link, QWebEnginePage::NavigationTypeRedirect, true));
    EXPECT_FALSE(page.acceptNavigationRequest(link, QWebEnginePage::NavigationTypeOther, true));
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(refused.size(), 3);
    EXPECT_FALSE(page.acceptNavigationRequest(link, QWebEnginePage::NavigationTypeLinkClicked, true));
    EXPECT_EQ(commands.size(), 1);
    EXPECT_FALSE(page.acceptNavigationRequest(link, QWebEnginePage::NavigationTypeLinkClicked, true))
        << "one click, one command";
    EXPECT_EQ(commands.size(), 1);
    EXPECT_TRUE(page.acceptNavigationRequest(QUrl(QStringLiteral("http://127.0.0.1:3041/t/a.png")),
                                             QWebEnginePage::NavigationTypeLinkClicked, true));
}

TEST_F(PageViewTest, ScreenshotsOfTheInformationAndCommentPagesOfARealGame)
{
    TPageView& view = *m_view;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString record = folder.filePath(QStringLiteral("030-huang-vs-feng.xqf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf"), record));
    // The trailing slash matters because TRegData is given a folder path ending in a separator.
    TRegData settings(folder.path() + u'/');
    installCoreServices(settings);
    TScriptedDialogs dialogs;
    for (const TLanguage language : {lgSimplified, lgTraditional}) {
        // Each iteration builds its own session, templates, page source and server on port 3041,
        // so the two languages do not share state.
        TRecordSession session(settings, language, dialogs);
        ASSERT_TRUE(session.OpenFile(record, QStringLiteral("test")));
        const TProgramFolders folders(QStringLiteral(DV_DATA_DIR "/"), QStringLiteral(DV_DATA_DIR "/"));
        TPageTemplates templates;
        ASSERT_TRUE(templates.LoadTemplates(folders));
        templates.LoadInfoTexts(folders, language);
        TRecordPageSource source(session, templates);
        source.SetSettings(PageSettingsFrom(settings, language));
        TPageServer server(source);
        ASSERT_TRUE(server.Start(3041));

        const QString suffix = language == lgSimplified ? QStringLiteral("simplified") : QStringLiteral("traditional");
        QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
        for (const QString& page : {QStringLiteral("RECORDINFO"), QStringLiteral("COMMENT")}) {
            QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
            // A fresh UUID is appended so the address differs on each load.
            view.load(QUrl(server.PageBase() + page + QUuid::createUuid().toString()));
            ASSERT_TRUE(loaded.wait(20000));
            ASSERT_TRUE(loaded.last().value(0).toBool());
            // The wait gives the view time to paint a frame after loadFinished, so the grab is not
            // blank.
            QTest::qWait(300); // the first frame after the load
            const QImage shot = view.grab().toImage();
            EXPECT_FALSE(shot.isNull());
            // The file names pair the page in lower case with the language, for example
            // recordinfo-simplified.png.
            EXPECT_TRUE(shot.save(QStringLiteral(DV_SCREENSHOT_DIR "/%1-%2.png").arg(page.toLower(), suffix)));
        }
    }
}

} // namespace
