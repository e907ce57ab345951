// The record header editor offscreen: its three modes, typing into its
// fields (shortcuts, Enter, lengths), the marks of modify mode, the
// automatic title, FEN import and export, and refused start positions.

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "presentation/TestApplication.h"

#include "app/InstallCoreServices.h"
#include "app/RegData.h"
#include "app/gui/FilePropertyForm.h"
#include "app/gui/HeaderTextEdit.h"
#include "app/gui/MarkLabel.h"
#include "core/Fen.h"
#include "presentation/BoardLayout.h"
#include "presentation/SetupReserve.h"
#include "support/BoardOfRanks.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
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

// Maps a header field name such as "red", "group" or "script" to the editor's field index, for use
// with Field, FieldLabel and ExpandShortcuts.
int field(const char* name)
{
    return HeaderEditFieldIndex(QLatin1String(name));
}

// Fixture for the header editor. Unlike the generator test, no form is made in SetUp: tests first
// write settings or shortcut files, then call Make, sometimes several times.
class FilePropertyFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(m_folder.isValid());
        settings = std::make_unique<TRegData>(Folder());
        installCoreServices(*settings);
    }

    // Ends in a slash, so file names can be appended directly, as in WriteShortcuts.
    QString Folder() const { return m_folder.path() + u'/'; }
    // The temporary folder serves as the user folder and the shipped data folder as the data
    // folder. The shortcut tests rely on this split to tell the user's copy from the shipped file.
    TProgramFolders Folders() const { return TProgramFolders(Folder(), QStringLiteral(DV_DATA_DIR)); }

    // Each call replaces the previous form through the unique_ptr, so settings written in between
    // are read by the new form. The document opener only records the path in opened, so editing
    // shortcuts opens nothing.
    void Make(TLanguage language = lgSimplified)
    {
        form = std::make_unique<TFilePropertyForm>(*settings, Folders(), language, dialogs);
        form->SetDocumentOpener([this](const QString& path) { opened << path; });
    }

    // Creates Datas/ in the user folder and writes the text as UTF-8, truncating any earlier file.
    // QFile closes when it goes out of scope, so the text is on disk before the next reload. A
    // failed ASSERT here ends only this helper.
    void WriteShortcuts(const QString& text)
    {
        QDir().mkpath(Folder() + QStringLiteral("Datas"));
        QFile file(Folder() + QStringLiteral("Datas/DVAShort.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // A header with a fixed guid, title, both players and the standard start board. Tests change
    // copies of it.
    static TXQDataHeader Header()
    {
        TXQDataHeader h;
        InitHeader(h);
        h.guid = QStringLiteral("{0F000000-0000-0000-0000-000000000001}");
        h.name = QStringLiteral("第一轮");
        h.red = QStringLiteral("许银川");
        h.black = QStringLiteral("吕钦");
        h.board = InitialBoard;
        return h;
    }

    // Builds the full path that dialogs.sounds records for a sound in the shipped data folder.
    QString Sound(const char* name) const { return QStringLiteral(DV_DATA_DIR "/Sounds/") + QLatin1String(name); }

    // Takes the key as int so that values such as Qt::Key_Return can be passed, then casts it back
    // to Qt::Key.
    void Press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&widget, Qt::Key(key), modifiers);
    }

    // A radio button reacts on its indicator and caption, which may not
    // reach the middle of a wide button.
    static void ClickRadio(QRadioButton& button)
    {
        // x = 6 falls on the indicator, and half the height is the vertical middle.
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button.height() / 2));
    }

    // As the platform delivers one: press, release, double click, release.
    static void DoubleClick(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The second release reports no held buttons, as in the platform's sequence.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const bool held = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, widget.mapToGlobal(at), button, held ? button : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&widget, &event);
        }
    }
    // The centre of a square of the setup board, from the skin's numbers.
    QPoint SquareCentre(int x, int y) const
    {
        const TBoardShowSet& set = form->SetupBoard().ShowSet();
        return {x * set.PieceWidth + set.PieceLeft + set.PieceWidth / 2,
                y * set.PieceHeight + set.PieceTop + set.PieceHeight / 2};
    }

    std::unique_ptr<TRegData> settings;
    TScriptedDialogs dialogs;
    std::unique_ptr<TFilePropertyForm> form;
    // Paths handed to the document opener, in order.
    QStringList opened;

