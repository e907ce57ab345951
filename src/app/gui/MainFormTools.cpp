// The record page's tools: the analysis board, the move tree window,
// automatic replay with its settings, and the help menu's manual.

#include "AutoReplayDialog.h"
#include "DVAMainForm.h"
#include "DeduceBoardForm.h"
#include "MoveTreeForm.h"
#include "RecordPage.h"

#include "app/shell/AutoReplayRule.h"
#include "presentation/BoardBox.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace dv {

namespace {

// The manual's pages below the program folder.
const QString HelpFolder = QStringLiteral("Help/");
// These page names are joined after HelpFolder and located below the program folder when shown.
const QString HelpContents = QStringLiteral("index.html");
const QString HelpAbout = QStringLiteral("about.html");
const QString HelpFeedback = QStringLiteral("feedback.html");

} // namespace

// Also makes the auto-replay timer and both tool windows. UpdateToolCommands, RefreshToolWindows
// and the toggles use them without checking, so this must run before any of them.
void TDVAMainForm::CreateToolActions()
{
    TMainFormActions& a = m_actions;
    const QStyle& style = *QApplication::style();
    a.viewDeduceBoard = NewAction("actViewDeduceBoard", QStringLiteral("推演棋盘(&D)"), [this] { ToggleDeduceBoard(); },
                                  QStringLiteral("推演棋盘|打开或关闭推演棋盘"));
    a.viewDeduceBoard->setCheckable(true);
    a.viewTree = NewAction("mmsViewTree", QStringLiteral("行棋树(&T)"), [this] { ToggleMoveTree(); });
    a.viewTree->setCheckable(true);
    a.navAuto = NewAction("actAuto", QStringLiteral("开始或停止自动演示"), [this] { ToggleAutoReplay(); },
                          QStringLiteral("开始或停止自动演示"));
    a.navAuto->setIcon(style.standardIcon(QStyle::SP_MediaPlay));
    a.toolsAutoSet = NewAction("mmsToolsAutoSet", QStringLiteral("自演设置(&A)..."), [this] { ShowAutoReplaySettings(); });
    a.moveListAutoSet = NewAction("pmMoveListAutoSet", QStringLiteral("自演设置(&S)..."), [this] { ShowAutoReplaySettings(); });
    a.toolsConvertDvl = NewAction("mmsToolsConvertDVL", QStringLiteral("Dorvanta2.x版DVL棋库文件批量转换(&C)..."),
                                  [this] { ConvertOldLibraries(); });
    a.helpContents = NewAction("mmsHelpContents", QStringLiteral("内容(&C)"), [this] { ShowHelpPage(HelpContents); });
    a.helpHome = NewAction("mmsHelpHome", QStringLiteral("Dorvanta主页(&H)"), [this] { ShowHelpPage(HelpAbout); });
    a.helpForum = NewAction("mmsHelpForum", QStringLiteral("Dorvanta论坛(&F)"), [this] { ShowHelpPage(HelpFeedback); });

    m_autoTimer = new QTimer(this);
    m_autoTimer->setObjectName(QStringLiteral("AutoReplayTimer"));
    connect(m_autoTimer, &QTimer::timeout, this, [this] { Run([this] { AutoReplayTick(); }); });

    // Made now and kept hidden until the user asks for them.
    m_deduceBoard = new TDeduceBoardForm(m_record, m_settings, m_folders, m_language, *m_dialogs, this);
    // Both windows share the main record and are hidden until toggled.
    m_moveTree = new TMoveTreeForm(m_record, m_language, *m_dialogs, this);
}

void TDVAMainForm::ConnectToolActions()
{
    QListWidget& moves = m_recordPage->MoveList();
    moves.addAction(m_actions.moveListAutoSet);
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // A widget shortcut, so Return and Enter start or stop the replay only while the move list
        // has focus.
        auto* enter = new QShortcut(QKeySequence(key), &moves, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, m_actions.navAuto, &QAction::trigger);
    }
}

void TDVAMainForm::UpdateToolCommands()
{
    m_actions.viewDeduceBoard->setChecked(m_deduceBoard->isVisible());
    m_actions.viewTree->setChecked(m_moveTree->isVisible());
}

