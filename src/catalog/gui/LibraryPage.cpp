/*
 * Builds the library page and keeps its parts in step: the tree with its find box and buttons on
 * the left, and on the right the move buttons over three tabs (the record list with the preview,
 * the resource list, and the information tab). The tree drives `m_lists`, whose `shown` signal
 * runs `listsShown`, which points the record list at the records model in library mode and at the
 * libraries model otherwise. Selection changes in the record list reach the preview through
 * `recordSelectionChanged`. Bulk selection work holds preview updates off until it is done.
 * Warnings and sounds go out through the optional `m_handlers`.
 */
#include "LibraryPage.h"

#include "DVLTreeView.h"
#include "LibraryListView.h"
#include "RecordPreviewFrame.h"

#include "catalog/CatalogText.h"
#include "catalog/DVLNode.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace dv {

// `m_lists` is built from `m_tree->Model()`, so `m_tree` must stay declared before `m_lists` in
// the class, because members are initialised in declaration order. The handlers start empty, so
// `warn` and `sound` do nothing until `SetHandlers` is called.
TLibraryPage::TLibraryPage(const TPinyinFirst& pinyin, TLanguage language, QWidget* parent)
    : QWidget(parent)
    , m_language(language)
    , m_tree(new TDVLTreeView(pinyin, this))
    , m_lists(m_tree->Model(), this)
    , m_find(new QLineEdit(this))
    , m_up(new QPushButton(QStringLiteral("向上"), this))
    , m_locate(new QPushButton(QStringLiteral("定位"), this))
    , m_moveUp(new QToolButton(this))
    , m_moveDown(new QToolButton(this))
    , m_tabs(new QTabWidget(this))
    , m_recordTab(new QWidget(m_tabs))
    , m_resourceTab(new QWidget(m_tabs))
    , m_recordSplitter(new QSplitter(Qt::Horizontal, m_recordTab))
    , m_recordList(new TLibraryListView(m_recordSplitter))
    , m_preview(new TRecordPreviewFrame(language, m_recordSplitter))
    , m_resourceList(new TLibraryListView(m_resourceTab))
    , m_resourceView(new QWidget(m_resourceTab))
    , m_propertyList(new QTreeView(m_tabs))
    , m_comment(new QPlainTextEdit(m_tabs))
{
    setObjectName(QStringLiteral("LibraryPage"));
    m_tree->setObjectName(QStringLiteral("DVLTreeViewMain"));
    m_tree->AttachLists(&m_lists);
    m_lists.SetLanguage(language);
    m_find->setObjectName(QStringLiteral("LibraryFindBox"));
    m_find->setPlaceholderText(QStringLiteral("请输入需要查找的棋库名"));
    m_up->setToolTip(QStringLiteral("选择上一级文件夹"));
    m_locate->setToolTip(QStringLiteral("在列表中定位当前打开的棋谱"));
    m_moveUp->setArrowType(Qt::UpArrow);
    m_moveUp->setText(QStringLiteral("上移"));
    m_moveUp->setToolTip(QStringLiteral("上移"));
    m_moveDown->setArrowType(Qt::DownArrow);
    m_moveDown->setText(QStringLiteral("下移"));
    m_moveDown->setToolTip(QStringLiteral("下移"));
    for (QToolButton* b : {m_moveUp, m_moveDown})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_recordList->setObjectName(QStringLiteral("DVLRecordList"));
    m_resourceList->setObjectName(QStringLiteral("DVLResourceList"));
    // The resource list is given its model here and again in every `listsShown`.
    m_resourceList->SetListModel(&m_lists.Resources());
    m_resourceView->setObjectName(QStringLiteral("ResourceView"));
    m_propertyList->setModel(&m_lists.Properties());
    m_propertyList->setRootIsDecorated(false);
    m_propertyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 of the information tab's property list starts 100 pixels wide.
    m_propertyList->header()->resizeSection(0, 100);
    m_comment->setReadOnly(true);

    // Left: the tree, the find box and its buttons.
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_tree, 1);
    leftLayout->addWidget(m_find);
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(m_up);
    leftButtons->addWidget(m_locate);
    leftLayout->addLayout(leftButtons);

    // Right: the move buttons over the tabs.
    m_recordSplitter->addWidget(m_recordList);
    m_recordSplitter->addWidget(m_preview);
    m_recordSplitter->setStretchFactor(0, 1);
    auto* recordLayout = new QVBoxLayout(m_recordTab);
    recordLayout->setContentsMargins(0, 0, 0, 0);
    recordLayout->addWidget(m_recordSplitter);
    auto* resourceSplitter = new QSplitter(Qt::Horizontal, m_resourceTab);
    resourceSplitter->addWidget(m_resourceList);
    resourceSplitter->addWidget(m_resourceView);
    auto* resourceLayout = new QVBoxLayout(m_resourceTab);
    resourceLayout->setContentsMargins(0, 0, 0, 0);
    resourceLayout->addWidget(resourceSplitter);
    auto* infoTab = new QSplitter(Qt::Vertical, m_tabs);
    infoTab->addWidget(m_propertyList);
    infoTab->addWidget(m_comment);
    m_tabs->addTab(m_recordTab, QStringLiteral("棋谱列表"));
    m_tabs->addTab(m_resourceTab, QStringLiteral("资源列表"));
    m_tabs->addTab(infoTab, QStringLiteral("棋库信息"));

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* moveButtons = new QHBoxLayout;
    moveButtons->addWidget(m_moveUp);
    moveButtons->addWidget(m_moveDown);
    moveButtons->addStretch(1);
    rightLayout->addLayout(moveButtons);
    rightLayout->addWidget(m_tabs, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 760});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);

    connect(&m_lists, &TDVLLists::shown, this, &TLibraryPage::listsShown);
    connect(m_recordList, &TLibraryListView::headerClicked, this, &TLibraryPage::headerClicked);
    connect(m_recordList, &QAbstractItemView::doubleClicked, this, &TLibraryPage::rowActivated);
    // A click that leaves the current index where it is does not emit `currentChanged`, so clicks
    // also refresh the preview.
    connect(m_recordList, &QAbstractItemView::clicked, this, [this] { recordSelectionChanged(); });
    connect(m_find, &QLineEdit::returnPressed, this, &TLibraryPage::FindNext);
    // The up button acts on the tree directly. The lists follow through the tree's link to
    // `m_lists`.
    connect(m_up, &QPushButton::clicked, m_tree, &TDVLTreeView::SelectParent);
    connect(m_moveUp, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
    connect(m_moveDown, &QToolButton::clicked, this, [this] { MoveSelected(1); });
    // The filter lets Select All on the record list go through `SelectAllRecords` (see
    // `eventFilter`).
    m_recordList->installEventFilter(this);
    // Run once now so the record list has a model from the start and its first selection model
    // gets the `currentChanged` connection.
    listsShown();
}

