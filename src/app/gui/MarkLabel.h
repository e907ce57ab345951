#pragma once

#include <QLabel>

namespace dv {

// A field label of the record header editor: drawn in red while its field
// is marked to be written, and telling its owner of a double click, which
// takes the mark away.
class TMarkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TMarkLabel(const QString& text, QWidget* parent = nullptr);

    bool Marked() const { return m_marked; }
    void SetMarked(bool marked);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_marked = false;
};

} // namespace dv
