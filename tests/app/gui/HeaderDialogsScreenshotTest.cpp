// The record header editor and the FEN generator rendered to PNG files in
// the build tree (screenshots/), in the simplified and the traditional
// interface.

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "presentation/TestApplication.h"

#include "app/InstallCoreServices.h"
#include "app/RegData.h"
#include "app/gui/FenGeneratorForm.h"
#include "app/gui/FilePropertyForm.h"
#include "app/gui/HeaderTextEdit.h"
#include "app/gui/MarkLabel.h"
#include "core/Fen.h"
#include "presentation/BoardLayout.h"
#include "support/BoardOfRanks.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Samples every third pixel in both directions, about one pixel in nine, and counts the distinct
// colours. Text, board and pieces give many; a blank window gives few.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// Creates the screenshot folder, grabs the widget and converts it to RGB32 so the PNG has no
// alpha. Expects the save to succeed and more than 40 colours.
void Save(QWidget& window, const char* name)
{
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + QLatin1String(name))) << name;
    EXPECT_GT(DistinctColours(image), 40) << name << ": a blank window";
}

} // namespace

TEST(HeaderDialogsScreenshot, BothDialogsInBothInterfaces)
{
    TestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TRegData settings(folder.path() + u'/');
    installCoreServices(settings);
    const TProgramFolders folders(folder.path() + u'/', QStringLiteral(DV_DATA_DIR));
    TScriptedDialogs dialogs;

    struct Shot {
        TLanguage language;
        const char* suffix;
        const char* title;
        const char* modifyTitle;
        const char* eventGroup;
        const char* fenTitle;
        const char* pasteFen;
    };
    // The two interfaces differ in captions; the FEN generator keeps the same title in both.
    const Shot shots[] = {
        {lgSimplified, "simplified", "棋谱属性", "修改棋谱属性", " 赛事 ", "FEN生成器", "从剪贴板粘贴FEN"},
        {lgTraditional, "traditional", "棋譜內容", "修改棋譜內容", " 賽事 ", "FEN生成器", "從剪貼簿貼上FEN"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.suffix);
        TXQDataHeader header;
        InitHeader(header);
        header.name = QStringLiteral("全国象棋个人赛第五轮");
        header.contest = QStringLiteral("全国象棋个人赛");
        header.red = QStringLiteral("许银川");
        header.redteam = QStringLiteral("广东");
        header.black = QStringLiteral("吕钦");
        header.blackteam = QStringLiteral("广东");
        header.recordresult = 3;
        // A middle-game board, so the setup board has pieces to draw.
        header.board = BoardOfRanks("2bak4/4a4/4b1n2/p3C3p/2p6/6P2/P3c3P/4B4/4A4/2BAK2R1");

        TFilePropertyForm editor(settings, folders, shot.language, dialogs);
        editor.SetHeader(header);
        editor.show();
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(shot.title));
        // The third group box (index 2) carries the contest caption, including its surrounding
        // spaces.
        EXPECT_EQ(editor.findChildren<QGroupBox*>().at(2)->title(), QString::fromUtf8(shot.eventGroup));
        // Record texts are shown as they are, also in the traditional interface.
        EXPECT_EQ(editor.Field(HeaderEditFieldIndex(u"red")).text(), QStringLiteral("许银川"));
        // The board image has to be ready before the window is grabbed.
        EXPECT_TRUE(editor.SetupBoard().ImgIsReady());
        Save(editor, (QStringLiteral("header-editor-") + QLatin1String(shot.suffix) + QStringLiteral(".png")).toUtf8());

        // The modify-mode editor gets a blank header, and a name is typed after show.
        TFilePropertyForm modify(settings, folders, shot.language, dialogs);
        modify.SetModifyMode(true);
        TXQDataHeader several;
        InitHeader(several);
        modify.SetHeader(several);
        modify.show();
        modify.Field(HeaderEditFieldIndex(u"black")).setText(QStringLiteral("吕钦"));
        EXPECT_EQ(modify.windowTitle(), QString::fromUtf8(shot.modifyTitle));
        Save(modify, (QStringLiteral("header-modify-") + QLatin1String(shot.suffix) + QStringLiteral(".png")).toUtf8());

        TFenGeneratorForm generator(settings, folders, shot.language, dialogs);
        generator.SetupBoard().SetPosition(header.board);
        // boardChanged is emitted after SetPosition so that whatever listens to the board sees the
        // new position before the grab.
        emit generator.SetupBoard().boardChanged();
        generator.show();
        EXPECT_EQ(generator.windowTitle(), QString::fromUtf8(shot.fenTitle));
        EXPECT_EQ(generator.PasteButton().text(), QString::fromUtf8(shot.pasteFen));
        // The three dialogs are local to the loop body and are destroyed before the next interface
        // is drawn.
        Save(generator, (QStringLiteral("fen-generator-") + QLatin1String(shot.suffix) + QStringLiteral(".png")).toUtf8());
    }
}
