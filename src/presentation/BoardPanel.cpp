/*
 * Lays out the board panel: the board view stays at its own size and is centred, and the two
 * player labels are placed above and below it across the full panel width. The layout is redone
 * whenever the panel is resized, the board box is resized or turned, or the label texts change.
 * The label above the board is Black's, or Red's while the board is upside down.
 */
#include "BoardPanel.h"

#include "BoardBox.h"
#include "BoardPanelGeometry.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

namespace dv {

TBoardPanel::TBoardPanel(QWidget* parent)
    : QWidget(parent)
    , m_board(new TBoardBox(this))
    , m_redLabel(new QLabel(this))
    , m_blackLabel(new QLabel(this))
{
    // Plain text, so a player name is never read as rich text markup.
    for (QLabel* label : {m_redLabel, m_blackLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
    }
    // A new skin or a turned board changes the board's size or which side
    // sits on top.
    connect(m_board, &TBoardBox::InversionChanged, this, &TBoardPanel::Arrange);
    // The board box can change size on its own, for example with a new skin, and a board of a new
    // size has to be centred again.
    m_board->installEventFilter(this);
}

void TBoardPanel::SetLabels(const QString& redText, const QString& blackText)
{
    m_redLabel->setText(redText);
    m_blackLabel->setText(blackText);
    // A new text can change the label's size hint, and so the label height used for placement.
    Arrange();
}

void TBoardPanel::SetBackgroundColor(int bgColor)
{
    // Zero restores the default palette and stops filling, so the panel shows whatever lies behind
    // it.
    if (bgColor == 0) {
        setAutoFillBackground(false);
        setPalette(QPalette());
        return;
    }
    QPalette colours = palette();
    // The low byte is red, then green, then blue; for example 197121 (1 + 2*256 + 3*65536) gives
    // red 1, green 2, blue 3.
    colours.setColor(QPalette::Window, QColor(bgColor & 0xFF, (bgColor >> 8) & 0xFF, (bgColor >> 16) & 0xFF));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TBoardPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

bool TBoardPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_board && event->type() == QEvent::Resize)
        Arrange();
    return QWidget::eventFilter(watched, event);
}

void TBoardPanel::Arrange()
{
    // Both labels are given the red label's height, so they get the same size.
    const int labelHeight = m_redLabel->sizeHint().height();
    const TBoardPanelPlacement placement = PlaceBoardInPanel(size(), m_board->size(), labelHeight);
    m_board->move(placement.board.topLeft());
    const bool upsideDown = m_board->TopBottomInversion();
    QLabel* upper = upsideDown ? m_redLabel : m_blackLabel;
    QLabel* lower = upsideDown ? m_blackLabel : m_redLabel;
    upper->setGeometry(0, placement.upperLabelTop, width(), labelHeight);
    lower->setGeometry(0, placement.lowerLabelTop, width(), labelHeight);
}

} // namespace dv
