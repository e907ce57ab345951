/*
 * Builds the record page's widgets and lays them out in a horizontal splitter with three panes:
 * the board panel, a column of move controls, and a vertical splitter holding the information view
 * and the comment tabs. The accessors only return references to these widgets, and other code
 * fills them and connects to them. UsePageViews can later swap the two text browsers for other
 * views, and it moves their object names to the new views. AddAnalysisPane appends a pane to the
 * text splitter. FitBoardPanel sizes the first pane from the board's current size.
 */
#include "RecordPage.h"

#include "presentation/BoardBox.h"
#include "presentation/BoardPanel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dv {

namespace {

// Stacks the widgets vertically with 2-pixel margins and spacing. Only the widget at stretchIndex
// gets stretch 1; for example, index 1 in {bar, list, variations, input} gives all spare height to
// the list.
QWidget* column(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretchIndex)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    int i = 0;
    for (QWidget* w : widgets)
        layout->addWidget(w, i++ == stretchIndex ? 1 : 0);
    return box;
}

} // namespace

// Every widget is created without a parent here and is owned through the layouts and splitters it
// is added to below, except m_splitter, which has this page as its parent.
TRecordPage::TRecordPage(QWidget* parent)
    : QWidget(parent)
    , m_boardPanel(new TBoardPanel)
    , m_navigation(new QToolBar)
    , m_moveList(new QListWidget)
    , m_variationList(new QListWidget)
    , m_branchUp(new QToolButton)
    , m_branchDown(new QToolButton)
    , m_keyInput(new QLineEdit)
    , m_infoView(new QTextBrowser)
    , m_commentTabs(new QTabWidget)
    , m_commentView(new QTextBrowser)
    , m_commentEditor(new QPlainTextEdit)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
{
    // UsePageViews passes the two browser names to their replacements, so these names follow
    // whichever view is in use.
    setObjectName(QStringLiteral("tsRecord"));
    m_moveList->setObjectName(QStringLiteral("lbMoveList"));
    m_variationList->setObjectName(QStringLiteral("lbBranchList"));
    m_keyInput->setObjectName(QStringLiteral("editInput"));
    m_commentEditor->setObjectName(QStringLiteral("memoComment"));
    m_infoView->setObjectName(QStringLiteral("webInfo"));
    m_commentView->setObjectName(QStringLiteral("webComment"));

    // The rows line up in columns: names are two cells wide per character.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_moveList->setFont(fixed);
    m_variationList->setFont(fixed);
    // Uniform item sizes let the list skip measuring each row, which suits a long list of rows in
    // one fixed font.
    m_moveList->setUniformItemSizes(true);
    // The variation list stays short so that the move list keeps most of the column's height.
    m_variationList->setMaximumHeight(110);

    // The input box shows what the keys build; text typed through an input
    // method, pasted or dropped would bypass that.
    m_keyInput->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_keyInput->setContextMenuPolicy(Qt::NoContextMenu);
    m_keyInput->setAcceptDrops(false);

    m_navigation->setIconSize(QSize(16, 16));
    m_navigation->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_branchUp->setArrowType(Qt::UpArrow);
    m_branchDown->setArrowType(Qt::DownArrow);
    auto* branchButtons = new QWidget;
    auto* buttonsLayout = new QVBoxLayout(branchButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addWidget(m_branchUp);
    buttonsLayout->addWidget(m_branchDown);
    buttonsLayout->addStretch();
    auto* variations = new QWidget;
    auto* variationsLayout = new QHBoxLayout(variations);
    variationsLayout->setContentsMargins(0, 0, 0, 0);
    variationsLayout->addWidget(m_variationList, 1);
    variationsLayout->addWidget(branchButtons);

    // Link clicks are not followed by the browsers themselves; the pages stay where they are
    // unless their owner acts on the link.
    m_commentView->setOpenLinks(false);
    m_infoView->setOpenLinks(false);
    m_commentTabs->addTab(m_commentView, QStringLiteral("注解查看"));
    m_commentTabs->addTab(m_commentEditor, QStringLiteral("注解编辑"));

    QWidget* moves = column(this, {m_navigation, m_moveList, variations, m_keyInput}, 1);
    moves->setMinimumWidth(230);
    // Created without a parent, it is reparented when it is added to m_splitter as the third pane.
    m_texts = new QSplitter(Qt::Vertical);
    m_texts->addWidget(m_infoView);
    m_texts->addWidget(m_commentTabs);
    m_texts->setStretchFactor(0, 1);
    m_texts->setStretchFactor(1, 1);

    m_splitter->addWidget(m_boardPanel);
    m_splitter->addWidget(moves);
    m_splitter->addWidget(m_texts);
    // Only the text pane grows or shrinks when the window is resized; the board and the move
    // column keep their widths.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setStretchFactor(2, 1);
    m_splitter->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
}

TBoardBox& TRecordPage::Board() const
{
    return m_boardPanel->Board();
}

// The pane goes to the bottom of the text splitter with the same stretch as the panes above it.
void TRecordPage::AddAnalysisPane(QWidget* pane)
{
    m_texts->addWidget(pane);
    m_texts->setStretchFactor(m_texts->indexOf(pane), 1);
}

void TRecordPage::UsePageViews(QWidget* info, QWidget* comment)
{
    // The names move to the new views first and the old browsers' names are cleared, so that no
    // two widgets share a name.
    info->setObjectName(m_infoView->objectName());
    comment->setObjectName(m_commentView->objectName());
    m_infoView->setObjectName(QString());
    m_commentView->setObjectName(QString());
    // The old information browser is hidden, not deleted, so InfoView still returns it.
    m_texts->replaceWidget(m_texts->indexOf(m_infoView), info);
    m_infoView->hide();
    const int tab = m_commentTabs->indexOf(m_commentView);
    // removeTab does not delete the page; the new view is inserted at the same index with the same
    // title.
    m_commentTabs->removeTab(tab);
    m_commentTabs->insertTab(tab, comment, QStringLiteral("注解查看"));
    // Reparenting the removed browser to this page keeps it owned, and CommentView stays valid
    // while hidden.
    m_commentView->setParent(this);
    m_commentView->hide();
    m_commentPage = comment;
}

void TRecordPage::ShowCommentView()
{
    // Before UsePageViews m_commentPage is null and the plain browser is shown; after it, the page
    // view is shown.
    m_commentTabs->setCurrentWidget(m_commentPage ? m_commentPage : m_commentView);
}

void TRecordPage::ShowCommentEditor()
{
    m_commentTabs->setCurrentWidget(m_commentEditor);
}

void TRecordPage::FitBoardPanel(int panelWidth)
{
    const int boardWidth = Board().width();
    const int boardHeight = Board().height();
    // Room for the two player labels: for example, a font height of 16 gives 2 × (16 + 8) = 48
    // pixels added to the board's height.
    const int labels = 2 * (fontMetrics().height() + 8);
    // A positive width fixes the panel at that width. Otherwise the minimum only ever rises, to
    // the board's width plus 16 pixels: a 540-pixel board gives 556 unless the minimum was already
    // larger.
    if (panelWidth > 0)
        m_boardPanel->setFixedWidth(panelWidth);
    else
        m_boardPanel->setMinimumWidth(std::max(m_boardPanel->minimumWidth(), boardWidth + 16));
    m_boardPanel->setMinimumHeight(boardHeight + labels);
    QList<int> sizes = m_splitter->sizes();
    // Only the first pane is widened when it is narrower than its new minimum; the splitter then
    // fits the other panes around it.
    if (!sizes.isEmpty() && sizes[0] < m_boardPanel->minimumWidth()) {
        sizes[0] = m_boardPanel->minimumWidth();
        m_splitter->setSizes(sizes);
    }
}

} // namespace dv
