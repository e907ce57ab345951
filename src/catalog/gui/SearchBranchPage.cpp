/*
 * Shows the continuations from the last searched position as a table, next to a small board and a
 * button that asks for new searches. Fill copies the engine's branch entries and searched board
 * into the model rows and m_searched. Each later board view and position list is derived by
 * playing a row's move on m_searched, so Fill (or Clear) must run before selections mean anything.
 * Selecting rows updates the board and enables the button. The button, or a double-click on a
 * continuation, gathers up to 200 positions after the selected moves and emits searchPositions.
 */
#include "SearchBranchPage.h"

#include "catalog/DVASearch.h"
#include "core/Rules.h"
#include "presentation/BoardBox.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace dv {

namespace {

// The texts array in data, the captions in headerData and the widths in the page constructor all
// have this many entries, in the same column order.
constexpr int ColumnCount = 9;

// Works on a copy, so m_searched stays the common start for every row. The entry's from and to
// squares are played on that copy.
TBoard positionAfter(const TBoard& searched, const TSearchBranchEntry& e)
{
    TBoard board = searched;
    move(board, e.fx, e.fy, e.tx, e.ty);
    return board;
}

} // namespace

TBranchListModel::TBranchListModel(TScriptConverter toInterfaceScript, QObject* parent)
    : QAbstractTableModel(parent)
    , m_toScript(std::move(toInterfaceScript))
{
}

// Moves the rows in between the reset calls, so attached views drop their old indexes and
// selection before the new rows appear.
void TBranchListModel::SetRows(std::vector<TBranchRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A flat table: any valid parent has no children.
int TBranchListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TBranchListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Answers only the background and display roles. A row past the end gives an empty variant.
QVariant TBranchListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const TBranchRow& row = m_rows[std::size_t(index.row())];
    // The summary row gets no tint even when it is flagged best.
    if (role == Qt::BackgroundRole)
        return row.best && !row.summary ? QVariant(QBrush(QColor::fromRgb(BestRowColour))) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // Pointers in column order. The column is trusted to lie in 0..8 because columnCount reports
    // nine.
    const QString* texts[ColumnCount] = {&row.number,    &row.move,  &row.redWins, &row.blackWins, &row.draws,
                                         &row.games,     &row.winRate, &row.drawRate, &row.share};
    return *texts[index.column()];
}

// Horizontal display captions are passed through the script converter when one is set. Other
// orientations and roles go to the base class.
QVariant TBranchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char16_t* const captions[ColumnCount] = {u"序", u"着法", u"红胜", u"黑胜", u"和棋",
                                                          u"局数", u"胜率", u"和率", u"比重"};
    if (section < 0 || section >= ColumnCount)
        return {};
    const QString caption = QString::fromUtf16(captions[section]);
    return m_toScript ? m_toScript(caption) : caption;
}

// The model gets its own copy of the converter. The button starts disabled and is enabled only
// once a continuation is shown.
TSearchBranchPage::TSearchBranchPage(TLanguage language, TScriptConverter toInterfaceScript, QWidget* parent)
    : QWidget(parent)
    , m_language(language)
    , m_toScript(toInterfaceScript)
    , m_model(new TBranchListModel(toInterfaceScript, this))
    , m_list(new QTableView(this))
    , m_board(new TBoardBox(this))
    , m_button(new QPushButton(QStringLiteral("搜索选中的变着盘面"), this))
{
    m_list->setObjectName(QStringLiteral("listviewSearchBranch"));
    m_board->setObjectName(QStringLiteral("BoardBoxSearchBranch"));
    m_button->setObjectName(QStringLiteral("sbSearchBranch"));
    m_button->setEnabled(false);
    // setModel creates the selection model that is connected below, so this call must come before
    // the connect.
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several continuations go into one search request.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(20);
    static const int widths[ColumnCount] = {34, 60, 48, 48, 48, 48, 40, 40, 40};
    for (int c = 0; c < ColumnCount; ++c)
        m_list->setColumnWidth(c, widths[c]);
    m_board->setMinimumSize(180, 200);
    m_board->SetPosition(EmptyBoard);

    auto* side = new QVBoxLayout;
    side->addWidget(m_board, 1);
    side->addWidget(m_button);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 3);
    layout->addLayout(side, 2);

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    connect(m_button, &QPushButton::clicked, this, [this] { pressButton(); });
    // A double-click on a continuation first updates the board, then searches every selected
    // continuation. A double-click on the summary row only disables the button.
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const auto& rows = m_model->Rows();
        if (index.row() < int(rows.size()) && !rows[std::size_t(index.row())].summary) {
            selectionChanged();
            pressButton();
        } else {
            m_button->setEnabled(false);
        }
    });
}

