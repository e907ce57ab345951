// The window's side of opening, saving and replacing the record: the file
// dialogs, dropped files, the history menus and the bookmarks dialog, over
// the record session that does the work.

#include "BookmarksDialog.h"
#include "DVAMainForm.h"
#include "RecordPage.h"

#include "app/DesktopIntegration.h"
#include "app/shell/DialogFilter.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>

namespace dv {

// Session signals drive the window's refreshes: a plain change refreshes at level 1, while loads,
// starts and imports refresh at level 2. A file-state change rebuilds the history menus and the
// title, then asks for an idle update so the command states follow.
void TDVAMainForm::ConnectSession()
{
    connect(&m_session, &TRecordSession::recordChanged, this, [this] { RefreshAfterChange(1); });
    connect(&m_session, &TRecordSession::recordLoaded, this, &TDVAMainForm::RecordLoaded);
    connect(&m_session, &TRecordSession::recordStarted, this, &TDVAMainForm::RecordStarted);
    connect(&m_session, &TRecordSession::recordImported, this, [this] { RefreshAfterChange(2); });
    connect(&m_session, &TRecordSession::fileStateChanged, this, [this] {
        RefreshHistoryMenus();
        RefreshTitle();
        RequestIdleUpdate();
    });
}

// A loaded record brings the record page to the front, shows the comment view and gives the move
// list focus. With focus there, UpdateFocusShortcuts attaches the list's keys.
void TDVAMainForm::RecordLoaded()
{
    m_pages->setCurrentWidget(m_recordPage);
    RefreshAfterChange(2);
    m_recordPage->ShowCommentView();
    m_recordPage->MoveList().setFocus();
}

// A new record opens the comment editor instead. The move list takes focus only if the record page
// is already in front, so a library page that is showing stays in front.
void TDVAMainForm::RecordStarted()
{
    m_recordPage->ShowCommentEditor();
    RefreshAfterChange(2);
    if (m_pages->currentWidget() == m_recordPage)
        m_recordPage->MoveList().setFocus();
}

void TDVAMainForm::FileOpen()
{
    // The dialog starts at the current file, or at the session's folder when the record has no
    // file name. Cancelling returns an empty name and stops here.
    const QString start = m_files.FileName().isEmpty() ? m_session.DialogFolder() : m_files.FileName();
    const QString name =
        m_dialogs->OpenFileName(Text(u"打开棋谱", u"開啟棋譜"), start, DialogFilters(m_files.GetOpenFilter()));
    if (name.isEmpty())
        return;
    if (m_session.CanOpenFile(name))
        m_session.OpenFile(name, Text(u"打开棋谱", u"開啟棋譜"));
    else
        Message(Text(u"打开", u"開啟", u"Open"), Text(u"系统不支持当前选择的文件格式。", u"系統不支援當前選擇的檔案格式。"),
                TMainFormDialogs::TIcon::Warning);
}

// Only the path goes to the new instance, which opens the file itself; this window's record is
// left untouched.
void TDVAMainForm::FileOpenInNewWindow()
{
    const QString name = m_dialogs->OpenFileName(Text(u"打开棋谱", u"開啟棋譜"), m_session.DialogFolder(),
                                                  DialogFilters(m_files.GetOpenFilter()));
    if (name.isEmpty())
        return;
    if (m_session.CanOpenFile(name))
        StartNewInstance({name});
    else
        Message(Text(u"打开", u"開啟", u"Open"), Text(u"系统不支持当前选择的文件格式。", u"系統不支援當前選擇的檔案格式。"),
                TMainFormDialogs::TIcon::Warning);
}

void TDVAMainForm::StartNewInstance(const QStringList& arguments)
{
    // The arguments go to the program as they are, never through a shell.
    QProcess::startDetached(m_programPath, arguments);
}

// Only the first dropped file is opened. An unsupported file just beeps, without a message.
void TDVAMainForm::OpenDroppedFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const QString& first = files.front();
    if (m_session.CanOpenFile(first))
        m_session.OpenFile(first, Text(u"打开棋谱", u"開啟棋譜"));
    else
        m_dialogs->Beep();
}

// The two history menus each own MaxEntries actions, stored back to back in historyItems, so slot
// i of menu m is m*MaxEntries+i. Both menus show the same items; with 3 items, slots 0–2 and
// MaxEntries to MaxEntries+2 are visible. Each action's data carries the entry to open.
void TDVAMainForm::RefreshHistoryMenus()
{
    const QList<THistoryMenuItem> items = HistoryMenuItems(m_session.History().Entries(), m_files.FileName(),
                                                           m_record.header.guid, m_files.IsLibrary(), m_language);
    for (int menu = 0; menu < 2; ++menu) {
        for (int i = 0; i < TFileHistory::MaxEntries; ++i) {
            QAction* action = m_actions.historyItems[menu * TFileHistory::MaxEntries + i];
            const bool used = i < items.size();
            action->setVisible(used);
            if (!used)
                continue;
            action->setText(items[i].caption);
            action->setStatusTip(items[i].hint);
            action->setToolTip(items[i].hint);
            action->setData(items[i].entry);
        }
    }
    m_actions.historyClear->setEnabled(!items.isEmpty());
}

// The bookmarks are written back whatever the dialog's outcome, so edits made in it are kept. The
// chosen bookmark is opened only after the write.
void TDVAMainForm::ShowBookmarks()
{
    TBookmarksDialog dialog(m_settings.ReadBookmarks(), m_session.CurrentBookmark(), m_language, this);
    dialog.exec();
    m_settings.WriteBookmarks(dialog.Bookmarks().Items());
    if (dialog.Chosen())
        m_session.OpenBookmark(*dialog.Chosen());
}

// If SystemFileTypeRegistrar returns null, nothing is registered.
void TDVAMainForm::RegisterFileTypes()
{
    // Failures are not reported: the association is a convenience.
    QString error;
    if (const auto registrar = SystemFileTypeRegistrar())
        registrar->RegisterFileTypes(m_programPath, error);
}

} // namespace dv
