#pragma once

#include "core/XQData.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QSlider;

namespace dv {

// "自动演示时间设置": the pace of automatic replay (0 to 30 seconds in steps
// of half a second on the slider) and whether it goes on into the next
// record of a library.
class TAutoReplayDialog : public QDialog {
    Q_OBJECT

public:
    TAutoReplayDialog(int autoTime, bool nextRecord, TLanguage language, QWidget* parent = nullptr);

    QSlider& TimeSlider() const { return *m_slider; }
    QLabel& TimeLabel() const { return *m_label; }
    QCheckBox& NextRecordBox() const { return *m_nextRecord; }
    int AutoTime() const;
    bool NextRecord() const;

    // The label for a slider value: whole tenths of a second.
    static QString TimeText(int milliseconds);

private:
    QSlider* m_slider;
    QLabel* m_label;
    QCheckBox* m_nextRecord;
};

} // namespace dv
