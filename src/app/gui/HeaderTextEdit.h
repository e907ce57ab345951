#pragma once

#include <QLineEdit>

namespace dv {

// A text field of the record header editor. It holds at most `maxLength`
// UTF-16 units and never half a surrogate pair: typed or pasted text that
// does not fit loses its own end. Enter moves on to the next control, as
// Tab does; Ctrl+Enter asks the owner to expand the typing shortcuts.
class THeaderTextEdit : public QLineEdit {
    Q_OBJECT

public:
    THeaderTextEdit(int maxLength, QWidget* parent = nullptr);

    int FieldLength() const { return m_maxLength; }

signals:
    void expandRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_maxLength;
};

} // namespace dv
