// The main window with its record pages as web views: the information page
// of the opened game comes from the page server, and a click on a FEN link
// in a comment steps the record to that position. The sample record that
// carries a script restyles its pages, and its script links run on the
// user's click only.

#include "WebApplication.h"

#include "app/gui/MainWindowFixture.h"
#include "app/gui/PageView.h"

#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "core/Fen.h"
#include "library/DVLrw.h"

#include <QDir>
#include <QMessageBox>
#include <QWebEngineSettings>
#include <QSignalSpy>
#include <QTimer>

using namespace dv;
using namespace dv::test;

namespace {

class MainWindowPagesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        WebApplication();
        MainWindowFixture::SetUp();
        pageViews = true;
    }

    TPageView& View(const char* name) const
    {
        auto* view = form->findChild<TPageView*>(QLatin1String(name));
        EXPECT_NE(view, nullptr) << name;
        return *view;
    }

    static QString PlainText(TPageView& view)
    {
        QString text;
        bool done = false;
        view.page()->toPlainText([&](const QString& t) {
            text = t;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return text;
    }

    static bool WaitForText(TPageView& view, const QString& text)
    {
        return QTest::qWaitFor([&] { return PlainText(view).contains(text); }, 20000);
    }

    static QString Html(TPageView& view)
    {
        QString html;
        bool done = false;
        view.page()->toHtml([&](const QString& h) {
            html = h;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return html;
    }

    // Clicks near the top left of the view, where a one-line page has its
    // link, until the view reports a link command.
    static int ClickTopLink(TPageView& view)
    {
        QSignalSpy commands(&view.Page(), &TPageViewPage::linkCommand);
        QWidget* input = view.focusProxy();
        EXPECT_NE(input, nullptr);
        // The first events after a load may reach the page before its layout.
        // The line's height depends on the page's font settings: a few
        // heights are tried.
        for (int attempt = 0; input && attempt < 24 && commands.isEmpty(); ++attempt) {
            QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 14 + 8 * (attempt % 4)));
            commands.wait(500);
        }
        return int(commands.size());
    }
};

TEST_F(MainWindowPagesTest, PagesComeFromTheServerAndFenLinksStepTheRecord)
{
    const QString record = CopyIn(QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf"),
                                  QStringLiteral("030-huang-vs-feng.xqf"));
    ASSERT_NO_FATAL_FAILURE(Start(record));
    TPageView& info = View("webInfo");
    TPageView& comment = View("webComment");
    EXPECT_TRUE(WaitForText(info, QStringLiteral("030-黄松轩先胜冯敬如"))) << PlainText(info).toStdString();
    EXPECT_TRUE(info.url().toString().startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_TRUE(WaitForText(comment, QStringLiteral("冯敬如，棋艺变化多端")));

    // The position after the fourth move, found from the start by a link.
    Record().gohere(4);
    const QString fen = Record().GetCurrentFEN();
    Record().gohere(0);
    Record().currmovenode().comment = QStringLiteral("[fen=%1]看第四步[/fen]").arg(fen);
    form->RefreshAfterChange(1);
    ASSERT_TRUE(WaitForText(comment, QStringLiteral("看第四步")));

    QSignalSpy commands(&comment.Page(), &TPageViewPage::linkCommand);
    QWidget* input = comment.focusProxy();
    ASSERT_NE(input, nullptr);
    for (int attempt = 0; attempt < 20 && commands.isEmpty(); ++attempt) {
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 14));
        commands.wait(500);
    }
    ASSERT_EQ(commands.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Record().no(), 4);
}

TEST_F(MainWindowPagesTest, TheResourcePreviewShowsTheSelectedResource)
{
    const QString library = Folder() + QStringLiteral("DVL/resources.dvl");
    QDir().mkpath(Folder() + QStringLiteral("DVL"));
    {
        TDVL file;
        file.FileName = library;
        ASSERT_EQ(file.Open(true), lsOK);
        ASSERT_TRUE(file.AddResourceBytes(QStringLiteral("note.txt"), QByteArray("\xEF\xBB\xBF[b]残局要点[/b] <script>")));
        file.Close();
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    installCoreServices(*settings);
    TLibraryPage& page = form->LibraryPage();
    ASSERT_NO_FATAL_FAILURE(Trigger(Action("mmsViewSheetLibrary")));
    page.Tabs().setCurrentWidget(&page.ResourceTab());
    page.Tree().SelectPath(library);
    QCoreApplication::processEvents();
    TLibraryListView& resources = page.ResourceList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return resources.model() && resources.model()->rowCount() == 1; }, 10000));
    resources.setCurrentIndex(resources.model()->index(0, 0));
    TPageView* shown = nullptr;
    for (TPageView* view : form->findChildren<TPageView*>())
        if (page.ResourceView().isAncestorOf(view))
            shown = view;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(WaitForText(*shown, QStringLiteral("残局要点\u00A0<script>"))) << PlainText(*shown).toStdString();
}

