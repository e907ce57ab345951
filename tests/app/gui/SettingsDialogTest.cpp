/*
 * Tests the settings dialog against a real settings store in the fixture's folder. Fields are
 * filled from TRegData and written back on accept or Store. A number that is not whole is ignored,
 * and one above the range is stored as the bound. Skin names are split into two combo lists by
 * kind, and a library folder is accepted only if it can be created. Dialogs are built through
 * Open, so one dialog reaches the next only through the store. The last test shows the main window
 * picking up written settings through ApplySettings.
 */
#include "MainWindowFixture.h"

#include "app/gui/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace dv;
using namespace dv::test;

namespace {

class SettingsDialogTest : public MainWindowFixture {
protected:
    // A new dialog is built on each call, always in the simplified language. The second Open at
    // the end of the first test therefore sees only what the first dialog stored.
    std::unique_ptr<TSettingsDialog> Open()
    {
        return std::make_unique<TSettingsDialog>(*settings, folders, lgSimplified);
    }
    // Finds a child of type W by its object name and reports that name in the failure when none is
    // found.
    template <class W>
    W& Field(TSettingsDialog& dialog, const char* name)
    {
        W* field = dialog.findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(field) << name;
        return *field;
    }
    // Collects each entry's item data, the skin key, rather than its shown text. The test compares
    // both: key Default is shown as a different text.
    static QStringList Skins(const QComboBox& combo)
    {
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemData(i).toString();
        return names;
    }

    // The user folder comes from the fixture, and the data folder holds the skins the combo boxes
    // list.
    TProgramFolders folders{Folder(), QStringLiteral(DV_DATA_DIR)};
};

} // namespace

TEST_F(SettingsDialogTest, AcceptingStoresTheFieldsAndKeepsWhatIsNoNumber)
{
    settings->Write(rkCommentFontSize, 14);
    auto dialog = Open();
    EXPECT_EQ(Field<QLineEdit>(*dialog, "CommentFontSize").text(), QStringLiteral("14"));
    EXPECT_EQ(dialog->Pages().count(), 5);

    Field<QLineEdit>(*dialog, "UserName").setText(QStringLiteral("许银川"));
    // The setting keeps 14 because 1.5 is not a whole number. 99 is stored as 72, so 72 is the
    // upper bound the dialog stores for this field.
    Field<QLineEdit>(*dialog, "CommentFontSize").setText(QStringLiteral("1.5")); // not a whole number
    Field<QLineEdit>(*dialog, "EditFontSize").setText(QStringLiteral("99"));   // above the range
    Field<QCheckBox>(*dialog, "SoundOn").setChecked(false);
    Field<QComboBox>(*dialog, "TitleStyle").setCurrentIndex(3);
    dialog->Pages().setCurrentIndex(2);
    dialog->accept();

    // A new TRegData reads the same folder, so the values must have been written out and not only
    // held by the fixture's settings object.
    TRegData reread(Folder());
    EXPECT_EQ(reread.Read(rkUserName), QStringLiteral("许银川"));
    EXPECT_EQ(reread.Read(rkCommentFontSize), 14);
    EXPECT_EQ(reread.Read(rkEditFontSize), 72);
    EXPECT_FALSE(reread.Read(rkSoundOn));
    EXPECT_EQ(reread.Read(rkTitleStyle), 3);
    // The dialog opens again on the page last shown.
    EXPECT_EQ(Open()->Pages().currentIndex(), 2);
}

TEST_F(SettingsDialogTest, SkinListsAreSortedByKind)
{
    auto dialog = Open();
    const QStringList boards = Skins(Field<QComboBox>(*dialog, "BoardSkin"));
    EXPECT_TRUE(boards.contains(QStringLiteral("Default")));
    EXPECT_TRUE(boards.contains(QStringLiteral("DefaultPreview")));
    EXPECT_FALSE(boards.contains(QStringLiteral("DefaultProperty")));
    EXPECT_EQ(Skins(Field<QComboBox>(*dialog, "BoardSkinSearch")), QStringList{QStringLiteral("DefaultProperty")});
    EXPECT_EQ(Field<QComboBox>(*dialog, "BoardSkin").currentData().toString(), QStringLiteral("Default"));
    EXPECT_EQ(Field<QComboBox>(*dialog, "BoardSkin").currentText(), QStringLiteral("默认棋盘"));
}

TEST_F(SettingsDialogTest, ALibraryFolderThatCannotBeMadeKeepsThePreviousOne)
{
    auto dialog = Open();
    // A plain file named "file" makes "file/libs/" impossible to create as a folder. Store then
    // keeps the earlier value "DVL\\".
    QFile blocker(Folder() + QStringLiteral("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    Field<QLineEdit>(*dialog, "LibraryPath").setText(Folder() + QStringLiteral("file/libs/"));
    dialog->Store();
    EXPECT_EQ(settings->Read(rkLibraryPath), QStringLiteral("DVL\\"));

    // A folder that does not exist yet, with a space in its name, is created by Store and then
    // saved.
    Field<QLineEdit>(*dialog, "LibraryPath").setText(Folder() + QStringLiteral("new libs/"));
    dialog->Store();
    EXPECT_EQ(settings->Read(rkLibraryPath), Folder() + QStringLiteral("new libs/"));
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("new libs")).isDir());
}

TEST_F(SettingsDialogTest, TheWindowTakesTheNewSettings)
{
    // The record sits in "sub/" under the folder that becomes the library path. Title style 3 then
    // shows the path relative to that folder. In the red label, the brace groups are filled from
    // the record's header, and the parenthesized team group adds nothing for this record.
    const QString file = CopyIn(SampleRecord(), QStringLiteral("sub/game.dvr"));
    Start(file);
    settings->Write(rkLibraryPath, Folder());
    settings->Write(rkTitleStyle, 3);
    settings->Write(rkLabelRedName, QStringLiteral("{REDNAME}{(REDTEAM)} 执红"));
    settings->Write(rkAnimateOn, false);
    form->ApplySettings();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("sub/game.dvr - Dorvanta"));
    EXPECT_EQ(form->RecordPage().BoardPanel().RedLabel().text(), QStringLiteral("ZHAO GuoRong 执红"));
    EXPECT_FALSE(Board().IsAnimated());
}
