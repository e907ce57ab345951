// The main window with its record pages as web views: the information page
// of the opened game comes from the page server, and a click on a FEN link
// in a comment steps the record to that position.

#include "WebApplication.h"

#include "app/gui/MainWindowFixture.h"
#include "app/gui/PageView.h"

#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "core/Fen.h"
#include "library/DVLrw.h"

#include <QSignalSpy>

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

} // namespace
