#pragma once

#include "support/ScriptedDialogs.h"
#include "support/ScriptedLibraryDialogs.h"
#include "presentation/TestApplication.h"

#include "app/InstallCoreServices.h"
#include "app/gui/DVAMainForm.h"
#include "app/gui/RecordPage.h"
#include "presentation/BoardBox.h"
#include "presentation/BoardGeometry.h"
#include "presentation/BoardPanel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dv::test {

inline QString SampleRecord()
{
    return QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr");
}

// A main window over a main folder of its own (settings, libraries, files
// the test writes); skins, sounds and templates come from the source tree's
// data folder, as from an installation.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(m_folder.isValid());
        settings = std::make_unique<TRegData>(Folder());
        // Not a first start: the library folder is set.
        settings->Write(rkLibraryPath, QStringLiteral("DVL\\"));
        // The pinyin table the build generates, where the program reads it.
        CopyIn(QStringLiteral(DV_PINYIN_TABLE), QStringLiteral("Datas/pinyinfirst.txt"));
    }

    void TearDown() override
    {
        if (form)
            form->Record().SetModified(false); // closing asks nothing
        form.reset();
    }

    QString Folder() const { return m_folder.path() + u'/'; }

    // Copies a file into the test's folder under a name of the test's choice.
    QString CopyIn(const QString& from, const QString& name) const
    {
        const QString target = Folder() + name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(from, target)) << target.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    void Start(const QString& commandLine = {}, TLanguage language = lgSimplified)
    {
        settings->Write(rkLanguage, int(language));
        settings = std::make_unique<TRegData>(Folder()); // the language is read once per run
        installCoreServices(*settings);
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        TMainFormSetup setup;
        setup.settings = settings.get();
        setup.folders = TProgramFolders(Folder(), QStringLiteral(DV_DATA_DIR));
        setup.commandLine = commandLine;
        setup.programPath = QStringLiteral("/nonexistent/dorvanta");
        setup.dialogs = std::move(scripted);
        setup.pageViews = pageViews;
        auto scriptedLibrary = std::make_unique<TScriptedLibraryDialogs>();
        libraryDialogs = scriptedLibrary.get();
        setup.libraryDialogs = std::move(scriptedLibrary);
        form = std::make_unique<TDVAMainForm>(std::move(setup));
        ASSERT_FALSE(form->StartupFailed());
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->RunOnceDone(); }, 10000)) << ShownMessages().toStdString();
        QCoreApplication::processEvents();
    }

    QString ShownMessages() const
    {
        QStringList shown;
        for (const auto& message : dialogs->messages)
            shown << message.caption + QStringLiteral(": ") + message.text;
        return shown.join(u'\n');
    }

    // The record pages as web views (the program's choice); the window tests
    // keep the plain panes.
    bool pageViews = false;

    TMoveManage& Record() { return form->Record(); }
    TBoardBox& Board() { return form->Board(); }
    QListWidget& MoveList() { return form->RecordPage().MoveList(); }
    QListWidget& VariationList() { return form->RecordPage().VariationList(); }

    static QStringList Rows(const QListWidget& list)
    {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.item(i)->text();
        return rows;
    }

    // Runs a command as its menu item does, with the commands enabled for
    // the present state first.
    void Trigger(QAction* action)
    {
        ASSERT_TRUE(action);
        form->UpdateCommands();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }
    QAction* Action(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
    // An item of a menu as the user finds it: shown and enabled when the
    // menu opens; `trigger` runs it (by default at once).
    void Choose(QMenu* menu, const char* name, const std::function<void(QAction*)>& trigger = {})
    {
        ASSERT_TRUE(menu);
        emit menu->aboutToShow();
        QAction* action = Action(name);
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isVisible()) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        if (trigger)
            trigger(action);
        else
            action->trigger();
        QCoreApplication::processEvents();
    }
    // A path below the main folder's library folder.
    QString Library(const QString& relative) const { return Folder() + QStringLiteral("DVL/") + relative; }

    // Clicks on the board where it shows square (x, y) now, turned or not.
    void ClickSquare(int x, int y) { ClickSquareOn(Board(), x, y); }
    // The same on another board of the window (the analysis board).
    static void ClickSquareOn(TBoardBox& board, int x, int y)
    {
        const TDisplayCell cell = DisplayCell(x, y, board.TopBottomInversion(), board.LeftRightInversion());
        const TBoardShowSet& set = board.ShowSet();
        const QPoint centre(cell.column * set.PieceWidth + set.PieceLeft + set.PieceWidth / 2,
                            cell.row * set.PieceHeight + set.PieceTop + set.PieceHeight / 2);
        QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, centre);
        QCoreApplication::processEvents();
    }
    void MoveByMouse(int fx, int fy, int tx, int ty)
    {
        ClickSquare(fx, fy);
        ClickSquare(tx, ty);
    }

    std::unique_ptr<TRegData> settings;
    std::unique_ptr<TDVAMainForm> form;
    TScriptedDialogs* dialogs = nullptr;
    TScriptedLibraryDialogs* libraryDialogs = nullptr;

private:
    QTemporaryDir m_folder;
};

} // namespace dv::test
