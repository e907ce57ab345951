#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QToolButton;

namespace dv {

class TBoardBox;
class TBoardPanel;

// The record page of the main window: the board between the player labels,
// the move list with the navigation bar, the variation list with its two
// arrow buttons, the keyboard input box, the record information pane and
// the comment view and editor. It only lays the controls out; the main
// window fills them and listens to them.
class TRecordPage : public QWidget {
    Q_OBJECT

public:
    explicit TRecordPage(QWidget* parent = nullptr);

    TBoardPanel& BoardPanel() const { return *m_boardPanel; }
    TBoardBox& Board() const;
    QToolBar& NavigationBar() const { return *m_navigation; }
    QListWidget& MoveList() const { return *m_moveList; }
    QListWidget& VariationList() const { return *m_variationList; }
    QToolButton& BranchUpButton() const { return *m_branchUp; }
    QToolButton& BranchDownButton() const { return *m_branchDown; }
    QLineEdit& KeyInput() const { return *m_keyInput; }
    QTextBrowser& InfoView() const { return *m_infoView; }
    QTabWidget& CommentTabs() const { return *m_commentTabs; }
    QTextBrowser& CommentView() const { return *m_commentView; }
    QPlainTextEdit& CommentEditor() const { return *m_commentEditor; }

    // Puts the analysis pane below the comments.
    void AddAnalysisPane(QWidget* pane);

    // Shows the information and the comment in these views (the web pages)
    // instead of the plain panes.
    void UsePageViews(QWidget* info, QWidget* comment);

    void ShowCommentView();
    void ShowCommentEditor();
    // Keeps the board panel at least as wide as the board, or at the skin's
    // own panel width.
    void FitBoardPanel(int panelWidth);

private:
    TBoardPanel* m_boardPanel;
    QToolBar* m_navigation;
    QListWidget* m_moveList;
    QListWidget* m_variationList;
    QToolButton* m_branchUp;
    QToolButton* m_branchDown;
    QLineEdit* m_keyInput;
    QTextBrowser* m_infoView;
    QTabWidget* m_commentTabs;
    QTextBrowser* m_commentView;
    QWidget* m_commentPage = nullptr;
    QPlainTextEdit* m_commentEditor;
    QSplitter* m_splitter;
    QSplitter* m_texts;
};

} // namespace dv