QString TLibraryPage::LibraryPath() const
{
    const TDVLNode* node = m_lists.Current();
    return node && node->IsLibrary() ? node->path : QString();
}

void TLibraryPage::sound(bool ok)
{
    if (m_handlers.sound)
        m_handlers.sound(ok);
}

void TLibraryPage::listsShown()
{
    // Library mode lists the records of one library. Any other mode lists the libraries of a
    // folder in the same view.
    const bool library = m_lists.Mode() == TDVLLists::TMode::Library;
    QAbstractItemModel* model = library ? static_cast<QAbstractItemModel*>(&m_lists.Records())
                                        : static_cast<QAbstractItemModel*>(&m_lists.Libraries());
    QItemSelectionModel* before = m_recordList->selectionModel();
    m_recordList->SetListModel(model);
    // Setting a model can replace the selection model. Only a new one is connected, so a reused
    // one does not get a second connection and run `recordSelectionChanged` twice per change.
    if (m_recordList->selectionModel() != before || before == nullptr)
        connect(m_recordList->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { recordSelectionChanged(); });
    m_recordList->header()->setSortIndicatorShown(library);
    // The indicator is reset to column 0 ascending on every switch but shown only in library mode.
    m_recordList->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_resourceList->SetListModel(&m_lists.Resources());
    m_comment->setPlainText(m_lists.Comment());
    // Updates are turned back on before the preview is cleared with an empty path and index -1.
    // This matters because `ShowRecord` treats the slider differently while updates are off.
    m_preview->SetUpdateEnabled(true);
    m_preview->ShowRecord(QString(), -1);
    m_preview->setVisible(library);
    m_resourceList->setEnabled(library);
    // The resource list is disabled outside library mode, so the record tab is brought to the
    // front.
    if (!library)
        m_tabs->setCurrentWidget(m_recordTab);
}

void TLibraryPage::recordSelectionChanged()
{
    // Folder listings have nothing to preview.
    if (m_lists.Mode() != TDVLLists::TMode::Library)
        return;
    const QList<int> rows = m_recordList->SelectedRows();
    const QModelIndex current = m_recordList->currentIndex();
    // The preview follows the current row only while that row is selected. For example, with rows
    // {2,5} selected and 5 current, row 5 is shown. A ctrl-click that deselects 5 leaves {2} with
    // 5 still current, and the preview stays as it was. An empty selection clears it.
    if (rows.isEmpty() || !current.isValid() || !rows.contains(current.row())) {
        if (rows.isEmpty())
            m_preview->ShowRecord(QString(), -1);
        return;
    }
    const TRecordListModel& records = m_lists.Records();
    // The record is named by the library path together with the model's stored index and GUID for
    // the view row, not by the view row itself.
    m_preview->ShowRecord(LibraryPath(), records.StoredIndex(current.row()), records.Guid(current.row()));
}

