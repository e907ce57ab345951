#pragma once

#include "core/Piece.h"
#include "record/RecordCombination.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QSlider;

namespace dv {

// The combination's options: a ply limit 0..99 on a slider (0: none) and
// whether a single-line source's last move notes where it came from.
class TCombineOptionsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCombineOptionsDialog(TLanguage language, QWidget* parent = nullptr);

    TCombineOptions Options() const;
    QSlider& Limit() { return *m_limit; }
    QCheckBox& Annotate() { return *m_annotate; }
    QLabel& LimitLabel() { return *m_label; }

private:
    TLanguage m_language;
    QSlider* m_limit = nullptr;
    QLabel* m_label = nullptr;
    QCheckBox* m_annotate = nullptr;
};

} // namespace dv
