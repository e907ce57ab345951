/*
 * The search page combines the setup board, the criteria box, the library scope tree, the results
 * table and the preview and continuation tabs. Its commands build criteria from the controls, wrap
 * them in a TSearchRequest and hand the request to the runner through run(). finished() then
 * refreshes the table, the info line and, when asked, the continuation page. m_fillBranches,
 * m_emptyScope and m_infoCleared carry what a command wants from run() through to finished().
 * m_history records criteria or markers for undo and redo. Host actions come through m_handlers
 * callbacks, and each callback is checked before it is called.
 */
#include "SearchPage.h"

#include "DVLTreeView.h"
#include "RecordPreviewFrame.h"
#include "SearchBranchPage.h"
#include "SearchCriteriaBox.h"
#include "SearchWaitWindow.h"

#include "catalog/CatalogText.h"
#include "catalog/DVASearchImpl.h"
#include "catalog/DVLNode.h"
#include "catalog/SearchResultDeletion.h"
#include "catalog/SearchResultModel.h"
#include "catalog/SearchScope.h"
#include "core/Fen.h"
#include "library/TransferProgress.h"
#include "presentation/BoardBox.h"
#include "presentation/BoardLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dv {

namespace {

// A push button with a UTF-16 caption and a Latin-1 object name.
QPushButton* button(const char16_t* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf16(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// "下步红走" and "下步黑走" swap after a move; "下步任意" stays.
void switchSideToMove(QComboBox& box)
{
    // 3 - index maps 1 to 2 and 2 to 1; index 0 is left as it is.
    if (box.currentIndex() == 1 || box.currentIndex() == 2)
        box.setCurrentIndex(3 - box.currentIndex());
}

} // namespace

// The preview and the continuation page are parented to the tab widget. The wait window polls the
// runner's index progress through the lambda.
TSearchPage::TSearchPage(TDVASearchImpl& engine, const TPinyinFirst& pinyin, TLanguage language,
                         TScriptConverter toInterfaceScript, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_language(language)
    , m_toScript(toInterfaceScript)
    , m_board(new TBoardLayout(this))
    , m_criteria(new TSearchCriteriaBox(this))
    , m_scope(new TDVLTreeView(pinyin, this))
    , m_start(button(u"开始搜索", "sbSearchStart", this))
    , m_undo(button(u"退", "sbSearchUndo", this))
    , m_redo(button(u"进", "sbSearchRedo", this))
    , m_within(button(u"结果再搜索", "sbSearchFromResult", this))
    , m_clear(button(u"清空结果", "sbSearchResultClear", this))
    , m_paste(button(u"粘贴FEN", "sbSearchPasteFEN", this))
    , m_results(new QTableView(this))
    , m_resultModel(new TSearchResultModel(engine, language, toInterfaceScript, {}, this))
    , m_info(new QLabel(this))
    , m_tabs(new QTabWidget(this))
    , m_preview(new TRecordPreviewFrame(language, m_tabs))
    , m_branchPage(new TSearchBranchPage(language, toInterfaceScript, m_tabs))
    , m_runner(new TSearchRunner(engine, this))
    , m_wait(new TSearchWaitWindow([this] { return m_runner->IndexProgress(); }, this))
{
    setObjectName(QStringLiteral("SearchPage"));
    m_board->setObjectName(QStringLiteral("BoardLayoutSearch"));
    m_board->setToolTip(QStringLiteral("空棋盘表示不限制盘面|左键双击空白处摆出全部棋子，右键双击清空棋盘"));
    m_scope->setObjectName(QStringLiteral("DVLTreeViewSearch"));
    // Check boxes on the scope tree drive scopeChecked and SearchScopeOf.
    m_scope->Model().SetCheckBoxes(true);
    m_start->setToolTip(QStringLiteral("开始搜索|启动后的第一次搜索需要载入索引到内存，速度较慢"));
    m_within->setToolTip(QStringLiteral("结果再搜索|在上次搜索结果的基础上搜索新的条件"));
    m_results->setObjectName(QStringLiteral("listviewSearch"));
    m_results->setModel(m_resultModel);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->verticalHeader()->hide();
    m_results->verticalHeader()->setDefaultSectionSize(20);
    m_results->setWordWrap(false);
    // Eight widths, indexed by column, for the result model's columns.
    static const int widths[TSearchResultModel::ColumnCount] = {50, 250, 40, 80, 80, 40, 200, 400};
    for (int c = 0; c < TSearchResultModel::ColumnCount; ++c)
        m_results->setColumnWidth(c, widths[c]);
    m_info->setObjectName(QStringLiteral("labelSearchInfoTotal"));
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tabs->addTab(m_preview, QStringLiteral(" 结果预览 "));
    m_tabs->addTab(m_branchPage, QStringLiteral(" 变着列表 "));
    // An empty path and index -1 start the preview blank.
    m_preview->ShowRecord(QString(), -1);

    auto* buttons = new QGridLayout;
    buttons->addWidget(m_start, 0, 0, 1, 2);
    buttons->addWidget(m_undo, 0, 2);
    buttons->addWidget(m_redo, 0, 3);
    buttons->addWidget(m_within, 1, 0);
    buttons->addWidget(m_clear, 1, 1);
    buttons->addWidget(m_paste, 1, 2, 1, 2);
    auto* top = new QHBoxLayout;
    top->addWidget(m_board, 3);
    top->addWidget(m_criteria, 2);
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addLayout(top, 3);
    leftLayout->addLayout(buttons);
    leftLayout->addWidget(new QLabel(QStringLiteral("搜索范围:"), left));
    leftLayout->addWidget(m_scope, 2);
    auto* right = new QSplitter(Qt::Vertical, this);
    auto* resultBox = new QWidget(right);
    auto* resultLayout = new QVBoxLayout(resultBox);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addWidget(m_results, 1);
    resultLayout->addWidget(m_info);
    right->addWidget(resultBox);
    right->addWidget(m_tabs);
    // The list takes every line the preview and the continuations leave: the
    // small boards keep their skin's size, so those pages get their natural
    // height and no more (the board beside the header values, not above them).
    m_preview->SetSideBySide(true);
    // When the splitter resizes, the result list takes the extra height and the tabs keep theirs.
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);

    connect(m_start, &QPushButton::clicked, this, [this] { StartSearch(); });
    connect(m_undo, &QPushButton::clicked, this, [this] { Undo(); });
    connect(m_redo, &QPushButton::clicked, this, [this] { Redo(); });
    connect(m_within, &QPushButton::clicked, this, [this] { SearchWithinResults(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { ClearResults(); });
    connect(m_paste, &QPushButton::clicked, this, [this] { PasteFen(); });
    connect(&m_criteria->EccoPicker(), &QAbstractButton::clicked, this, [this] { PickEcco(); });
    connect(&m_criteria->Cumulative(), &QCheckBox::clicked, this, [this](bool on) { cumulativeClicked(on); });
    // The ticket is ignored; only success is passed on.
    connect(m_runner, &TSearchRunner::finished, this, [this](int ticket, bool ok) { finished(ticket, ok); });
    connect(m_runner, &TSearchRunner::indexLoading, this, [this](bool loading) { showWaiting(loading); });
    connect(m_wait, &TSearchWaitWindow::cancelled, this, [this] {
        m_runner->Cancel();
        m_info->setText(text(u"搜索已取消", u"搜尋已取消"));
        UpdateButtons();
    });
    connect(m_branchPage, &TSearchBranchPage::searchPositions, this,
            [this](const std::vector<TBoard>& positions) { SearchPositions(positions); });
    // Every check-box change in the tree goes through scopeChecked to propagate.
    connect(&m_scope->Model(), &TDVLTreeModel::checkBoxsChange, this, [this](TDVLNode* node) { scopeChecked(*node); });
    connect(m_results->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { resultSelected(); });
    connect(m_results, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { OpenResult(index.row()); });
    // Sets the initial enabled states from the empty history and results.
    UpdateButtons();
}

// Waits for the runner to go idle before the members are destroyed.
TSearchPage::~TSearchPage() { m_runner->WaitIdle(); }

void TSearchPage::SetRootFolder(const QString& folder)
{
    m_scope->SetRootFolder(folder);
    // Starts with the whole tree checked, so a first search covers every library.
    m_scope->Model().CheckSubtree(m_scope->Model().Root(), true); // every library to begin with
}

void TSearchPage::SetSkins(const QString& setupSkin, const QString& boardSkin)
{
    m_board->SetSkinPath(setupSkin);
    m_branchPage->Board().SetSkinPath(boardSkin);
    m_preview->Board().SetSkinPath(boardSkin);
}

QString TSearchPage::text(const char16_t* simplified, const char16_t* traditional) const
{
    return CatalogText(m_language, simplified, traditional);
}

// False when no cumulative handler is installed.
bool TSearchPage::cumulativeSetting() const { return m_handlers.cumulative && m_handlers.cumulative(); }

// --- criteria ----------------------------------------------------------------------

TDVASearchData TSearchPage::CriteriaFromControls() const
{
    // The criteria box fills everything except board, files and cumulative, which are set here
    // from the board, the scope tree and the host setting.
    TDVASearchData criteria;
    criteria.board = m_board->Position();
    m_criteria->Read(criteria);
    criteria.files = SearchScopeOf(m_scope->Model()).files;
    criteria.cumulative = cumulativeSetting();
    return criteria;
}

void TSearchPage::SetControls(const TDVASearchData& criteria)
{
    m_board->SetPosition(criteria.board);
    m_criteria->Show(criteria);
    TDVLTreeModel& tree = m_scope->Model();
    // Empty files checks every library, "default" leaves the current checks alone, and any other
    // value is applied as a path list. The viewport update repaints the changed checks.
    if (criteria.files.isEmpty())
        tree.CheckSubtree(tree.Root(), true);
    else if (criteria.files != QLatin1String("default"))
        tree.SetCheckedPaths(criteria.files);
    m_scope->viewport()->update();
}

// A check goes down to the whole subtree and up to every folder whose
// children are now all checked; an uncheck goes down and to every ancestor.
void TSearchPage::scopeChecked(TDVLNode& node)
{
    // The tree calls below can report changes back through checkBoxsChange; the flag makes those
    // nested calls return at once.
    if (m_propagating)
        return;
    m_propagating = true;
    TDVLTreeModel& tree = m_scope->Model();
    tree.CheckSubtree(node, node.checked);
    for (TDVLNode* folder = node.parent; folder; folder = folder->parent) {
        const bool all = std::all_of(folder->children.begin(), folder->children.end(),
                                     [](const auto& child) { return child->checked; });
        // Each ancestor is checked only when this change was a check and all of its children are
        // now checked. Example: checking the last unchecked of three siblings checks their folder,
        // and also the folder above it if all of that folder's children are checked.
        tree.setData(tree.IndexOf(folder), node.checked && all ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    m_propagating = false;
}

bool TSearchPage::ScopeIsEmpty() const { return SearchScopeOf(m_scope->Model()).none; }

// --- running ------------------------------------------------------------------------

bool TSearchPage::Busy() const { return m_runner->Busy(); }

// Empties the table and resets the cursor while the runner works. The branch flag is kept for
// finished().
void TSearchPage::run(TSearchRequest request, bool fillBranches)
{
    m_fillBranches = fillBranches;
    m_cursor = -1;
    m_resultModel->Refresh(false); // no rows while the engine works
    m_info->setText(text(u"正在搜索...", u"正在搜尋..."));
    m_runner->Start(std::move(request));
    emit cursorChanged();
    UpdateButtons();
}

// Commands pass record = true to push the criteria and drop redo. Undo and Redo pass false so a
// replay adds no history.
void TSearchPage::runSearch(const TDVASearchData& criteria, bool record)
{
    if (record) {
        m_history.PushCriteria(criteria);
        m_history.ClearRedo();
    }
    if (ScopeIsEmpty()) {
        // Nothing checked is no library, not every library: nothing is
        // searched; without "结果累加" the old results go.
        TSearchRequest clear;
        // A request with no criteria only clears, and only when results are not accumulated.
        // m_emptyScope makes finished() show the empty-scope message.
        clear.clearFirst = !criteria.cumulative;
        run(std::move(clear), true);
        m_emptyScope = true;
        return;
    }
    m_emptyScope = false;
    run({false, false, {criteria}}, true);
}

// An empty-scope message replaces the engine's info text; a ClearResults request blanks it
// instead. Both flags reset here for the next run. A failure plays the failure sound when a sound
// handler exists.
void TSearchPage::finished(int, bool ok)
{
    refreshResults(m_fillBranches);
    if (m_emptyScope)
        m_info->setText(text(u"搜索范围中没有选中的棋库。", u"搜尋範圍中沒有選中的棋庫。"));
    else if (m_infoCleared)
        m_info->clear();
    m_emptyScope = m_infoCleared = false;
    if (!ok && m_handlers.sound)
        m_handlers.sound(false);
    UpdateButtons();
    emit searchFinished(ok);
}

// The selection is cleared before Refresh so no rows stay selected from the old results. The
// continuation tab is brought forward only when results are not accumulated.
void TSearchPage::refreshResults(bool fillBranches)
{
    m_results->clearSelection();
    m_resultModel->Refresh(true);
    QString info;
    m_engine.GetInfoText(info);
    m_info->setText(info);
    if (fillBranches) {
        m_branchPage->Fill(m_engine);
        if (!cumulativeSetting())
            m_tabs->setCurrentWidget(m_branchPage);
    }
    m_cursor = -1;
    emit cursorChanged();
}

// Ignored while a search runs.
void TSearchPage::ShowEngineResults()
{
    if (!Busy())
        refreshResults(true);
}

// A synchronous path: it waits for the runner and calls the engine directly, without touching
// history. A "default" files value is replaced with the current checks. An empty scope only clears
// results, and only without accumulation.
void TSearchPage::RunScriptSearch(TDVASearchData criteria)
{
    m_runner->WaitIdle();
    m_wait->Stop();
    bool none = false;
    if (criteria.files == QLatin1String("default")) {
        const TSearchScope scope = SearchScopeOf(m_scope->Model());
        none = scope.none;
        criteria.files = scope.files;
    }
    if (none) {
        // Nothing checked is no library: nothing is found.
        if (!criteria.cumulative)
            m_engine.ClearResult();
    } else {
        m_engine.Search(criteria);
    }
    refreshResults(true);
    UpdateButtons();
}

// The synchronous counterpart of ClearResults; it pushes a history marker, not criteria.
void TSearchPage::ClearResultsNow()
{
    m_runner->WaitIdle();
    m_wait->Stop();
    m_history.PushMarker();
    m_history.ClearRedo();
    m_engine.ClearResult();
    refreshResults(true);
    m_info->clear();
    UpdateButtons();
}

QString TSearchPage::CheckedLibraries() const { return m_scope->Model().GetCheckedPaths(); }

// The wait window appears only while the index loads and a search is still running.
void TSearchPage::showWaiting(bool loading)
{
    if (loading && Busy())
        m_wait->Start();
    else
        m_wait->Stop();
}

// --- commands ------------------------------------------------------------------------

void TSearchPage::StartSearch() { runSearch(CriteriaFromControls(), true); }

// Pushes a marker rather than the criteria. With an empty scope it sends the same request as
// ClearResults and then shows the empty-scope message.
void TSearchPage::SearchWithinResults()
{
    const TDVASearchData criteria = CriteriaFromControls();
    m_history.PushMarker();
    m_history.ClearRedo();
    if (ScopeIsEmpty()) {
        run({false, true, {}}, true);
        m_emptyScope = true;
        return;
    }
    run({true, false, {criteria}}, true);
}

// m_infoCleared makes finished() blank the info line.
void TSearchPage::ClearResults()
{
    m_history.PushMarker();
    m_history.ClearRedo();
    m_infoCleared = true;
    run({false, true, {}}, true);
}

// The controls are set first and then read back, so the scope and cumulative values come from the
// page's current state. Nothing new is recorded.
void TSearchPage::Undo()
{
    if (const auto criteria = m_history.Undo()) {
        SetControls(*criteria);
        runSearch(CriteriaFromControls(), false);
    }
}

void TSearchPage::Redo()
{
    if (const auto criteria = m_history.Redo()) {
        SetControls(*criteria);
        runSearch(CriteriaFromControls(), false);
    }
}

void TSearchPage::PasteFen()
{
    const QString clip = m_handlers.clipboardText ? m_handlers.clipboardText() : QString();
    TBoard board = EmptyBoard;
    TPieceColor side = pcRed;
    int noCapture = 0, moveNumber = 1;
    // Checked in order: non-empty, shorter than 500 characters, matches the FEN pattern, then
    // parses. The board changes only when all four pass.
    const bool ok = !clip.isEmpty() && clip.size() < 500 && FENBoardPattern().match(clip).hasMatch() &&
                    FENToPosition(clip, board, side, noCapture, moveNumber);
    if (ok)
        m_board->SetPosition(board);
    // The sound reports success or failure when a sound handler exists.
    if (m_handlers.sound)
        m_handlers.sound(ok);
}

void TSearchPage::PickEcco()
{
    if (!m_handlers.pickEcco)
        return;
    const QString code = m_handlers.pickEcco(m_criteria->Ecco().text());
    // Keeps at most three characters, the length the edit accepts.
    if (!code.isEmpty())
        m_criteria->Ecco().setText(code.left(3));
}

// Each position follows one move, so the side to move is swapped first. A single position is
// searched as a normal search, without recording its criteria. With several positions, each one is
// placed on the board in turn to build its criteria, so the board ends up showing the last one. An
// empty scope empties the criteria and marks the message.
void TSearchPage::SearchPositions(const std::vector<TBoard>& positions)
{
    if (positions.empty())
        return;
    switchSideToMove(m_criteria->MoveColor());
    m_history.PushMarker();
    m_history.ClearRedo();
    if (positions.size() == 1) {
        m_board->SetPosition(positions.front());
        runSearch(CriteriaFromControls(), false);
        return;
    }
    // The results of every position together, each record once: the
    // criteria carry `cumulative`, and the setting stays as the user left
    // it whatever happens to the searches.
    TSearchRequest request{false, true, {}};
    for (const TBoard& position : positions) {
        m_board->SetPosition(position);
        TDVASearchData criteria = CriteriaFromControls();
        criteria.cumulative = true;
        request.criteria.push_back(criteria);
    }
    if (ScopeIsEmpty()) {
        request.criteria.clear();
        m_emptyScope = true;
    }
    run(std::move(request), true);
}

void TSearchPage::SearchSimilar(const std::vector<std::pair<TBoard, int>>& positions, const QString& files)
{
    m_history.PushMarker();
    m_history.ClearRedo();
    // A blank files value leaves the request without criteria.
    TSearchRequest request{false, true, {}};
    // With no other library there is nothing to compare with; an empty
    // `files` would mean every library, the chosen one included.
    if (!files.trimmed().isEmpty())
        for (const auto& [board, ply] : positions) {
            TDVASearchData criteria;
            criteria.board = board;
            criteria.step = 10000 + ply;
            criteria.files = files;
            criteria.cumulative = true;
            request.criteria.push_back(criteria);
        }
    run(std::move(request), true);
}

// Sorted ascending, so front() is the topmost selected row.
QList<int> TSearchPage::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_results->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

TDVASearchResult TSearchPage::result(int row) const
{
    TDVASearchResult r;
    m_engine.GetResult(row, r);
    return r;
}

QString TSearchPage::searchFen() const
{
    TBoard board = EmptyBoard;
    m_engine.GetSearchBoard(board);
    // An empty board gives an empty string; otherwise the FEN has red to move with counters 0 and
    // 1.
    return isempty(board) ? QString() : PositionToFEN(board, pcRed, 0, 1);
}

void TSearchPage::OpenResult(int row)
{
    if (Busy() || row < 0 || row >= m_resultModel->Count() || !m_handlers.openResult)
        return;
    // The cursor moves only when the handler reports that the record opened.
    if (m_handlers.openResult(row, result(row), searchFen())) {
        m_cursor = row;
        emit cursorChanged();
    }
}

// Needs a previously opened result. Example: cursor 4 with offset -1 tests row 3.
bool TSearchPage::CanOpenNeighbourResult(int offset) const
{
    if (m_cursor < 0 || Busy())
        return false;
    const int row = m_cursor + offset;
    return row >= 0 && row < m_resultModel->Count();
}

// False when the handler declined, because the cursor then stays where it was.
bool TSearchPage::OpenNeighbourResult(int offset)
{
    if (!CanOpenNeighbourResult(offset))
        return false;
    const int before = m_cursor;
    OpenResult(m_cursor + offset);
    return m_cursor != before;
}

void TSearchPage::OpenSelectedInNewWindow()
{
    const QList<int> rows = SelectedRows();
    if (Busy() || rows.isEmpty() || !m_handlers.openInNewWindow)
        return;
    m_handlers.openInNewWindow(result(rows.front()), searchFen());
}

void TSearchPage::ShowSelectedInLibrary()
{
    const QList<int> rows = SelectedRows();
    if (Busy() || rows.isEmpty() || !m_handlers.showInLibrary)
        return;
    m_handlers.showInLibrary(result(rows.front()));
}

void TSearchPage::CombineSelected()
{
    const QList<int> rows = SelectedRows();
    if (!Busy() && !rows.isEmpty() && m_handlers.combineResults)
        m_handlers.combineResults(rows);
}

void TSearchPage::CopySelected()
{
    const QList<int> rows = SelectedRows();
    if (!Busy() && !rows.isEmpty() && m_handlers.copyResults)
        m_handlers.copyResults(rows);
}

// Nothing is deleted without a confirm handler that returns true.
void TSearchPage::DeleteSelected()
{
    const QList<int> rows = SelectedRows();
    if (Busy() || rows.isEmpty())
        return;
    if (!m_handlers.confirm || !m_handlers.confirm(text(u"删除棋谱", u"刪除棋譜"),
                                                   text(u"是否删除选中的棋谱?", u"是否刪除選中的棋譜?")))
        return;
    // The preview is emptied before deletion because it may show a deleted record.
    m_preview->ShowRecord(QString(), -1); // it may hold a record that goes
    {
        // The progress object lives only inside this block, so it is destroyed before the table
        // refreshes.
        const std::unique_ptr<TTransferProgress> shown =
            m_handlers.progress ? m_handlers.progress() : std::make_unique<TTransferProgress>();
        DeleteSearchResults(m_engine, rows, m_language, *shown, [this](const QString& library) {
            if (m_handlers.libraryChanged)
                m_handlers.libraryChanged(library);
        });
    }
    m_results->clearSelection();
    m_resultModel->Refresh(true);
    m_cursor = -1;
    emit cursorChanged();
    UpdateButtons();
}

// The new setting is stored through the handler, and the results are then cleared. Turning
// accumulation on also brings the preview tab forward.
void TSearchPage::cumulativeClicked(bool on)
{
    if (m_handlers.setCumulative)
        m_handlers.setCumulative(on);
    ClearResults();
    if (on)
        m_tabs->setCurrentWidget(m_preview);
}

void TSearchPage::SelectAllResults()
{
    // Stops resultSelected from loading a preview during the bulk selection.
    m_holdPreview = true;
    m_results->selectAll();
    m_holdPreview = false;
}

void TSearchPage::InvertResultSelection()
{
    const int rows = m_resultModel->rowCount();
    if (rows == 0)
        return;
    m_holdPreview = true;
    // One range covering every cell; Toggle flips each cell's selection.
    const QItemSelection all(m_resultModel->index(0, 0), m_resultModel->index(rows - 1, m_resultModel->columnCount() - 1));
    m_results->selectionModel()->select(all, QItemSelectionModel::Toggle);
    m_holdPreview = false;
}

// The current row's record is loaded by library and guid. With no selection or while busy, the
// preview is emptied.
void TSearchPage::resultSelected()
{
    if (m_holdPreview)
        return;
    const QModelIndex current = m_results->selectionModel()->currentIndex();
    if (!m_results->selectionModel()->hasSelection() || !current.isValid() || Busy()) {
        m_preview->ShowRecord(QString(), -1);
        return;
    }
    const TDVASearchResult r = result(current.row());
    m_preview->ShowRecord(r.library, -1, r.guid);
    m_tabs->setCurrentWidget(m_preview);
}

void TSearchPage::UpdateButtons()
{
    const bool idle = !Busy();
    const bool rows = m_resultModel->Count() > 0;
    m_within->setEnabled(idle && rows);
    // Clearing is offered only when results accumulate.
    m_clear->setEnabled(idle && rows && cumulativeSetting());
    // Enabled only while the clipboard handler returns non-empty text.
    m_paste->setEnabled(m_handlers.clipboardText && !m_handlers.clipboardText().isEmpty());
    m_undo->setEnabled(m_history.CanUndo());
    m_redo->setEnabled(m_history.CanRedo());
    // Blocks the box's signals while it is synced to the stored setting.
    const QSignalBlocker block(&m_criteria->Cumulative());
    m_criteria->Cumulative().setChecked(cumulativeSetting());
}

} // namespace dv
