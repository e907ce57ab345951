/*
 * Runs a second board in a tool window over its own record, m_record, so the user can try out a
 * line without touching the main record m_main. Moves made on the board go into m_record, and each
 * change of m_record comes back through its OnChange handler to RecordChanged. RecordChanged
 * repaints the board from the record and enables the tool actions. StartFromMainRecord reloads
 * m_record from m_main; it runs once at construction and again on every toggle of the check box.
 * WriteIntoMainRecord hands the line back to m_main. Forward steps are animated by holding the
 * board's paint while the record advances.
 */
#include "DeduceBoardForm.h"

#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"
#include "app/RegData.h"
#include "core/Fen.h"
#include "core/TextDiagram.h"
#include "presentation/BoardBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace dv {

TDeduceBoardForm::TDeduceBoardForm(TMoveManage& mainRecord, TRegData& settings, const TProgramFolders& folders,
                                   TLanguage language, TMainFormDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_main(mainRecord)
    , m_settings(settings)
    , m_folders(folders)
    , m_language(language)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("DeduceBoardForm"));
    setWindowTitle(ToInterfaceScript(m_language, QStringLiteral("推演棋盘")));
    MakeAnalysisRecord(m_record);
    m_record.language = m_language;
    // The handler is hooked only after MakeAnalysisRecord has prepared the record. Every later
    // change then reaches RecordChanged, whether it comes from a tool action, a board move or a
    // restart. Both arguments are ignored because RecordChanged reads everything from m_record
    // itself.
    m_record.OnChange = [this](TMoveManage&, bool) { RecordChanged(); };

    m_toolBar = new QToolBar;
    m_toolBar->setObjectName(QStringLiteral("DeduceToolBar"));
    // A null command leaves the action unconnected. First, Prev, Last and Delete are wired here to
    // m_record directly, while Next and Write go through member functions passed to NewTool.
    m_first = NewTool(QStringLiteral("跳至开始"), QStyle::SP_MediaSkipBackward, nullptr);
    connect(m_first, &QAction::triggered, this, [this] { m_record.First(); });
    m_prev = NewTool(QStringLiteral("上一步"), QStyle::SP_MediaSeekBackward, nullptr);
    connect(m_prev, &QAction::triggered, this, [this] { m_record.Prev(); });
    // Next goes through StepForward rather than m_record.Next, so that stepping forward is
    // animated.
    m_next = NewTool(QStringLiteral("下一步"), QStyle::SP_MediaSeekForward, &TDeduceBoardForm::StepForward);
    m_last = NewTool(QStringLiteral("跳至结束"), QStyle::SP_MediaSkipForward, nullptr);
    connect(m_last, &QAction::triggered, this, [this] { m_record.Last(); });
    m_toolBar->addSeparator();
    m_delete = NewTool(QStringLiteral("删除"), QStyle::SP_TrashIcon, nullptr);
    connect(m_delete, &QAction::triggered, this, [this] { m_record.DeleteFromCurrent(); });
    m_write = NewTool(QStringLiteral("写入"), QStyle::SP_DialogApplyButton, &TDeduceBoardForm::WriteIntoMainRecord);
    m_toolBar->addSeparator();
    m_fromPrevious = new QCheckBox(QStringLiteral("上一步开始"));
    m_toolBar->addWidget(m_fromPrevious);
    // Any toggle restarts the line from the main record and drops whatever was tried on this
    // board.
    connect(m_fromPrevious, &QCheckBox::toggled, this, [this] { StartFromMainRecord(); });

    m_board = new TBoardBox;
    m_board->SetLanguage(m_language);
    m_board->SetTestCheck(false);
    m_board->SetSoundPlayer([this](const QString& path) { m_dialogs.PlaySound(path); });
    // The analysis board takes every move its rules allow: no OnCanMove.
    m_board->SetOnMove([this](TBoardBox&, int fx, int fy, int tx, int ty, TPiece, TPiece, const QString&) {
        // Only the coordinates reach the record; the pieces and the text the board passes are
        // ignored. The board and the tool states are refreshed through RecordChanged once the
        // record reports the change.
        m_record.move(fx, fy, tx, ty);
    });
    m_copyFen = new QAction(QStringLiteral("复制&FEN"), this);
    connect(m_copyFen, &QAction::triggered, this, [this] {
        // The FEN comes from the position and side the board shows, not from m_record.
        QGuiApplication::clipboard()->setText(BoardFen());
        Copied();
    });
    m_copyPicture = new QAction(QStringLiteral("复制图形(&P)"), this);
    connect(m_copyPicture, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setImage(m_board->ImgBuffer());
        Copied();
    });
    m_copyText = new QAction(QStringLiteral("复制棋图(&T)"), this);
    connect(m_copyText, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(maketext(m_board->Position(), m_language));
        Copied();
    });
    m_board->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_board->addActions({m_copyFen, m_copyPicture, m_copyText});

    m_boardPanel = new QWidget;
    auto* panel = new QHBoxLayout(m_boardPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(m_board, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_boardPanel, 1);

    // The skin is applied first so that FitToBoard sizes the window from the skinned board.
    // StartFromMainRecord then draws the starting position.
    ApplySettings();
    StartFromMainRecord();
}

