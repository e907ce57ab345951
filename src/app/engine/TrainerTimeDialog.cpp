/*
 * A dialog for the trainer's delay: a slider in milliseconds from 0 to TTrainer::MaxTimeMs, and a
 * label above it that shows the value in seconds to a tenth. showValue refreshes the label on each
 * slider change, so the owner only calls SetValue before showing the dialog and Value after it
 * closes.
 */
#include "TrainerTimeDialog.h"

#include "app/InterfaceLanguage.h"
#include "engines/Trainer.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace dv {

QString TrainerTimeLabel(int milliseconds)
{
    // Negative input counts as 0, and integer division drops the rest: 1250 ms gives 12 tenths,
    // shown as "1.2", and 99 ms gives "0.0".
    const int tenths = std::max(milliseconds, 0) / 100;
    return QStringLiteral("间隔时间(秒): %1.%2").arg(tenths / 10).arg(tenths % 10);
}

TTrainerTimeDialog::TTrainerTimeDialog(TLanguage language, QWidget* parent) : QDialog(parent), m_language(language)
{
    setWindowTitle(ToInterfaceScript(language, QStringLiteral("间隔时间设置")));
    m_label = new QLabel(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, TTrainer::MaxTimeMs);
    // Steps of 100 ms match the label's tenth-of-a-second resolution; page steps and ticks are
    // half a second.
    m_slider->setSingleStep(100);
    m_slider->setPageStep(500);
    m_slider->setTickInterval(500);
    m_slider->setTickPosition(QSlider::TicksBelow);
    connect(m_slider, &QSlider::valueChanged, this, &TTrainerTimeDialog::showValue);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(ToInterfaceScript(language, QStringLiteral("确定(&O)")), QDialogButtonBox::AcceptRole);
    buttons->addButton(ToInterfaceScript(language, QStringLiteral("取消(&C)")), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_slider);
    layout->addWidget(buttons);
    // The slider is already at 0, so no valueChanged fires for it and the label is filled by hand.
    showValue(0);
}

int TTrainerTimeDialog::Value() const
{
    return m_slider->value();
}

void TTrainerTimeDialog::SetValue(int milliseconds)
{
    m_slider->setValue(milliseconds);
    // The label is refreshed from the slider's own value, since setValue clamps out-of-range input
    // and emits nothing when the value does not change.
    showValue(m_slider->value());
}

void TTrainerTimeDialog::showValue(int milliseconds)
{
    m_label->setText(ToInterfaceScript(m_language, TrainerTimeLabel(milliseconds)));
}

} // namespace dv
