/*
 * A dialog for the options of combining records: a ply limit from 0 to 99 on a slider, where 0
 * means no limit, with a label that follows it, and an annotation box that starts checked.
 * Options() reads both back into a TCombineOptions after the dialog closes.
 */
#include "CombineOptionsDialog.h"

#include "app/InterfaceLanguage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace dv {

TCombineOptionsDialog::TCombineOptionsDialog(TLanguage language, QWidget* parent)
    : QDialog(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("CombineOptionsDialog"));
    setWindowTitle(ToInterfaceScript(language, QStringLiteral("设置合并步数上限(0为不限)")));
    m_limit = new QSlider(Qt::Horizontal, this);
    m_limit->setRange(0, 99);
    m_limit->setSingleStep(1);
    m_limit->setValue(0);
    m_label = new QLabel(this);
    m_annotate = new QCheckBox(ToInterfaceScript(language, QStringLiteral("末着添加来源")), this);
    m_annotate->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Used for every slider change and called once by hand below, because setValue(0) ran before
    // the connection and the slider was already at 0 anyway.
    const auto showLimit = [this](int value) {
        m_label->setText(ToInterfaceScript(m_language, QStringLiteral("步数上限：")) + QString::number(value));
    };
    connect(m_limit, &QSlider::valueChanged, this, showLimit);
    showLimit(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_limit);
    layout->addWidget(m_annotate);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

TCombineOptions TCombineOptionsDialog::Options() const
{
    TCombineOptions options;
    // The slider's range already holds the value within 0..99.
    options.limit = std::max(m_limit->value(), 0);
    options.annotate = m_annotate->isChecked();
    return options;
}

} // namespace dv
