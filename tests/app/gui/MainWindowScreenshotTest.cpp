// The main window with a record open, rendered to PNG files in the build
// tree (screenshots/), in the simplified and the traditional interface.

#include "MainWindowFixture.h"

#include "app/gui/SettingsDialog.h"
#include "presentation/SkinFiles.h"

#include <QMenuBar>
#include <QSet>

using namespace dv;
using namespace dv::test;

namespace {

using ScreenshotTest = MainWindowFixture;

// Share of the board's pixels on screen that show the skin's board picture
// where no piece stands.
double BoardPictureShare(const QImage& shot, QPoint boardAt, const QImage& picture)
{
    // Samples every third pixel of the board picture in both directions and compares it with the
    // screenshot pixel at the same place offset by the board's position in the window.
    int same = 0, compared = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            ++compared;
            same += shot.pixel(boardAt + QPoint(x, y)) == picture.pixel(x, y) ? 1 : 0;
        }
    // A picture of zero size gives 0 instead of a division by zero; a 300 by 330 picture, for
    // example, gives 100 times 110 samples.
    return compared ? double(same) / compared : 0.0;
}

} // namespace

TEST_F(ScreenshotTest, MainWindowWithARecordInBothInterfaces)
{
    struct Shot {
        TLanguage language;
        const char* file;
        const char* fileMenu;
    };
    for (const Shot shot : {Shot{lgSimplified, "main-simplified.png", "文件(&F)"},
                            Shot{lgTraditional, "main-traditional.png", "檔案(&F)"}}) {
        // Both languages open the same sample record; only the image file name and the expected
        // File menu caption differ.
        Start(CopyIn(SampleRecord(), QStringLiteral("sample.dvr")), shot.language);
        form->resize(1100, 760);
        // Going to move 20 puts pieces away from the starting squares before the window is
        // grabbed.
        Record().gohere(20);
        QCoreApplication::processEvents();

        // Converting to RGB32 lets pixel values be compared directly with the board picture, which
        // is converted the same way.
        const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
        ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + QLatin1String(shot.file)));

        QSet<QRgb> colours;
        // Distinct colours on a 4-pixel grid; more than 50 rules out a window that drew nothing.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 50) << "a blank window";

        // The board picture comes from the skin the board is using, so the comparison follows any
        // skin setting.
        const QImage picture(SkinFilePath(Board().SkinPath(), SkinFile::Board));
        ASSERT_FALSE(picture.isNull());
        // The board's top-left corner in window coordinates, which is also its place in the
        // grabbed image.
        const QPoint boardAt = Board().mapTo(form.get(), QPoint(0, 0));
        // The bar is 0.6 rather than 1 because pieces and the move highlight cover part of the
        // picture.
        EXPECT_GT(BoardPictureShare(image, boardAt, picture.convertToFormat(QImage::Format_RGB32)), 0.6);

        // The first menu bar action is the File menu, whose caption depends on the interface
        // language.
        EXPECT_EQ(form->menuBar()->actions().front()->text(), QString::fromUtf8(shot.fileMenu));
        EXPECT_TRUE(MoveList().item(1)->text().contains(QStringLiteral("炮二平五")));
        TearDown();
    }
}

TEST_F(ScreenshotTest, SettingsDialogPages)
{
    // The dialog is built on its own with the test's settings and folders, without the main
    // window.
    TSettingsDialog dialog(*settings, TProgramFolders(Folder(), QStringLiteral(DV_DATA_DIR)), lgTraditional);
    dialog.resize(620, 560);
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    // One image per tab, named by its index: settings-0.png, settings-1.png and so on.
    for (int page = 0; page < dialog.Pages().count(); ++page) {
        dialog.Pages().setCurrentIndex(page);
        const QImage image = dialog.grab().toImage();
        ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/settings-%1.png").arg(page)));
    }
    // The traditional interface converts the captions, not the values.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("系統設定"));
    EXPECT_EQ(dialog.Pages().tabText(1), QStringLiteral("檔案設定"));
}
