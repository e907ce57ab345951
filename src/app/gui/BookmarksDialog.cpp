/*
 * A dialog that edits its own copy of the bookmarks, held in a TBookmarkList and shown in a
 * single-selection tree. Each command asks the list to change (Add, Replace, Delete, MoveUp,
 * MoveDown); only when the list reports success does it rebuild the view with Refresh and select
 * the affected row. UpdateButtons then enables commands from the selection and the list's CanAdd
 * and CanReplace. Opening stores the chosen item and accepts, and closing rejects, leaving Chosen
 * empty.
 */
#include "BookmarksDialog.h"

#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dv {

TBookmarksDialog::TBookmarksDialog(const QList<TBookmarksItem>& bookmarks, const TBookmarksItem& current,
                                   TLanguage language, QWidget* parent)
    : QDialog(parent)
    , m_list(bookmarks)
    , m_current(current)
    , m_view(new QTreeWidget)
    , m_open(new QPushButton(QStringLiteral("打开(&O)")))
    , m_add(new QPushButton(QStringLiteral("新增(&A)")))
    , m_replace(new QPushButton(QStringLiteral("替换(&R)")))
    , m_delete(new QPushButton(QStringLiteral("删除(&D)")))
    , m_up(new QPushButton(QStringLiteral("↑")))
    , m_down(new QPushButton(QStringLiteral("↓")))
{
    setObjectName(QStringLiteral("BookmarksForm"));
    setWindowTitle(QStringLiteral("书签"));
    m_view->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("标记时间"), QStringLiteral("标题"), QStringLiteral("文件")});
    m_view->setRootIsDecorated(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->header()->setStretchLastSection(true);
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_open, m_add, m_replace, m_delete, m_up, m_down, close})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    connect(m_open, &QPushButton::clicked, this, &TBookmarksDialog::OpenSelected);
    connect(m_view, &QTreeWidget::itemDoubleClicked, this, &TBookmarksDialog::OpenSelected);
    connect(m_add, &QPushButton::clicked, this, &TBookmarksDialog::AddCurrent);
    connect(m_replace, &QPushButton::clicked, this, &TBookmarksDialog::ReplaceSelected);
    connect(m_delete, &QPushButton::clicked, this, &TBookmarksDialog::DeleteSelected);
    connect(m_up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_view, &QTreeWidget::itemSelectionChanged, this, &TBookmarksDialog::UpdateButtons);

    ConvertWindowTexts(*this, language);
    // -1 selects no row, so at first only adding can be enabled.
    Refresh(-1);
    resize(640, 360);
}

int TBookmarksDialog::Selected() const
{
    const QTreeWidgetItem* item = m_view->currentItem();
    // A current item that is not also selected counts as no selection, giving -1.
    return item && item->isSelected() ? m_view->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void TBookmarksDialog::Select(int index)
{
    // topLevelItem gives null for an index out of range, -1 included, so then nothing is selected
    // but the buttons are still updated.
    if (QTreeWidgetItem* item = m_view->topLevelItem(index))
        m_view->setCurrentItem(item);
    UpdateButtons();
}

void TBookmarksDialog::Refresh(int select)
{
    // The rows are rebuilt from scratch and numbered from 1, as "1.", "2.", and so on.
    m_view->clear();
    int number = 0;
    for (const TBookmarksItem& item : m_list.Items())
        m_view->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(++number) + u'.', item.Time, item.Title, item.LibFile}));
    Select(select);
}

void TBookmarksDialog::UpdateButtons()
{
    const int selected = Selected();
    m_open->setEnabled(selected >= 0);
    m_add->setEnabled(m_list.CanAdd(m_current));
    m_replace->setEnabled(m_list.CanReplace(selected, m_current));
    m_delete->setEnabled(selected >= 0);
    m_up->setEnabled(selected > 0);
    // Moving down needs a row after the selected one; moving up needs one before it.
    m_down->setEnabled(selected >= 0 && selected < m_list.Count() - 1);
}

void TBookmarksDialog::OpenSelected()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    // The row index is valid in Items() because Refresh lists the items in the same order.
    m_chosen = m_list.Items()[selected];
    accept();
}

void TBookmarksDialog::AddCurrent()
{
    if (m_list.Add(m_current))
        Refresh(m_list.Count() - 1);
}

void TBookmarksDialog::ReplaceSelected()
{
    const int selected = Selected();
    if (m_list.Replace(selected, m_current))
        Refresh(selected);
}

void TBookmarksDialog::DeleteSelected()
{
    const int selected = Selected();
    if (m_list.Delete(selected))
        Refresh(std::min(selected, m_list.Count() - 1));
}

void TBookmarksDialog::MoveSelected(int delta)
{
    const int selected = Selected();
    // The selection follows the moved bookmark: moving up from row 3 selects row 2.
    if (delta < 0 ? m_list.MoveUp(selected) : m_list.MoveDown(selected))
        Refresh(selected + delta);
}

} // namespace dv