private:
    QTemporaryDir m_folder;
};

} // namespace

// Record mode: a 70-character title is shown and given back cut to 64. A record type of 7 shows
// with type button 1 checked and comes back as 1.
TEST_F(FilePropertyFormTest, RecordModeShowsCutsAndGivesBack)
{
    Make();
    TXQDataHeader h = Header();
    h.name = QString(70, u'题');
    h.recordtype = 7;
    form->SetHeader(h);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("棋谱属性"));
    EXPECT_TRUE(form->InfoLine().isHidden());
    EXPECT_EQ(form->Field(field("name")).text(), QString(64, u'题'));
    // The cut note names each field that was shortened.
    EXPECT_FALSE(form->CutNote().isHidden());
    EXPECT_EQ(form->CutNote().text(), QStringLiteral("超过可保存长度的内容已截短：棋局标题"));
    EXPECT_TRUE(form->RecordTypeButton(1).isChecked());
    EXPECT_TRUE(form->RecordResultButton(0).isChecked());
    EXPECT_TRUE(form->SideButton(pcRed).isChecked());
    EXPECT_EQ(form->SetupBoard().Position(), InitialBoard);
    EXPECT_EQ(form->SetupBoard().PieceCount(), 32);

    QTest::mouseClick(&form->OkButton(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // back starts as a copy of h. The guid and red player coming back equal shows GetHeader leaves
    // them as they were.
    TXQDataHeader back = h;
    form->GetHeader(back);
    EXPECT_EQ(back.name, QString(64, u'题'));
    EXPECT_EQ(back.recordtype, 1);
    EXPECT_EQ(back.guid, h.guid);
    EXPECT_EQ(back.red, h.red);
}

TEST_F(FilePropertyFormTest, TypingIsHeldToTheFieldOnWholeCharacters)
{
    Make();
    form->SetHeader(Header());
    THeaderTextEdit& red = form->Field(field("red"));
    red.clear();
    // Thirty-five typed characters leave 31: the length the red field holds.
    QTest::keyClicks(&red, QString(35, u'a'));
    EXPECT_EQ(red.text(), QString(31, u'a'));

    // A character written as a surrogate pair does not fit in the last unit.
    red.setText(QString(30, u'a'));
    // The emoji takes two UTF-16 units but only one is free after 30, so it is refused whole. The
    // "b" after it is dropped as well, and the text stays 30 'a'.
    red.insert(QString::fromUtf16(u"\U0001F600") + QStringLiteral("b"));
    EXPECT_EQ(red.text(), QString(30, u'a'));
    // Pasted into the middle, the insertion loses its end, the text after it stays.
    red.setText(QString(29, u'a') + QStringLiteral("z"));
    // With 30 units and the cursor at 2, only one unit is free. X goes in and YZ are dropped,
    // giving aaX, 27 'a' and z: 31 units.
    red.setCursorPosition(2);
    red.insert(QStringLiteral("XYZ"));
    EXPECT_EQ(red.text(), QStringLiteral("aaX") + QString(27, u'a') + QStringLiteral("z"));
    TXQDataHeader back;
    // GetHeader returns exactly the text shown.
    form->GetHeader(back);
    EXPECT_EQ(back.red, red.text());
}

TEST_F(FilePropertyFormTest, ShortcutsReplaceWithCtrlEnterAndEnterMovesOn)
{
    // gd has two expansions separated by a comma. The interface language picks which one is used,
    // as the first two cases show; bj is never typed.
    WriteShortcuts(QStringLiteral("gd=广东,廣東\nbj=北京\n"));
    struct Case {
        TLanguage language;
        bool ignoreCase;
        const char* typed;
        const char* expanded;
    };
    // The third and fourth cases differ only in the ignore-case setting. Case-sensitive, "GD"
    // stays; ignoring case, both words are expanded.
    const Case cases[] = {
        {lgSimplified, false, "gd-gd", "广东-广东"},
        {lgTraditional, false, "gd-gd", "廣東-廣東"},
        {lgSimplified, false, "GD-gd", "GD-广东"},
        {lgSimplified, true, "GD-gd", "广东-广东"},
    };
    for (const Case& c : cases) {
        // Written before Make so the new form reads it when built.
        settings->Write(rkShortIgnoreCase, c.ignoreCase);
        Make(c.language);
        form->SetHeader(Header());
        form->show();
        THeaderTextEdit& team = form->Field(field("redteam"));
        team.clear();
        QTest::keyClicks(&team, QString::fromUtf8(c.typed));
        // Ctrl+Return expands every shortcut in the field, puts the cursor at the end and leaves
        // the dialog open (result 0).
        Press(team, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(team.text(), QString::fromUtf8(c.expanded)) << c.typed;
        EXPECT_EQ(team.cursorPosition(), team.text().size());
        EXPECT_EQ(form->result(), 0) << "Ctrl+Enter does not close the dialog";
    }

    // An expansion longer than the field shows what will be stored: cut on
    // whole characters.
    WriteShortcuts(QStringLiteral("sh=上海市黄浦区人民广场\nm=\U0001F600\n"));
    Make();
    form->SetHeader(Header());
    form->show();
    THeaderTextEdit& group = form->Field(field("group")); // 15 units
    // Both words expand to 10 characters, giving 10 + 1 + 10 = 21 units in a 15-unit field. The
    // second expansion is cut to 4 characters: 10 + 1 + 4 = 15.
    group.setText(QStringLiteral("sh sh"));
    form->ExpandShortcuts(field("group"));
    EXPECT_EQ(group.text(), QStringLiteral("上海市黄浦区人民广场 上海市黄"));
    // 14 units are already used, and m expands to a two-unit emoji. It would make 16, so it is
    // dropped whole, leaving 14.
    group.setText(QStringLiteral("上海市黄浦区人民广场 上海市m"));
    form->ExpandShortcuts(field("group"));
    EXPECT_EQ(group.text(), QStringLiteral("上海市黄浦区人民广场 上海市"));
    TXQDataHeader back;
    // The stored group is the cut text shown, not the full expansion.
    form->GetHeader(back);
    EXPECT_EQ(back.group, group.text());

    // Enter goes to the next control instead of closing the dialog.
    form->activateWindow();
    THeaderTextEdit& red = form->Field(field("red"));
    red.setFocus();
    // Focus arrives only after the window is activated through the event loop, so the test waits
    // for it before pressing Return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return red.hasFocus(); }));
    Press(red, Qt::Key_Return);
    EXPECT_FALSE(red.hasFocus());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
}

TEST_F(FilePropertyFormTest, ShortcutFileButtons)
{
    // Without any shortcut file the reload plays the refusal sound.
    TFilePropertyForm bare(*settings, TProgramFolders(Folder(), Folder()), lgSimplified, dialogs);
    // With the temporary folder as both user and data folder, there is no shortcut file anywhere.
    // Reload plays no.wav, and its path comes from that data folder.
    QTest::mouseClick(&bare.ReloadShortcutsButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.sounds, QStringList{Folder() + QStringLiteral("Sounds/no.wav")});

    // The shipped file serves until the user has a copy of their own.
    Make();
    // The user folder has no file yet, so qggrs is expanded from the shipped file in the data
    // folder.
    THeaderTextEdit& contest = form->Field(field("contest"));
    contest.setText(QStringLiteral("qggrs"));
    form->ExpandShortcuts(field("contest"));
    EXPECT_EQ(contest.text(), QStringLiteral("全国象棋个人赛"));
    QTest::mouseClick(&form->ReloadShortcutsButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.sounds.back(), Sound("ok.wav"));

    // Editing opens the user's own copy, made from the shipped one.
    QTest::mouseClick(&form->EditShortcutsButton(), Qt::LeftButton);
    // Editing passes Datas/DVAShort.txt in the user folder to the opener. That file was copied
    // from the shipped one, as the next check shows.
    ASSERT_EQ(opened, QStringList{Folder() + QStringLiteral("Datas/DVAShort.txt")});
    QFile own(opened.front());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_TRUE(own.readAll().contains("qggrs="));

    // What the user saves there is read at the next reload.
    WriteShortcuts(QStringLiteral("zs=张三\n"));
    // The file written by WriteShortcuts replaced the copy, and reload picks up zs.
    QTest::mouseClick(&form->ReloadShortcutsButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.sounds.back(), Sound("ok.wav"));
    THeaderTextEdit& red = form->Field(field("red"));
    red.setText(QStringLiteral("zs"));
    form->ExpandShortcuts(field("red"));
    EXPECT_EQ(red.text(), QStringLiteral("张三"));

    // Pasting properties is expected to show exactly one message with this caption and text.
    QTest::mouseClick(&form->PastePropertyButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("请等待"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("该功能正在开发中。"));
}

TEST_F(FilePropertyFormTest, ModifyModeMarksWhatTheUserTouches)
{
    Make();
    // Modify mode is set before the header, as the tests always do.
    form->SetModifyMode(true);
    form->SetHeader(Header());
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("修改棋谱属性"));
    EXPECT_FALSE(form->InfoLine().isHidden());
    // These five controls are hidden in modify mode. The object name in the failure message tells
    // which one was not.
    for (QWidget* hidden : {static_cast<QWidget*>(&form->StartGroup()), static_cast<QWidget*>(&form->CopyPreviousButton()),
                            static_cast<QWidget*>(&form->EditShortcutsButton()),
                            static_cast<QWidget*>(&form->ReloadShortcutsButton()),
                            static_cast<QWidget*>(&form->PastePropertyButton())})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    THeaderTextEdit& black = form->Field(field("black"));
    // Selecting all and typing replaces the black player's name. Clicking result button 3 changes
    // the result.
    black.selectAll();
    QTest::keyClicks(&black, QStringLiteral("Li"));
    ClickRadio(form->RecordResultButton(3));
    // A marked label is drawn with pure red window text. Of all field labels, only the black label
    // may be marked, and the record type label stays unmarked.
    const QColor red(255, 0, 0);
    for (int i = 0; i < THeaderEditState::FieldCount; ++i)
        EXPECT_EQ(form->FieldLabel(i).palette().color(QPalette::WindowText) == red, i == field("black")) << i;
    EXPECT_EQ(form->RecordResultLabel().palette().color(QPalette::WindowText), red);
    EXPECT_NE(form->RecordTypeLabel().palette().color(QPalette::WindowText), red);
    // The marked names come back in this order: black, then recordresult.
    EXPECT_EQ(form->Changes().MarkedFields(), (QStringList{"black", "recordresult"}));

    // A double click on 黑方: takes its mark back.
    QTest::mouseDClick(&form->FieldLabel(field("black")), Qt::LeftButton);
    EXPECT_NE(form->FieldLabel(field("black")).palette().color(QPalette::WindowText), red);
    EXPECT_EQ(form->Changes().MarkedFields(), QStringList{"recordresult"});
    // IsMarked takes a field name and agrees with MarkedFields.
    EXPECT_TRUE(form->IsMarked(u"recordresult"));
    EXPECT_FALSE(form->IsMarked(u"black"));

    // OK in modify mode makes no title.
    form->Field(field("name")).clear();
    // accept is called directly. In modify mode an empty title stays empty in Edited() rather than
    // being generated.
    form->accept();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Changes().Edited().name, QString());
}

TEST_F(FilePropertyFormTest, ReadOnlyShowsEverythingAndOnlyCancels)
{
    Make();
    // Read-only is set before the header is loaded.
    form->SetReadOnly(true);
    TXQDataHeader h = Header();
    h.recordresult = 2;
    form->SetHeader(h);
    EXPECT_EQ(form->Field(field("red")).text(), h.red);
    EXPECT_TRUE(form->RecordResultButton(2).isChecked());
    // The OK button, board, move number, FEN import, copy-previous and record type buttons are
    // disabled. The text fields are read-only instead.
    EXPECT_FALSE(form->OkButton().isEnabled());
    for (QWidget* off : {static_cast<QWidget*>(&form->SetupBoard()), static_cast<QWidget*>(&form->BoutField()),
                         static_cast<QWidget*>(&form->FenImportButton()),
                         static_cast<QWidget*>(&form->CopyPreviousButton()),
                         static_cast<QWidget*>(&form->RecordTypeButton(2))})
        EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(form->Field(field("red")).isReadOnly());

    form->Field(field("red")).setFocus();
    // Expanding shortcuts and a direct accept both do nothing in read-only mode; only reject
    // closes the dialog.
    form->ExpandShortcuts(field("red"));
    form->accept();
    EXPECT_NE(form->result(), QDialog::Accepted);
    form->reject();
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(FilePropertyFormTest, AutomaticTitleWhenOkIsPressed)
{
    struct Case {
        const char* title;
        int result;
        TPieceColor first;
        const char* expected;
    };
    // With an empty title and a result other than 0, the title is built from the red player, a
    // result word and the black player. The word changes with the side that moves first, as the
    // first two cases show. Result 0 gives a fixed default, and a title of the user's own is kept.
    const Case cases[] = {
        {"", 1, pcRed, "张三先胜李四"},
        {"", 1, pcBlack, "张三胜李四"},
        {"", 0, pcRed, "无标题"},
        {"自己的标题", 1, pcRed, "自己的标题"},
    };
    for (const Case& c : cases) {
        Make();
        TXQDataHeader h = Header();
        h.name = QString::fromUtf8(c.title);
        h.red = QStringLiteral("张三");
        h.black = QStringLiteral("李四");
        h.recordresult = c.result;
        form->SetHeader(h);
        // The first side is picked by clicking after SetHeader, so back.color shows that the click
        // is what sets it.
        ClickRadio(form->SideButton(c.first));
        QTest::mouseClick(&form->OkButton(), Qt::LeftButton);
        TXQDataHeader back = h;
        form->GetHeader(back);
        EXPECT_EQ(back.name, QString::fromUtf8(c.expected)) << c.title << c.result;
        EXPECT_EQ(back.color, c.first);
    }

    // OK refused by the owner (the user keeps the moves a new start would
    // drop): the dialog stays open with the title still empty, so that it
    // follows the result chosen afterwards.
    Make();
    TXQDataHeader h = Header();
    h.name.clear();
    h.red = QStringLiteral("张三");
    h.black = QStringLiteral("李四");
    h.recordresult = 1;
    form->SetHeader(h);
    QStringList offered;
    // The callback gets the edited header and returns whether to accept: false the first time,
    // true the second. offered records each title it was given.
    form->SetOnAccept([&](const TXQDataHeader& edited) {
        offered << edited.name;
        return offered.size() > 1;
    });
    // The first OK offered a generated title, but since it was refused, the field stays empty.
    QTest::mouseClick(&form->OkButton(), Qt::LeftButton);
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Field(field("name")).text(), QString());
    // Changing the result makes the second offered title differ from the first. This shows the
    // title is built anew on each OK.
    ClickRadio(form->RecordResultButton(2));
    QTest::mouseClick(&form->OkButton(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("张三先胜李四"), QStringLiteral("张三先负李四")}));
    TXQDataHeader back = h;
    form->GetHeader(back);
    EXPECT_EQ(back.name, QStringLiteral("张三先负李四"));
    // Once accepted, the generated title is in both the header and the field.
    EXPECT_EQ(form->Field(field("name")).text(), QStringLiteral("张三先负李四"));
}