TEST_F(MainWindowPagesTest, TheSampleRecordsScriptStylesItsPagesAndRunsItsLinksOnlyOnAClick)
{
    const QString library = CopyIn(QStringLiteral(DV_SAMPLE_LIBRARY_DIR "/脚本示例/棋谱脚本示例.dvl"),
                                   QStringLiteral("DVL/脚本示例/棋谱脚本示例.dvl"));
    ASSERT_NO_FATAL_FAILURE(Start(library + QStringLiteral(" 0")));
    const auto asked = [&](const QString& caption) {
        return std::count_if(dialogs->questions.begin(), dialogs->questions.end(),
                             [&](const auto& question) { return question.caption == caption; });
    };
    ASSERT_EQ(asked(QStringLiteral("棋谱脚本")), 1);
    TPageView& info = View("webInfo");
    TPageView& comment = View("webComment");
    ASSERT_TRUE(WaitForText(info, QStringLiteral("这份棋谱带着自己的脚本"))) << PlainText(info).toStdString();
    // Blanks of the markup are no-break spaces on the page.
    EXPECT_TRUE(PlainText(info).replace(QChar(0xA0), u' ').contains(QStringLiteral("ZHAO GuoRong 对 KE YongQing")));
    const QString infoHtml = Html(info);
    EXPECT_TRUE(infoHtml.contains(QStringLiteral("#FFF8E7"), Qt::CaseInsensitive)) << infoHtml.toStdString();
    EXPECT_TRUE(infoHtml.contains(QStringLiteral("楷体")));
    EXPECT_TRUE(infoHtml.contains(QStringLiteral("dvascript:ShowMaterial()"), Qt::CaseInsensitive));
    form->resize(1280, 830);
    QTest::qWait(300); // the first frame after the resize
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    EXPECT_TRUE(form->grab().save(QStringLiteral(DV_SCREENSHOT_DIR "/scripted-record.png")));
    // The shipped record's first move offers the same link in its comment.
    Record().gohere(1);
    EXPECT_TRUE(Record().currmovenode().comment.contains(QStringLiteral("[script=ShowMaterial()]")));
    ASSERT_TRUE(WaitForText(comment, QStringLiteral("数一数双方的子力")));
    EXPECT_TRUE(Html(comment).contains(QStringLiteral("#F0F6FF"), Qt::CaseInsensitive));
    Record().gohere(0);

    // The script's message box, read and closed as the user would.
    QStringList boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    closer.start(50);

    // A navigation the page starts by itself runs nothing. The views run no
    // page script; it is turned on here for a page that follows the link and
    // assigns the address itself.
    comment.Page().settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    comment.setHtml(QStringLiteral("<html><body><a id=\"l\" href=\"dvascript:ShowMaterial()\">s</a><script>"
                                   "document.getElementById('l').click();"
                                   "location.href = 'dvascript:ShowMaterial()';"
                                   "document.title = 'ran';</script></body></html>"),
                    QUrl(QStringLiteral("http://127.0.0.1/")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return comment.title() == QStringLiteral("ran"); }, 10000));
    QTest::qWait(500);
    comment.Page().settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(asked(QStringLiteral("链接脚本")), 0);

    // The user's click runs it, once allowed, in the record script's state
    // (ShowMaterial is the record script's function).
    Record().currmovenode().comment = QStringLiteral("[script=ShowMaterial()]数子[/script]");
    form->RefreshAfterChange(1);
    ASSERT_TRUE(WaitForText(comment, QStringLiteral("数子")));
    ASSERT_EQ(ClickTopLink(comment), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 5000)) << ShownMessages().toStdString();
    EXPECT_EQ(asked(QStringLiteral("链接脚本")), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("红方: 车2 马2 相2 仕2 炮2 兵5"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("黑方: 车2 马2 相2 仕2 炮2 兵5")));
    EXPECT_TRUE(dialogs->messages.empty()) << ShownMessages().toStdString();
}

} // namespace
