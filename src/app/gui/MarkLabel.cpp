/*
 * Keeps a marked flag and recolours the label's text to match it: pure red while marked, the
 * application palette's text colour once unmarked.
 */
#include "MarkLabel.h"

#include <QApplication>

namespace dv {

TMarkLabel::TMarkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

void TMarkLabel::SetMarked(bool marked)
{
    m_marked = marked;
    QPalette colours = palette();
    // The unmarked colour comes from the application palette, not the label's own, so a cleared
    // mark drops the red.
    colours.setColor(QPalette::WindowText,
                     marked ? QColor(255, 0, 0) : QApplication::palette(this).color(QPalette::WindowText));
    setPalette(colours);
}

void TMarkLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace dv
