// The FEN generator offscreen: the FEN follows the board, the move number,
// the side and the counter; the clipboard both ways.

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "presentation/TestApplication.h"

#include "app/InstallCoreServices.h"
#include "app/RegData.h"
#include "app/gui/FenGeneratorForm.h"
#include "core/Fen.h"
#include "presentation/BoardLayout.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace dv;
using namespace dv::test;

namespace {

// Fixture for the FEN generator: each test gets a fresh settings store in its own temporary folder
// and an already shown generator form. The form is wired to scripted dialogs, so the sounds played
// and messages shown can be checked afterwards.
class FenGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(m_folder.isValid());
        // The user folder is passed with a trailing slash, and the same string is given to
        // TProgramFolders as the user folder. The data folder comes from DV_DATA_DIR.
        settings = std::make_unique<TRegData>(m_folder.path() + u'/');
        // The core services are installed on these settings before the form is built, so the form
        // is made after them.
        installCoreServices(*settings);
        form = std::make_unique<TFenGeneratorForm>(*settings,
                                                   TProgramFolders(m_folder.path() + u'/', QStringLiteral(DV_DATA_DIR)),
                                                   lgSimplified, dialogs);
        form->show();
    }

    // Sends the four events of a platform double click straight to the setup board, at the centre
    // of square (4, 4). The tests use the left button to lay out the start position and the right
    // button to clear the board.
    void DoubleClickBoard(Qt::MouseButton button)
    {
        TBoardLayout& board = form->SetupBoard();
        const QPoint at = board.Geometry().SquareRect(4, 4).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // Only the release events report no held buttons; the press and the double click
            // report the button as held, as a real mouse does.
            const bool held = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, board.mapToGlobal(at), button, held ? button : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&board, &event);
        }
    }

    std::unique_ptr<TRegData> settings;
    TScriptedDialogs dialogs;
    std::unique_ptr<TFenGeneratorForm> form;

private:
    // Holds the settings files; the folder is removed when the fixture is destroyed.
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(FenGeneratorTest, FenFollowsEveryControl)
{
    // The board image has to be ready before its FEN is read; ASSERT ends the test here otherwise.
    ASSERT_TRUE(form->SetupBoard().ImgIsReady());
    EXPECT_EQ(form->FenField().text(), QStringLiteral("9/9/9/9/9/9/9/9/9/9 w - - 0 1"));

    // Black to move, move number 12, counter 3.
    QTest::mouseClick(&form->SideButton(pcBlack), Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, form->SideButton(pcBlack).height() / 2));
    // Setting the spin boxes directly is enough for the FEN to follow. The counter then comes
    // before the move number in the tail, as in " b - - 3 12".
    form->MoveNumberField().setValue(12);
    form->NoCaptureField().setValue(3);
    EXPECT_TRUE(form->FenField().text().endsWith(QStringLiteral(" b - - 3 12"))) << form->FenField().text().toStdString();
    // The form's position must agree with the FEN text, not just the text alone.
    EXPECT_EQ(form->Position().color, pcBlack);
    EXPECT_EQ(form->Position().bout, 12);
    EXPECT_EQ(form->Position().noeatstep, 3);

    // A left double click fills in the start position but keeps the side, counter and move number
    // set before, so the tail stays " b - - 3 12".
    DoubleClickBoard(Qt::LeftButton);
    EXPECT_EQ(form->FenField().text(),
              QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 3 12"));
    // A right double click empties the board and again leaves the tail alone.
    DoubleClickBoard(Qt::RightButton);
    EXPECT_EQ(form->FenField().text(), QStringLiteral("9/9/9/9/9/9/9/9/9/9 b - - 3 12"));

    QTest::mouseClick(&form->CopyButton(), Qt::LeftButton);
    // Copying puts exactly the field text on the clipboard and records one sound, the full path of
    // ok.wav in the data folder.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("9/9/9/9/9/9/9/9/9/9 b - - 3 12"));
    EXPECT_EQ(dialogs.sounds, QStringList{QStringLiteral(DV_DATA_DIR "/Sounds/ok.wav")});

    // The flip box turns the setup board over.
    form->FlipBox().setChecked(true);
    EXPECT_TRUE(form->SetupBoard().Flipped());
}

TEST_F(FenGeneratorTest, PasteTakesAFenOrNothing)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const QString fen = QStringLiteral("3k5/9/9/9/9/9/9/9/9/5K3 b - - 7 40");
    // A valid FEN on the clipboard sets the field, both spin boxes, the side button and the board.
    // This one holds two kings, so the piece count is 2.
    clipboard.setText(fen);
    QTest::mouseClick(&form->PasteButton(), Qt::LeftButton);
    EXPECT_EQ(form->FenField().text(), fen);
    EXPECT_EQ(form->MoveNumberField().value(), 40);
    EXPECT_EQ(form->NoCaptureField().value(), 7);
    EXPECT_TRUE(form->SideButton(pcBlack).isChecked());
    EXPECT_EQ(form->SetupBoard().PieceCount(), 2);
    // One sound for the accepted paste; the refused pastes below must not add another.
    EXPECT_EQ(dialogs.sounds.size(), 1u);

    // Not a FEN, not readable, or too long: nothing changes, nothing is said.
    const QString notTaken[] = {
        QString(),
        QStringLiteral("炮二平五"),
        QStringLiteral("RRRRRRRRRR/9/9/9/9/9/9/9/9/9 w"),
        QStringLiteral("9/9/9/9/9/9/9/9/9/9 w - - 0 1") + QString(480, u' '),
    };
    // The inputs are empty text, move notation, a ten-wide rank with no tail, and a valid FEN
    // padded with 480 spaces. Each must leave the field as it was. The failure trace prints only
    // the first 20 characters.
    for (const QString& text : notTaken) {
        clipboard.setText(text);
        QTest::mouseClick(&form->PasteButton(), Qt::LeftButton);
        EXPECT_EQ(form->FenField().text(), fen) << text.left(20).toStdString();
    }
    // Refusals are silent: still one sound and no message.
    EXPECT_EQ(dialogs.sounds.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());

    // A position no game can start from is refused with its reason.
    clipboard.setText(QStringLiteral("3k5/9/9/9/9/9/9/9/9/3KK4 w - - 0 1"));
    // Two red kings read as a FEN but make an illegal position. This gives exactly one message,
    // with the generator's caption and the reason, and the field keeps the previous FEN.
    QTest::mouseClick(&form->PasteButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("FEN生成器"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("局面不合规则：红帅多于1个。"));
    EXPECT_EQ(form->FenField().text(), fen);
}