void TLibraryPage::headerClicked(int column)
{
    if (m_lists.Mode() != TDVLLists::TMode::Library)
        return;
    // `SortBy` decides the column and direction. The indicator is read back from the model, so a
    // repeated click on the same column shows whatever direction the model chose.
    TRecordListModel& records = m_lists.Records();
    records.SortBy(column);
    m_recordList->header()->setSortIndicator(records.SortColumn(),
                                             records.Ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    // After sorting, the old row numbers no longer point at the same records, so the selection is
    // dropped.
    m_recordList->clearSelection();
}

void TLibraryPage::rowActivated(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // A double click in library mode opens a record. In the library-list mode it navigates the
    // tree to that library. Any other mode ignores it.
    if (m_lists.Mode() == TDVLLists::TMode::Library) {
        emit recordActivated(index.row());
    } else if (m_lists.Mode() == TDVLLists::TMode::LibraryList) {
        const QString path = m_lists.Libraries().Row(index.row()).path;
        m_tree->SelectPath(path);
    }
}

void TLibraryPage::SelectAllRecords()
{
    // Preview updates are held off while the whole selection changes and then turned back on.
    m_preview->SetUpdateEnabled(false);
    m_recordList->selectAll();
    m_preview->SetUpdateEnabled(true);
}

void TLibraryPage::InvertRecordSelection()
{
    QAbstractItemModel* model = m_recordList->model();
    if (!model)
        return;
    const QList<int> selected = m_recordList->SelectedRows();
    QList<int> inverted;
    // For example, 5 rows with {1,3} selected give {0,2,4}. An empty model gives an empty list.
    for (int row = 0; row < model->rowCount(); ++row)
        if (!selected.contains(row))
            inverted << row;
    m_preview->SetUpdateEnabled(false);
    m_recordList->SelectRows(inverted);
    m_preview->SetUpdateEnabled(true);
}

void TLibraryPage::MoveSelected(int offset)
{
    bool moved = false;
    m_preview->SetUpdateEnabled(false);
    // The resource tab takes precedence whatever the mode. Otherwise the mode decides between
    // records and libraries.
    if (m_tabs->currentWidget() == m_resourceTab) {
        QList<int> rows = m_resourceList->SelectedRows();
        moved = m_lists.MoveSelectedResources(rows, offset);
        if (moved)
            m_resourceList->SelectRows(rows);
    } else if (m_lists.Mode() == TDVLLists::TMode::Library) {
        const TRecordListModel& records = m_lists.Records();
        // Records move only in stored order. Sorting by column 2, or by column 0 descending, is
        // refused with a warning and the refusal sound. Updates are turned back on first because
        // this path returns early.
        if (records.SortColumn() != 0 || !records.Ascending()) {
            m_preview->SetUpdateEnabled(true);
            if (m_handlers.warn)
                m_handlers.warn(offset < 0 ? CatalogText(m_language, u"棋谱上移", u"棋譜上移")
                                           : CatalogText(m_language, u"棋谱下移", u"棋譜下移"),
                                CatalogText(m_language, u"棋谱必须是以序号排序并且正序才能移动.",
                                            u"棋譜必須是以序號排序並且正序才能移動."));
            sound(false);
            return;
        }
        // `rows` is handed to the move and then reselected, so whatever it holds after the call
        // becomes the selection.
        QList<int> rows = m_recordList->SelectedRows();
        moved = m_lists.MoveSelectedRecords(rows, offset);
        if (moved)
            m_recordList->SelectRows(rows);
    } else if (m_lists.Mode() == TDVLLists::TMode::LibraryList) {
        QList<int> rows = m_recordList->SelectedRows();
        moved = m_lists.MoveSelectedLibraries(rows, offset);
        if (moved)
            m_recordList->SelectRows(rows);
    }
    m_preview->SetUpdateEnabled(true);
    // `moved` stays false when no branch applied or the move failed, which plays the refusal
    // sound.
    sound(moved);
}

void TLibraryPage::FindNext()
{
    const QString text = m_find->text();
    // An empty box does nothing and plays no sound.
    if (text.isEmpty())
        return;
    // Selecting the text lets the next typing replace it.
    m_find->selectAll();
    sound(m_tree->FindNext(text));
}

bool TLibraryPage::LocateRecord(const QString& path, const QString& guid)
{
    // The tree is moved first. If the path does not lead to library mode, there are no records to
    // search.
    m_tree->SelectPath(path);
    if (m_lists.Mode() != TDVLLists::TMode::Library)
        return false;
    const int row = m_lists.Records().RowOfGuid(guid);
    if (row < 0)
        return false;
    m_tabs->setCurrentWidget(m_recordTab);
    m_recordList->SelectRows({row});
    // The current index is set after the selection so that `recordSelectionChanged` finds the row
    // among the selected ones. The explicit call covers a row that was already current, which
    // emits no `currentChanged`.
    m_recordList->setCurrentIndex(m_recordList->model()->index(row, 0));
    recordSelectionChanged();
    return true;
}

bool TLibraryPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only Select All on the record list is taken, and it is consumed. Every other event goes on
    // unchanged.
    if (watched == m_recordList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        SelectAllRecords();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dv
