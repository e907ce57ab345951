// The record page: everything that shows the open record, navigation, moves
// from the board and from the keyboard input box, the comment editor and the
// copy commands.

#include "DVAMainForm.h"
#include "MainFormScripting.h"
#include "RecordPage.h"

#include "app/InterfaceLanguage.h"
#include "app/shell/HeaderMacros.h"
#include "app/shell/WindowTitle.h"
#include "core/Fen.h"
#include "presentation/BoardBox.h"
#include "presentation/BoardPanel.h"
#include "record/KeyInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBrowser>

namespace dv {

namespace {

// Comments keep CR LF line ends; the editor works with "\n".
QString forEditor(const QString& comment)
{
    // For example, "a\r\nb" becomes "a\nb". fromEditor turns it back, so a CR LF comment survives
    // a round trip through the editor.
    return QString(comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString fromEditor(const QString& text)
{
    // Comparing fromEditor of the editor text with the stored comment is how RefreshComment and
    // CommentEdited tell a real change from a redundant one.
    return QString(text).replace(u'\n', QStringLiteral("\r\n"));
}

QString branchLetter(int index)
{
    // Indexes 0 to 25 give 'A' to 'Z', and later ones give lower case: index 30 gives 'e'. Every
    // index from 51 on gives 'z'.
    if (index < 26)
        return QString(QChar(u'A' + index));
    return QString(QChar(u'a' + std::min(index - 26, 25)));
}

} // namespace

// Every view is refreshed from the record in a fixed order. The information pane is rebuilt only
// for a level of 2 or more, since it is built from the header rather than the current move. Engine
// play hears of the navigation only after the board and lists show the new place.
void TDVAMainForm::RefreshAfterChange(int level)
{
    SyncBoard();
    RefreshTitle();
    RefreshLabels();
    RefreshStatus();
    RefreshMoveList();
    RefreshVariationList();
    RefreshComment();
    if (level >= 2)
        RefreshInfo();
    m_enginePlay.Navigated();
    RefreshToolWindows();
    RequestIdleUpdate();
}

void TDVAMainForm::SyncBoard()
{
    TBoardBox& board = Board();
    bool changed = false;
    // The board is redrawn only when the position, the last-move marks, the side to move or a
    // pending selection differ from what it shows. Repeated refreshes therefore do not repaint it.
    if (board.Position() != m_record.board()) {
        board.SetPosition(m_record.board());
        changed = true;
    }
    const TMoveNode& node = m_record.currmovenode();
    const int side = m_record.currcolor();
    const bool marksDiffer = board.LastFromX() != node.from.x || board.LastFromY() != node.from.y ||
                             board.LastToX() != node.to.x || board.LastToY() != node.to.y;
    // A pending piece selection belongs to the previous state, so any selection forces a reset of
    // the selection, the marks and the colour.
    if (board.SelectX() >= 0 || marksDiffer || board.CurrColor() != side) {
        board.SetSelection(-1, -1);
        board.SetLastMove(node.from.x, node.from.y, node.to.x, node.to.y);
        board.SetCurrColor(side);
        changed = true;
    }
    if (changed)
        board.Redraw();
}

void TDVAMainForm::RefreshTitle()
{
    const TTitleParts parts{m_settings.Read(rkTitleStyle), m_files.FileName(), m_files.IsLibrary(), m_record.header.name,
                            m_settings.LibraryFolder(), m_record.ReadOnly};
    const QString title = MainWindowTitle(parts, m_language);
    // The title is cached in m_shownTitle, and setWindowTitle is called only when the composed
    // text changes.
    if (title != m_shownTitle) {
        m_shownTitle = title;
        setWindowTitle(title);
    }
}

void TDVAMainForm::RefreshLabels()
{
    const bool autoCode = m_settings.Read(rkAutoCode);
    // Each label is the setting text with header macros expanded, then passed through
    // ApplyAutoCode with the auto-code setting.
    auto label = [&](const TRegTextKey& key) {
        return ApplyAutoCode(m_language, autoCode,
                             ExpandHeaderMacros(m_settings.Read(key), m_record.header, m_language));
    };
    m_recordPage->BoardPanel().SetLabels(label(rkLabelRedName), label(rkLabelBlackName));
}

void TDVAMainForm::RefreshStatus()
{
    // Shows the current bout over the last bout, both taken through BoutOf, as in "12/40".
    m_statusMove->setText(QStringLiteral("%1/%2").arg(m_record.BoutOf(m_record.no())).arg(m_record.BoutOf(m_record.count())));
}

void TDVAMainForm::RefreshMoveList()
{
    QListWidget& list = m_recordPage->MoveList();
    const QStringList rows = m_record.MoveListRows();
    // The list's signals are blocked, so rebuilding it and setting the current row are not taken
    // for user navigation.
    const QSignalBlocker quiet(list);
    // Long records are walked often: only rows that changed are touched.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i < list.count()) {
            // A row is rewritten only when its text differs from the one recorded in m_shownRows.
            // Rows past the new length are deleted from the end.
            if (i >= m_shownRows.size() || m_shownRows[i] != rows[i])
                list.item(int(i))->setText(rows[i]);
        } else {
            list.addItem(rows[i]);
        }
    }
    while (list.count() > rows.size())
        delete list.takeItem(list.count() - 1);
    // m_shownRows must mirror the list exactly, or the next comparison would skip rows that need
    // rewriting.
    m_shownRows = rows;
    list.setCurrentRow(m_record.no());
    if (QListWidgetItem* current = list.currentItem())
        list.scrollToItem(current);
}

void TDVAMainForm::RefreshVariationList()
{
    QListWidget& list = m_recordPage->VariationList();
    const QSignalBlocker quiet(list);
    list.clear();
    // The variations are the children of the current move's parent, that is, the current move and
    // its siblings. With no parent, the list stays empty.
    const TMoveNode* parent = m_record.currmovenode().parent;
    if (!parent)
        return;
    for (size_t i = 0; i < parent->child.size(); ++i)
        list.addItem(branchLetter(int(i)) + QStringLiteral(". ") + GetNodeName(*parent->child[i]));
    list.setCurrentRow(m_record.BranchIndex());
}

void TDVAMainForm::RefreshComment()
{
    const QString comment = m_record.currmovenode().comment;
    QPlainTextEdit& editor = m_recordPage->CommentEditor();
    // The editor is rewritten only when its text really differs. m_refreshingComment stays set
    // during setPlainText, so CommentEdited ignores the change signal this raises.
    if (fromEditor(editor.toPlainText()) != comment) {
        m_refreshingComment = true;
        editor.setPlainText(forEditor(comment));
        m_refreshingComment = false;
    }
    editor.setReadOnly(!m_record.IsEditable());
    // In page mode the comment is shown by reloading the comment page. Otherwise the plain pane
    // shows it auto-coded, with editor line ends.
    if (ShowsPageViews()) {
        LoadCommentPage();
        return;
    }
    m_recordPage->CommentView().setPlainText(forEditor(ApplyAutoCode(m_language, m_settings.Read(rkAutoCode), comment)));
}

void TDVAMainForm::RefreshInfo()
{
    if (ShowsPageViews()) {
        LoadInfoPage();
        return;
    }
    // The record's script may give its record an information text of its own.
    const QString scripted = m_scripting ? m_scripting->RecordScript().Presentation().RecordInfoUBB : QString();
    // The script's information text is used when it is non-empty; otherwise the template for the
    // record type is used. The chosen text is converted to the interface script, expanded with the
    // header macros, then auto-coded.
    const QString text =
        ToInterfaceScript(m_language, scripted.isEmpty() ? m_templates.InfoText(m_record.header.recordtype) : scripted);
    const QString expanded = ExpandHeaderMacros(text, m_record.header, m_language);
    m_recordPage->InfoView().setPlainText(
        forEditor(ApplyAutoCode(m_language, m_settings.Read(rkAutoCode), expanded)));
}

void TDVAMainForm::CommentEdited()
{
    // Changes raised by RefreshComment and edits to a record that is not editable are ignored. A
    // text equal to the stored comment does not mark the record modified.
    if (m_refreshingComment || !m_record.IsEditable())
        return;
    const QString text = fromEditor(m_recordPage->CommentEditor().toPlainText());
    if (text == m_record.currmovenode().comment)
        return;
    m_record.currmovenode().comment = text;
    m_record.SetModified(true);
}

void TDVAMainForm::GoToMove(int n)
{
    Board().StopAnimation();
    // Negative move numbers clamp to 0. The animation is stopped first, so an old move does not
    // finish drawing over the new position.
    m_record.gohere(std::max(n, 0));
}

void TDVAMainForm::StepForward()
{
    // Nothing happens at the last move. The earlier position is kept, and painting is held so the
    // board does not show the new position before the animation starts from the old one.
    if (m_record.IsLast())
        return;
    const TBoard before = m_record.board();
    Board().HoldPaint();
    m_record.Next();
    AnimateCurrentMove(before);
}

void TDVAMainForm::AnimateCurrentMove(const TBoard& before)
{
    const TMoveNode& node = m_record.currmovenode();
    Board().AnimateMove(before, node.from.x, node.from.y, node.to.x, node.to.y);
}

void TDVAMainForm::GoToLineEnd()
{
    const TMoveNode* node = &m_record.currmovenode();
    // The walk follows each node's selected child to a leaf. An out-of-range select is clamped:
    // select 5 with 3 children takes child 2. The walk then jumps to that leaf's move number.
    while (!node->child.empty())
        node = node->child[size_t(std::clamp(node->select, 0, int(node->child.size()) - 1))].get();
    GoToMove(node->no);
}

void TDVAMainForm::SelectBranchBy(int delta)
{
    const int target = m_record.BranchIndex() + delta;
    // The branch change is ignored at the first position or when the target falls outside 0 to
    // BranchCount() - 1.
    if (!m_record.IsFirst() && target >= 0 && target < m_record.BranchCount())
        m_record.SelectBranch(target);
}

void TDVAMainForm::BoardCanMove(int fx, int fy, int tx, int ty, int testtype, bool& canMove) const
{
    // canMove is an out parameter that the board reads back. Engine play decides whether the user
    // may make this move.
    canMove = m_enginePlay.CanUserMove(fx, fy, tx, ty);
    // The trainer refuses a wrong move audibly when the piece is dropped.
    if (!canMove && testtype == 1 && m_enginePlay.Trainer().IsOn())
        m_dialogs->Beep();
}

void TDVAMainForm::BoardMoved(int fx, int fy, int tx, int ty)
{
    // A move the record refuses leaves no trace: the board shows the record
    // again.
    if (!m_record.move(fx, fy, tx, ty)) {
        SyncBoard();
        return;
    }
    // Engine play is told only of moves the record accepted.
    m_enginePlay.UserMoved();
}

bool TDVAMainForm::KeyInputPress(const QString& key)
{
    QLineEdit& box = m_recordPage->KeyInput();
    // A backspace removes the last character, or nothing from an empty box, and never tries a
    // move.
    if (key == QStringLiteral("\b")) {
        box.setText(box.text().chopped(box.text().isEmpty() ? 0 : 1));
        return false;
    }
    // KeyInputStep folds the key into the text typed so far, for the side to move. A move is tried
    // only once the result is at least four characters long.
    const QString text = KeyInputStep(box.text(), m_record.currcolor(), key[0], m_language);
    box.setText(text);
    if (text.size() < 4)
        return false;
    const TBoard before = m_record.board();
    Board().HoldPaint();
    // An accepted move animates and is reported to engine play. On refusal, painting is released
    // and a beep sounds if the board's sound is on. The box is cleared either way, so the next key
    // starts a new move.
    const bool accepted = m_record.movestring(text, QString(), true);
    if (accepted) {
        AnimateCurrentMove(before);
        m_enginePlay.UserMoved();
    } else {
        Board().ReleasePaint();
        if (Board().IsSound())
            m_dialogs->Beep();
    }
    box.clear();
    return accepted;
}

void TDVAMainForm::CopyToClipboard(const std::function<void()>& copy)
{
    // The OK sound plays after any copy callback returns.
    copy();
    PlayProgramSound(ProgramFile::OkSound);
}

void TDVAMainForm::FindClipboardPosition()
{
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    // The clipboard text is trimmed before matching, so surrounding spaces and line ends do not
    // stop a FEN from matching. The sound then tells whether FindPosition found the position.
    if (!FENBoardPattern().match(text).hasMatch()) {
        Message(Text(u"查找盘面路径", u"尋找盤面路徑"), Text(u"剪贴板中的数据不是FEN字符串", u"剪貼簿中的資料不是FEN字串"),
                TMainFormDialogs::TIcon::Warning);
        return;
    }
    Board().StopAnimation();
    PlayProgramSound(m_record.FindPosition(text) ? ProgramFile::OkSound : ProgramFile::NoSound);
}

// The inversion commands are the program's own one-line scripts, so that
// a script sees and sets the board as the commands do.
void TDVAMainForm::ToggleInversion(bool topBottom)
{
    if (topBottom)
        m_scripting->RunProgramScript(
            QStringLiteral("dva.MainBoardBoxTopBottomChange(not dva.GetMainBoardBoxTopBottomChangeState())"),
            QStringLiteral("TopBottomChange"));
    else
        m_scripting->RunProgramScript(
            QStringLiteral("dva.MainBoardBoxLeftRightChange(not dva.GetMainBoardBoxLeftRightChangeState())"),
            QStringLiteral("LeftRightChange"));
}

bool TDVAMainForm::BoardInversion(bool topBottom) const
{
    return topBottom ? Board().TopBottomInversion() : Board().LeftRightInversion();
}

void TDVAMainForm::SetBoardInversion(bool topBottom, bool on)
{
    TBoardBox& board = Board();
    if (topBottom)
        board.SetTopBottomInversion(on);
    else
        board.SetLeftRightInversion(on);
    // Labels and commands are refreshed after either flip, so they follow the board's new state.
    RefreshLabels();
    UpdateCommands();
}

} // namespace dv
