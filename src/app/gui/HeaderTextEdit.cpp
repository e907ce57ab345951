#include "HeaderTextEdit.h"

#include "app/shell/TextCut.h"

#include <QKeyEvent>
#include <QValidator>

namespace dv {

namespace {

// The edit's own length limit would cut an insertion anywhere, also between
// the two halves of a character; this one cuts on whole characters.
class TWholeCharacterLimit : public QValidator {
public:
    TWholeCharacterLimit(int maxLength, QObject* parent)
        : QValidator(parent)
        , m_maxLength(maxLength)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        CutInsertion(input, pos, m_maxLength);
        return Acceptable;
    }

private:
    int m_maxLength;
};

} // namespace

THeaderTextEdit::THeaderTextEdit(int maxLength, QWidget* parent)
    : QLineEdit(parent)
    , m_maxLength(maxLength)
{
    setValidator(new TWholeCharacterLimit(maxLength, this));
}

void THeaderTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ControlModifier)
            emit expandRequested();
        else
            focusNextChild();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace dv
