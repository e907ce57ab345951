/*
 * A dialog for the pace of automatic replay: a slider in milliseconds from 0 to 30000, a label
 * that follows it in seconds, and a check box for going on to the next record. The starting values
 * come from the constructor, and AutoTime and NextRecord read the results back after the dialog
 * closes.
 */
#include "AutoReplayDialog.h"

#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace dv {

namespace {

// 30000 ms, 30 seconds, the slider's upper end.
constexpr int MaxTime = 30000;
constexpr int TickStep = 500;
// Stored values below this are not a pace the slider shows.
constexpr int SmallestShownTime = 10;

} // namespace

TAutoReplayDialog::TAutoReplayDialog(int autoTime, bool nextRecord, TLanguage language, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AutoReplayDialog"));
    setWindowTitle(language == lgTraditional ? QStringLiteral("自動演示時間設定")
                   : language == lgEnglish  ? QStringLiteral("Auto play time set")
                                            : QStringLiteral("自动演示时间设置"));
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setRange(0, MaxTime);
    m_slider->setTickInterval(TickStep);
    m_slider->setSingleStep(100);
    m_slider->setPageStep(TickStep);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setMinimumWidth(320);
    m_label = new QLabel;
    m_nextRecord = new QCheckBox(QStringLiteral("自动跳转下一局"));
    m_nextRecord->setChecked(nextRecord);
    connect(m_slider, &QSlider::valueChanged, this,
            [this, language](int value) { m_label->setText(ToInterfaceScript(language, TimeText(value))); });
    // A stored time below 10 ms starts the slider at 0; setValue also clamps anything above
    // MaxTime to 30000.
    m_slider->setValue(autoTime < SmallestShownTime ? 0 : autoTime);
    // Needed when the slider stays at its starting 0, since then no valueChanged fires to fill the
    // label.
    m_label->setText(TimeText(m_slider->value()));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消(&C)"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_slider);
    layout->addWidget(m_nextRecord);
    layout->addWidget(buttons);
    ConvertWindowTexts(*this, language);
}

int TAutoReplayDialog::AutoTime() const { return m_slider->value(); }

bool TAutoReplayDialog::NextRecord() const { return m_nextRecord->isChecked(); }

QString TAutoReplayDialog::TimeText(int milliseconds)
{
    // Division by 100 first drops the rest, then 10.0 gives tenths: 1250 gives 1.2, 500 gives 0.5,
    // 30000 gives 30, with QString::number leaving out trailing zeros.
    return QStringLiteral("间隔时间(秒): ") + QString::number(milliseconds / 100 / 10.0);
}

} // namespace dv
