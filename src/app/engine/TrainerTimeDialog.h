#pragma once

#include "core/Piece.h"

#include <QDialog>

class QLabel;
class QSlider;

namespace dv {

// "间隔时间(秒): 1.2": milliseconds rounded down to a tenth of a second.
QString TrainerTimeLabel(int milliseconds);

// "间隔时间设置": the trainer's delay before the program's move, 0 to 5 s.
class TTrainerTimeDialog : public QDialog {
    Q_OBJECT

public:
    explicit TTrainerTimeDialog(TLanguage language, QWidget* parent = nullptr);

    int Value() const;
    void SetValue(int milliseconds);

private:
    void showValue(int milliseconds);

    TLanguage m_language;
    QSlider* m_slider = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace dv