TEST_F(FilePropertyFormTest, FenImportAndExport)
{
    Make();
    form->SetHeader(Header());
    QClipboard& clipboard = *QGuiApplication::clipboard();

    // Import reads the board, move number 12 and side, and plays ok.wav. The counter 7 is not
    // kept, since the export below writes 0.
    clipboard.setText(QStringLiteral("3k5/9/9/9/9/9/9/9/9/5K3 b - - 7 12"));
    QTest::mouseClick(&form->FenImportButton(), Qt::LeftButton);
    EXPECT_EQ(form->SetupBoard().Position(), BoardOfRanks("3k5/9/9/9/9/9/9/9/9/5K3"));
    EXPECT_EQ(form->BoutField().value(), 12);
    EXPECT_TRUE(form->SideButton(pcBlack).isChecked());
    EXPECT_EQ(dialogs.sounds, QStringList{Sound("ok.wav")});

    // The export writes no capture count.
    clipboard.clear();
    // The clipboard is cleared first, so the text checked is the export's own.
    QTest::mouseClick(&form->FenExportButton(), Qt::LeftButton);
    EXPECT_EQ(clipboard.text(), QStringLiteral("3k5/9/9/9/9/9/9/9/9/5K3 b - - 0 12"));

    // Text that is no FEN, or does not read, is passed over silently.
    for (const char* text : {"炮二平五", "RRRRRRRRRR/9/9/9/9/9/9/9/9/9 w"}) {
        clipboard.setText(QString::fromUtf8(text));
        QTest::mouseClick(&form->FenImportButton(), Qt::LeftButton);
        EXPECT_EQ(form->SetupBoard().Position(), BoardOfRanks("3k5/9/9/9/9/9/9/9/9/5K3")) << text;
    }
    // The two sounds are from the import and the export; the refused texts add none, and no
    // message appears.
    EXPECT_EQ(dialogs.sounds.size(), 2u);
    EXPECT_TRUE(dialogs.messages.empty());

    // A position no game can start from is refused with its reason.
    struct Illegal {
        const char* fen;
        const char* message;
    };
    // Each illegal position gives its own reason, with the editor's caption, and leaves the board
    // as it was. messages is cleared per case so each must give exactly one.
    const Illegal illegal[] = {
        {"3k5/9/9/9/9/9/9/9/9/3KK4 w", "局面不合规则：红帅多于1个。"},
        {"3k5/9/9/9/9/9/9/4P4/9/5K3 w", "局面不合规则：红兵不能摆在E2。"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", "局面不合规则：帅和将在同一直线上照面。"},
    };
    for (const Illegal& c : illegal) {
        dialogs.messages.clear();
        clipboard.setText(QString::fromLatin1(c.fen));
        QTest::mouseClick(&form->FenImportButton(), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.fen;
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("棋谱属性"));
        EXPECT_EQ(form->SetupBoard().Position(), BoardOfRanks("3k5/9/9/9/9/9/9/9/9/5K3"));
    }
}

TEST_F(FilePropertyFormTest, AStartPositionSetUpByHandMustBeLegal)
{
    Make();
    TXQDataHeader h = Header();
    form->SetHeader(h);
    form->show();
    int asked = 0;
    // asked counts calls to the owner's callback. The legality check comes first, so an illegal
    // board never reaches it.
    form->SetOnAccept([&](const TXQDataHeader&) {
        ++asked;
        return true;
    });

    // Cleared, then both kings taken from the reserve onto the middle file:
    // they face each other.
    TBoardLayout& board = form->SetupBoard();
    // A right double click clears the board.
    DoubleClick(board, SquareCentre(4, 4), Qt::RightButton);
    ASSERT_EQ(board.PieceCount(), 0);
    auto click = [&](QPoint at) { QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, at); };
    // Each move takes two clicks: one on a reserve slot to pick a piece, then one on a square to
    // place it. The assertion below shows slot 5 gave the red king at the bottom (y 9) and slot 21
    // the black king at the top (y 0).
    click(board.Geometry().PlaceRect(ReservePlaceOfSlot(5)).center());
    click(SquareCentre(4, 9));
    click(board.Geometry().PlaceRect(ReservePlaceOfSlot(21)).center());
    click(SquareCentre(4, 0));
    ASSERT_EQ(board.Position(), BoardOfRanks("4k4/9/9/9/9/9/9/9/9/4K4"));
    // Kings facing each other on the middle file: OK shows one message, does not ask the owner,
    // and the dialog stays open.
    QTest::mouseClick(&form->OkButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("局面不合规则：帅和将在同一直线上照面。"));
    EXPECT_EQ(asked, 0);
    EXPECT_NE(form->result(), QDialog::Accepted);

    // Moved aside, the kings are fine.
    click(SquareCentre(4, 9));
    click(SquareCentre(3, 9));
    QTest::mouseClick(&form->OkButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    TXQDataHeader back = h;
    form->GetHeader(back);
    // The board that comes back is the one set up by hand.
    EXPECT_EQ(back.board, BoardOfRanks("4k4/9/9/9/9/9/9/9/9/3K5"));
}

TEST_F(FilePropertyFormTest, AnUntouchedStartBoardComesBackAsItWas)
{
    // Three red rooks: more than the setup board can show.
    Make();
    TXQDataHeader h = Header();
    // One black king, three red rooks and a red king: five pieces. The setup board shows only
    // four.
    h.board = BoardOfRanks("3k5/9/9/9/9/9/9/R8/R8/R3K4");
    form->SetHeader(h);
    EXPECT_EQ(form->SetupBoard().PieceCount(), 4);
    bool accepted = false;
    form->SetOnAccept([&](const TXQDataHeader& edited) {
        // Since the board was never touched, the callback must receive the original five-piece
        // board, with no legality message.
        accepted = edited.board == h.board;
        return true;
    });
    QTest::mouseClick(&form->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FilePropertyFormTest, PreviousRecordsHeader)
{
    Make();
    TXQDataHeader own = Header();
    own.datecreated = QStringLiteral("2024-06-01 8:00:00");
    // own has a creation date and a nonzero ecco and previous has zero, so a copy of either would
    // show.
    own.ecco = 0x00323342;
    TXQDataHeader previous = Header();
    previous.guid = QStringLiteral("{0F000000-0000-0000-0000-000000000002}");
    previous.contest = QStringLiteral("全国个人赛");
    previous.datecreated = QStringLiteral("1999-01-01 1:00:00");
    previous.ecco = 0;
    form->SetHeader(own);
    form->SetPreviousHeader(previous);
    // Copying the previous header brings over fields such as contest, but keeps this record's
    // guid, creation date and ecco.
    QTest::mouseClick(&form->CopyPreviousButton(), Qt::LeftButton);
    EXPECT_EQ(form->Field(field("contest")).text(), QStringLiteral("全国个人赛"));
    TXQDataHeader back = own;
    form->GetHeader(back);
    EXPECT_EQ(back.contest, QStringLiteral("全国个人赛"));
    EXPECT_EQ(back.guid, own.guid);
    EXPECT_EQ(back.datecreated, own.datecreated);
    EXPECT_EQ(back.ecco, own.ecco);
}

TEST_F(FilePropertyFormTest, TheScriptFieldTakesOnlyABareFileName)
{
    // Typed into 脚本文件: and OK pressed, in record mode and in modify mode.
    struct Case {
        const char* typed;
        bool modify;
        bool accepted;
    };
    // A bare name and an empty field are accepted. Parent links, absolute paths, backslashes,
    // drive prefixes, ".." alone and subfolders are refused, in record mode and in modify mode
    // alike.
    const Case cases[] = {
        {"lesson.dvs", false, true},    {"", false, true},          {"../Plugins/x.dvs", false, false},
        {"/tmp/x.dvs", false, false}, {"sub\\x.dvs", false, false}, {"C:x.dvs", false, false},
        {"..", false, false},         {"lesson.dvs", true, true},    {"res/x.dvs", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Make();
        form->SetModifyMode(c.modify);
        form->SetHeader(Header());
        form->show();
        // Cleared per case, so each refusal must show exactly one message.
        dialogs.messages.clear();
        THeaderTextEdit& script = form->Field(field("script"));
        script.clear();
        QTest::keyClicks(&script, QString::fromUtf8(c.typed));
        // accept is called directly, without the button.
        form->accept();
        EXPECT_EQ(form->result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(dialogs.messages.empty());
            TXQDataHeader back = Header();
            form->GetHeader(back);
            EXPECT_EQ(back.script, QString::fromUtf8(c.typed));
            // An accepted case has no refusal to check.
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("脚本文件只能是一个文件名 (棋谱所在文件夹中的文件或棋库的资源), 不能带路径."));
        EXPECT_TRUE(form->isVisible()); // it stays open for the user to mend the name
    }
}
