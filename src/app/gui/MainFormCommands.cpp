// Command enabling (the idle update), the settings taken into the views and
// the small dialogs of the window.

#include "DVAMainForm.h"
#include "DeduceBoardForm.h"
#include "MainFormScripting.h"
#include "RecordPage.h"
#include "FenGeneratorForm.h"
#include "SettingsDialog.h"

#include "app/ProgramVersion.h"
#include "app/engine/EngineMenu.h"
#include "catalog/gui/LibraryPage.h"
#include "presentation/BoardBox.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>

namespace dv {

namespace {

// Takes a copy of the widget's current font and changes only its point size, so the family and
// style the widget already has are kept.
void setPointSize(QWidget& widget, int size)
{
    QFont font = widget.font();
    font.setPointSize(size);
    widget.setFont(font);
}

// Keys that belong to a command only while the move list has the focus;
// elsewhere they are left to the edit fields. A command shows a key only
// while the key works.
void attachKey(QAction& action, bool attached, Qt::Key key)
{
    // An empty QKeySequence removes the shortcut. Comparing first means setShortcut is called only
    // when the key actually changes, since this runs on every command update.
    const QKeySequence sequence = attached ? QKeySequence(key) : QKeySequence();
    if (action.shortcut() != sequence)
        action.setShortcut(sequence);
}

} // namespace

// Recomputes the enabled and checked state of every main-window command from the record, the open
// file, the session and the engine. It is also called from the menus' aboutToShow and from engine
// lock changes. It does nothing until m_runOnceDone is set. It ends with the clipboard commands,
// the focus keys and the title.
void TDVAMainForm::UpdateCommands()
{
    if (!m_runOnceDone)
        return;
    TMainFormActions& a = m_actions;
    const TMoveManage& r = m_record;
    const bool editable = r.IsEditable();

    UpdateScriptMenus();
    a.fileSave->setEnabled(r.modified());
    // FindFormat(false) may return null. Saving with status is enabled for a library, or for a
    // file format whose CanSaveStatus is true.
    const TXQFile* format = m_files.FindFormat(false);
    a.fileSaveIncludeStatus->setEnabled(m_files.IsLibrary() || (format && format->CanSaveStatus()));
    a.fileDelete->setEnabled(m_session.CanDeleteCurrentRecord());
    a.fileOpenPrev->setEnabled(m_files.CanOpenPrevious());
    a.fileOpenNext->setEnabled(m_files.CanOpenNext());
    // While search results are being browsed, UpdateSearchBrowsing owns the previous/next state.
    // In a library, the status tips get the 1-based position over the count: record index 4 of 10
    // shows "5/10".
    if (BrowsingSearchResults()) {
        UpdateSearchBrowsing();
    } else if (m_files.IsLibrary()) {
        const QString position = Text(u"|棋谱位置:", u"|棋譜位置:") +
                                 QStringLiteral("%1/%2").arg(m_files.RecordIndex() + 1).arg(m_files.RecordCount());
        // remove('&') strips the mnemonic marker from the action's text before the position is
        // appended.
        a.fileOpenPrev->setStatusTip(a.fileOpenPrev->text().remove(u'&') + position);
        a.fileOpenNext->setStatusTip(a.fileOpenNext->text().remove(u'&') + position);
    }

    a.editUndo->setEnabled(r.CanUndo());
    a.editRedo->setEnabled(r.CanRedo());
    a.editDelete->setEnabled(r.CanDelete());
    a.deleteButton->setEnabled(r.CanDelete());
    a.editMirror->setEnabled(editable);
    a.editSwapColors->setEnabled(editable);
    for (QAction* item : a.importItems)
        item->setEnabled(editable);

    // A variation here means the current move is not the first and its branch point has more than
    // one branch. Moving up needs an index above 0 and moving down one below count-1: with 3
    // branches, index 0 can only move down and index 2 only up.
    const bool inVariation = !r.IsFirst() && r.BranchCount() > 1;
    a.branchDelete->setEnabled(editable && !r.IsFirst());
    a.branchMoveUp->setEnabled(editable && inVariation && r.BranchIndex() > 0);
    a.branchMoveDown->setEnabled(editable && inVariation && r.BranchIndex() < r.BranchCount() - 1);

    // While an engine thinks the page only shows the record.
    const bool browsable = !m_enginePlay.Thinking();
    m_recordPage->MoveList().setEnabled(browsable);
    m_recordPage->VariationList().setEnabled(browsable);
    a.navFirst->setEnabled(browsable && !r.IsFirst());
    a.navPrev->setEnabled(browsable && !r.IsFirst());
    a.navNext->setEnabled(browsable && !r.IsLast());
    a.navLast->setEnabled(browsable && !r.IsLast());
    a.navBranchPrev->setEnabled(browsable && r.HasBranchAbove());
    a.navBranchNext->setEnabled(browsable && r.HasBranchBelow());
    a.navBranchSelectUp->setEnabled(browsable && inVariation && r.BranchIndex() > 0);
    a.navBranchSelectDown->setEnabled(browsable && inVariation && r.BranchIndex() < r.BranchCount() - 1);
    m_engineMenu->UpdateStates();

    // These checked states are read back from the board, the pages and the widgets, so changes
    // made elsewhere, such as a script turning the board, show up in the menus.
    a.viewTopBottom->setChecked(Board().TopBottomInversion());
    a.viewLeftRight->setChecked(Board().LeftRightInversion());
    a.viewSheetRecord->setChecked(m_pages->currentWidget() == m_recordPage);
    a.viewSheetLibrary->setChecked(m_pages->currentWidget() == m_libraryPage);
    UpdateSearchCommands();
    a.viewToolbar->setChecked(!m_toolBar->isHidden());
    a.viewStatusbar->setChecked(!statusBar()->isHidden());
    a.toolsCreateFen->setChecked(m_fenGenerator->isVisible());
    UpdateToolCommands();

    UpdateClipboardCommands();
    UpdateFocusShortcuts();
    RefreshTitle();
}

// The move list's focus decides whether Delete, Left, Right, PageUp and PageDown act as shortcuts
// for editing and navigation. When the list loses focus, the edit fields get those keys back.
void TDVAMainForm::UpdateFocusShortcuts()
{
    const bool list = m_recordPage->MoveList().hasFocus();
    attachKey(*m_actions.editDelete, list, Qt::Key_Delete);
    attachKey(*m_actions.navPrev, list, Qt::Key_Left);
    attachKey(*m_actions.navNext, list, Qt::Key_Right);
    attachKey(*m_actions.navBranchSelectUp, list, Qt::Key_PageUp);
    attachKey(*m_actions.navBranchSelectDown, list, Qt::Key_PageDown);
}

// Pushes the stored settings into the main board, the skins, the deduce form, the font sizes of
// the three text views, the session and the page. It then redraws the labels, info, comment and
// title with the new values.
void TDVAMainForm::ApplySettings()
{
    TBoardBox& board = Board();
    board.SetIsAnimated(m_settings.Read(rkAnimateOn));
    board.SetIsSound(m_settings.Read(rkSoundOn));
    board.SetAnimateTime(m_settings.Read(rkAnimateTime));
    ApplySkin();
    m_fenGenerator->ApplySkin();
    m_deduceBoard->ApplySettings();

    setPointSize(m_recordPage->CommentView(), m_settings.Read(rkCommentFontSize));
    setPointSize(m_recordPage->InfoView(), m_settings.Read(rkInfoFontSize));
    setPointSize(m_recordPage->CommentEditor(), m_settings.Read(rkEditFontSize));
    m_session.ApplySettings();
    ApplyPageSettings();

    RefreshLabels();
    RefreshInfo();
    RefreshComment();
    RefreshTitle();
}

void TDVAMainForm::ShowSettings()
{
    // The dialog gets callbacks instead of the window. Folder choice goes through m_dialogs, and
    // registering file types plays the OK sound. The views take the settings only when the dialog
    // is accepted.
    TSettingsDialog dialog(m_settings, m_folders, m_language, this);
    dialog.SetFolderChooser([this](const QString& caption, const QString& start) {
        return m_dialogs->FolderName(caption, start);
    });
    dialog.SetOnRegisterFileTypes([this] {
        RegisterFileTypes();
        PlayProgramSound(ProgramFile::OkSound);
    });
    if (dialog.exec() == QDialog::Accepted)
        ApplySettings();
}

void TDVAMainForm::ShowThanks()
{
    Message(Text(u"感谢", u"感謝"),
            Text(u"Dorvanta 使用了 Qt、OpenCC、zlib、Lua 与 GoogleTest，感谢这些项目的作者。",
                 u"Dorvanta 使用了 Qt、OpenCC、zlib、Lua 與 GoogleTest，感謝這些項目的作者。"),
            TMainFormDialogs::TIcon::Information);
}

// The about box goes through the program script dva.ShowAbout(), run under the name "About".
// ShowAboutBox is the built-in box with the version text.
void TDVAMainForm::ShowAbout()
{
    m_scripting->RunProgramScript(QStringLiteral("dva.ShowAbout()"), QStringLiteral("About"));
}

void TDVAMainForm::ShowAboutBox()
{
    Message(Text(u"关于", u"關於", u"About"),
            QStringLiteral("Dorvanta ") + QLatin1String(ProgramLongVersionText) + u'\n' +
                Text(u"象棋棋谱管理与打谱软件", u"象棋棋譜管理與打譜軟體"),
            TMainFormDialogs::TIcon::Information);
}

} // namespace dv
