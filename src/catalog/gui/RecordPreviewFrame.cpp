/*
 * Shows one record in a board preview with navigation buttons, a move slider, a branch box and a
 * header-value list, all driven by the `TRecordPreview` member. The controls call into
 * `m_preview`. Its `changed` signal runs `refresh`, which copies the preview's state back into the
 * widgets. `m_refreshing` is set during `refresh` so that the slider's and branch box's own
 * signals do not feed back into the preview. The board's context menu copies the shown position,
 * and `arrange` switches between stacked and side-by-side layouts.
 */
#include "RecordPreviewFrame.h"

#include "core/TextDiagram.h"
#include "presentation/BoardBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace dv {

namespace {

// The same hint serves as both the tooltip and the status tip.
QToolButton* navigationButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TRecordPreviewFrame::TRecordPreviewFrame(TLanguage language, QWidget* parent)
    : QWidget(parent)
    , m_preview(language)
    , m_board(new TBoardBox(this))
    , m_first(navigationButton(this, QStyle::SP_MediaSkipBackward, QStringLiteral("跳至开局")))
    , m_prev(navigationButton(this, QStyle::SP_MediaSeekBackward, QStringLiteral("上一步")))
    , m_next(navigationButton(this, QStyle::SP_MediaSeekForward, QStringLiteral("下一步")))
    , m_last(navigationButton(this, QStyle::SP_MediaSkipForward, QStringLiteral("跳至结局")))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_branches(new QComboBox(this))
    , m_properties(new QTreeView(this))
{
    setObjectName(QStringLiteral("RecordPreviewFrame"));
    m_board->SetLanguage(language);
    m_board->SetCurrColor(0); // a preview is looked at, not played on
    m_slider->setToolTip(QStringLiteral("拖动可快速跳转棋步."));
    // The slider has no range until the first `refresh`.
    m_slider->setMaximum(0);
    m_branches->setToolTip(QStringLiteral("预览时这儿可以选择变着."));
    m_branches->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_properties->setModel(&m_preview.Properties());
    m_properties->setRootIsDecorated(false);
    m_properties->setUniformRowHeights(true);
    m_properties->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_properties->header()->resizeSection(0, 80);

    arrange(false);

    connect(m_first, &QToolButton::clicked, this, [this] { m_preview.First(); });
    connect(m_prev, &QToolButton::clicked, this, [this] { m_preview.Prev(); });
    connect(m_next, &QToolButton::clicked, this, [this] { stepForward(); });
    connect(m_last, &QToolButton::clicked, this, [this] { m_preview.Last(); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // `setValue` in `refresh` emits `valueChanged`. The flag and the position check keep that
        // from sending the preview back to where it already is.
        if (!m_refreshing && value != m_preview.SliderPosition())
            m_preview.GoTo(value);
    });
    connect(m_branches, &QComboBox::activated, this, [this](int index) {
        if (!m_refreshing)
            m_preview.SelectBranch(index);
    });
    connect(&m_preview, &TRecordPreview::changed, this, [this] { refresh(); });

    // The preview board's menu: its position as FEN, picture or text diagram.
    const auto add = [this](const QString& caption, std::function<void()> copy) {
        auto* action = new QAction(caption, m_board);
        connect(action, &QAction::triggered, this, std::move(copy));
        m_board->addAction(action);
    };
    add(QStringLiteral("复制&FEN"),
        [this] { QGuiApplication::clipboard()->setText(m_preview.Record().GetCurrentFEN()); });
    add(QStringLiteral("复制图形(&P)"), [this] { QGuiApplication::clipboard()->setImage(m_board->ImgBuffer()); });
    add(QStringLiteral("复制棋图(&T)"), [this] {
        QGuiApplication::clipboard()->setText(maketext(m_board->Position(), m_preview.Language()));
    });
    m_board->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The first `refresh` makes the widgets match the preview's initial state.
    refresh();
}

// Below each other: the board, the buttons, the continuations, the header
// values. Side by side: the board alone at the left, everything else in a
// column at its right, so that the frame is no taller than the board.
void TRecordPreviewFrame::arrange(bool sideBySide)
{
    delete layout(); // the widgets stay; only their places change
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {m_first, m_prev, m_next, m_last})
        buttons->addWidget(b);
    buttons->addWidget(m_slider, 1);
    // A layout created with `this` as parent is installed only when the widget has none, which is
    // why the old one is deleted first.
    auto* layout = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(2, 2, 2, 2);
    if (sideBySide) {
        // The board keeps its own size in both arrangements. The side column takes the stretch.
        layout->addWidget(m_board, 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->addWidget(m_properties, 1);
        column->addLayout(buttons);
        column->addWidget(m_branches);
        layout->addLayout(column, 1);
    } else {
        layout->addWidget(m_board, 0, Qt::AlignHCenter);
        layout->addLayout(buttons);
        layout->addWidget(m_branches);
        layout->addWidget(m_properties, 1);
    }
}

void TRecordPreviewFrame::SetSideBySide(bool on) { arrange(on); }

void TRecordPreviewFrame::ShowRecord(const QString& path, int index, const QString& guid)
{
    // The GUID is forwarded with the path and index.
    m_preview.ShowRecord(path, index, guid);
    // Even when the preview keeps its record the slider starts from nothing
    // while updates are off.
    if (!m_preview.UpdateEnabled())
        m_slider->setMaximum(0);
}

void TRecordPreviewFrame::stepForward()
{
    if (!m_preview.CanGoForward())
        return;
    // The position before the step is kept so the board can animate from it to the new move's from
    // and to squares.
    const TBoard before = m_preview.Record().board();
    // Painting is held before `Next`, so any refresh that `Next` causes happens before
    // `AnimateMove` runs.
    m_board->HoldPaint();
    m_preview.Next();
    const TMoveNode& node = m_preview.Record().currmovenode();
    m_board->AnimateMove(before, node.from.x, node.from.y, node.to.x, node.to.y);
}

void TRecordPreviewFrame::refresh()
{
    m_refreshing = true;
    const TMoveManage& record = m_preview.Record();
    const TMoveNode& node = record.currmovenode();
    // During an animation the board is left alone, so the move plays out instead of jumping to the
    // final position.
    if (!m_board->Animating()) {
        m_board->SetPosition(record.board());
        m_board->SetLastMove(node.from.x, node.from.y, node.to.x, node.to.y);
        m_board->Redraw();
    }
    m_first->setEnabled(m_preview.CanGoBack());
    m_prev->setEnabled(m_preview.CanGoBack());
    m_next->setEnabled(m_preview.CanGoForward());
    m_last->setEnabled(m_preview.CanGoForward());
    int current = 0;
    // `BranchEntries` fills `current` with the entry to select.
    const QStringList entries = m_preview.BranchEntries(current);
    m_branches->clear();
    m_branches->addItems(entries);
    m_branches->setCurrentIndex(current);
    // The maximum is set before the value, because `setValue` clamps to the slider's range.
    m_slider->setMaximum(m_preview.SliderMaximum());
    m_slider->setValue(m_preview.SliderPosition());
    m_refreshing = false;
}

} // namespace dv