// Sizes the entry vector from the engine's branch count and fills each entry by its index.
// m_searched is read before BranchListRows so the rows are built against it. SetRows drops the
// selection, which is why the button is disabled and the marks are cleared.
void TSearchBranchPage::Fill(const TDVASearch& search)
{
    std::vector<TSearchBranchEntry> entries(std::size_t(search.GetBranchCount()));
    for (int i = 0; i < int(entries.size()); ++i)
        search.GetBranch(i, entries[std::size_t(i)]);
    search.GetSearchBoard(m_searched);
    m_model->SetRows(BranchListRows(entries, m_searched, m_language, m_toScript));
    m_button->setEnabled(false);
    m_board->ClearMarks();
    m_board->SetPosition(m_model->Rows().empty() ? EmptyBoard : m_searched);
    m_board->Redraw();
}

void TSearchBranchPage::Clear()
{
    m_searched = EmptyBoard;
    m_model->SetRows({});
    m_button->setEnabled(false);
    m_board->ClearMarks();
    m_board->SetPosition(EmptyBoard);
    m_board->Redraw();
}

// Sorting by row gives top-to-bottom order whatever order the rows were clicked in. Summary rows
// are skipped before the limit test. Example: limit 2 with rows 0 (summary), 3, 5 and 7 selected
// gives the positions after rows 3 and 5.
std::vector<TBoard> TSearchBranchPage::SelectedPositions(int limit) const
{
    QModelIndexList selected = m_list->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<TBoard> positions;
    for (const QModelIndex& index : selected) {
        const TBranchRow& row = m_model->Rows()[std::size_t(index.row())];
        if (row.summary)
            continue;
        if (int(positions.size()) >= limit)
            break;
        positions.push_back(positionAfter(m_searched, row.entry));
    }
    return positions;
}

void TSearchBranchPage::selectionChanged()
{
    const auto& rows = m_model->Rows();
    const QItemSelectionModel& selection = *m_list->selectionModel();
    if (!selection.hasSelection()) {
        m_button->setEnabled(false);
        return;
    }
    // The row just clicked, else the first continuation selected; the
    // summary row alone changes nothing.
    int shown = selection.currentIndex().row();
    // True for an in-range, selected, non-summary row.
    const auto continuation = [&](int row) {
        return row >= 0 && row < int(rows.size()) && !rows[std::size_t(row)].summary && selection.isRowSelected(row);
    };
    if (!continuation(shown)) {
        shown = -1;
        for (int row = 0; row < int(rows.size()) && shown < 0; ++row)
            if (continuation(row))
                shown = row;
    }
    // Only the summary row is selected: the board and the button keep their previous state.
    if (shown < 0)
        return;
    const TSearchBranchEntry& e = rows[std::size_t(shown)].entry;
    m_board->SetPosition(positionAfter(m_searched, e));
    m_board->SetLastMove(e.fx, e.fy, e.tx, e.ty);
    m_board->Redraw();
    m_button->setEnabled(true);
}

void TSearchBranchPage::pressButton()
{
    // At most 200 positions per request. An empty list emits nothing.
    const std::vector<TBoard> positions = SelectedPositions(200);
    if (!positions.empty())
        emit searchPositions(positions);
}

} // namespace dv