void TDVAMainForm::RefreshToolWindows()
{
    // Hidden windows are not kept in step with the record; they catch up when shown.
    if (m_deduceBoard->isVisible())
        m_deduceBoard->StartFromMainRecord();
    if (m_moveTree->isVisible())
        m_moveTree->SelectCurrent();
}

void TDVAMainForm::ToggleDeduceBoard()
{
    if (m_deduceBoard->isVisible()) {
        m_deduceBoard->hide();
        return;
    }
    // Settings and the current record are loaded before the window is shown, so it never shows
    // stale contents.
    m_deduceBoard->ApplySettings();
    m_deduceBoard->StartFromMainRecord();
    m_deduceBoard->show();
    m_deduceBoard->raise();
}

void TDVAMainForm::ToggleMoveTree()
{
    if (m_moveTree->isVisible()) {
        m_moveTree->hide();
        return;
    }
    // The tree is rebuilt each time the window opens.
    m_moveTree->Rebuild();
    m_moveTree->show();
    m_moveTree->raise();
}

bool TDVAMainForm::AutoReplayGoesOn() const
{
    return NextRecordRuleHolds(m_settings.Read(rkAutoNextRecord), m_record.modified(), m_files);
}

void TDVAMainForm::ToggleAutoReplay()
{
    if (m_autoTimer->isActive()) {
        StopAutoReplay();
        return;
    }
    // At the last move of the record, starting does nothing.
    if (m_record.IsLast())
        return;
    m_actions.navAuto->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaStop));
    // The first step is taken at once. If that reaches the last move and the next-record rule does
    // not hold, the replay stops right away with the play icon back.
    StepForward();
    if (!m_record.IsLast() || AutoReplayGoesOn())
        m_autoTimer->start(m_settings.Read(rkAutoTime));
    else
        StopAutoReplay();
}

void TDVAMainForm::AutoReplayTick()
{
    // Opening the next record may fail, for example after the library's last record, and that too
    // ends the replay.
    if (m_record.IsLast()) {
        // The end of this record: on into the next one of the library, or
        // the end of the replay. A record file, a library's last record and
        // a changed record all end it.
        if (!AutoReplayGoesOn() || !m_session.OpenNeighbour(1))
            StopAutoReplay();
        return;
    }
    // Stepping now would cut the slide of the move before short.
    if (Board().Animating())
        return;
    StepForward();
    // The replay ends at the last move only when it will not go on to the next record; otherwise
    // the next tick opens it.
    if (m_record.IsLast() && !AutoReplayGoesOn())
        StopAutoReplay();
}

void TDVAMainForm::StopAutoReplay()
{
    m_autoTimer->stop();
    m_actions.navAuto->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaPlay));
}

void TDVAMainForm::ShowAutoReplaySettings()
{
    TAutoReplayDialog dialog(m_settings.Read(rkAutoTime), m_settings.Read(rkAutoNextRecord), m_language, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_settings.Write(rkAutoTime, dialog.AutoTime());
    m_settings.Write(rkAutoNextRecord, dialog.NextRecord());
    // The new interval also applies to a replay already running.
    m_autoTimer->setInterval(m_settings.Read(rkAutoTime));
}

void TDVAMainForm::ShowHelpPage(const QString& page)
{
    // The help window is made once and reused. The Window flag makes it a separate top-level
    // window even though the main window is its parent.
    if (!m_helpView) {
        m_helpView = new QTextBrowser(this);
        m_helpView->setWindowFlag(Qt::Window);
        m_helpView->setObjectName(QStringLiteral("HelpView"));
        m_helpView->setOpenExternalLinks(true);
        m_helpView->resize(760, 620);
    }
    const QString file = m_folders.Locate(HelpFolder + page);
    // A missing page gets a warning with its full path, and the help window is left as it was.
    if (!QFileInfo::exists(file)) {
        Message(Text(u"帮助", u"說明"), Text(u"找不到帮助文件: ", u"找不到說明檔案: ") + file,
                TMainFormDialogs::TIcon::Warning);
        return;
    }
    m_helpView->setSource(QUrl::fromLocalFile(file));
    m_helpView->setWindowTitle(Text(u"Dorvanta 帮助", u"Dorvanta 說明", u"Dorvanta Help"));
    m_helpView->show();
    m_helpView->raise();
}

} // namespace dv