QAction* TDeduceBoardForm::NewTool(const QString& text, int icon, void (TDeduceBoardForm::*command)())
{
    const QString shown = ToInterfaceScript(m_language, text);
    // The icon arrives as an int and is cast back to a standard pixmap. The tooltip repeats the
    // converted caption.
    QAction* action = m_toolBar->addAction(QApplication::style()->standardIcon(QStyle::StandardPixmap(icon)), shown);
    action->setToolTip(shown);
    if (command)
        connect(action, &QAction::triggered, this, command);
    return action;
}

void TDeduceBoardForm::ApplySettings()
{
    m_board->SetSkinPath(m_folders.SkinFolder(m_settings.Read(rkBoardSkinDeduce)));
    m_board->SetAnimateTime(m_settings.Read(rkAnimateTime));
    m_board->SetIsAnimated(m_settings.Read(rkDeduceAnimateOn));
    m_board->SetIsSound(m_settings.Read(rkDeduceSoundOn));
    // Runs last, so the panel is sized from the board as the new skin leaves it.
    FitToBoard();
}

void TDeduceBoardForm::FitToBoard()
{
    // The window follows the board: 8 pixels each side, 18 in all below the
    // tool bar.
    m_boardPanel->setFixedSize(m_board->width() + 16, m_board->height() + 18);
    // For example, a 500 by 550 board gives a 516 by 568 panel, and adjustSize fits the window to
    // that panel plus the tool bar.
    adjustSize();
}

void TDeduceBoardForm::showEvent(QShowEvent* event)
{
    // The captions are converted to the interface language each time the window shows, before the
    // base class handles the event.
    ConvertWindowTexts(*this, m_language);
    QWidget::showEvent(event);
}

void TDeduceBoardForm::StartFromMainRecord()
{
    const TAnalysisStart start = AnalysisStartOf(m_main, m_fromPrevious->isChecked());
    RestartAnalysisRecord(m_record, start);
    // An earlier StepForward may still be animating or holding the paint. Stopping it and
    // releasing the hold lets the fresh start be drawn.
    m_board->StopAnimation();
    m_board->ReleasePaint();
    m_board->ClearMarks();
    // Animation and sound are read from the settings again on every restart.
    m_board->SetIsAnimated(m_settings.Read(rkDeduceAnimateOn));
    m_board->SetIsSound(m_settings.Read(rkDeduceSoundOn));
    m_board->SetLastMove(start.from.x, start.from.y, start.to.x, start.to.y);
    m_board->SetCurrColor(start.side);
    m_board->SetPosition(start.board);
    m_board->Redraw();
    // The animation was stopped above, so RecordChanged repaints from m_record and sets the tools.
    RecordChanged();
}

void TDeduceBoardForm::RecordChanged()
{
    const TMoveNode& node = m_record.currmovenode();
    // While an animation runs, the board keeps its frames undisturbed; only the actions below are
    // updated.
    if (!m_board->Animating()) {
        m_board->SetSelection(-1, -1);
        m_board->SetPosition(m_record.board());
        m_board->SetLastMove(node.from.x, node.from.y, node.to.x, node.to.y);
        m_board->SetCurrColor(m_record.currcolor());
        m_board->Redraw();
    }
    const bool back = !m_record.IsFirst();
    const bool forward = !m_record.IsLast();
    m_first->setEnabled(back);
    m_prev->setEnabled(back);
    m_next->setEnabled(forward);
    m_last->setEnabled(forward);
    // Delete and Write need a record that is not at both its first and last node at once. With
    // only the starting node, every action is disabled.
    m_delete->setEnabled(back || forward);
    m_write->setEnabled(back || forward);
}

void TDeduceBoardForm::StepForward()
{
    // At the end of the line a click does nothing.
    if (m_record.IsLast())
        return;
    // The position before the step is copied so the animation can start from it.
    const TBoard before = m_record.board();
    // Stopping first makes Animating false. Next's OnChange then lets RecordChanged set the new
    // position, and the paint hold keeps that position from showing before AnimateMove.
    m_board->StopAnimation();
    m_board->HoldPaint();
    m_record.Next(); // the board takes the new position under the paint hold
    const TMoveNode& node = m_record.currmovenode();
    m_board->AnimateMove(before, node.from.x, node.from.y, node.to.x, node.to.y);
}

void TDeduceBoardForm::WriteIntoMainRecord()
{
    // The check box state is passed along so the line is written at the same point it was started
    // from.
    WriteAnalysisLine(m_main, m_record, m_fromPrevious->isChecked());
}

QString TDeduceBoardForm::BoardFen() const
{
    // Any colour other than black is treated as red.
    const TPieceColor side = m_board->CurrColor() == pcBlack ? pcBlack : pcRed;
    return PositionToFEN(m_board->Position(), side, 0, 1);
}

void TDeduceBoardForm::Copied()
{
    // Every copy from the context menu confirms itself with the OK sound.
    m_dialogs.PlaySound(m_folders.Locate(ProgramFile::OkSound));
}

} // namespace dv
