/*
 * Builds two identical groups of editors: role 0 for the master engine and role 1 for the slave.
 * SetSettings fills a group from TEngineSettings and Settings reads it back. The file buttons ask
 * m_chooseFile, which by default opens the platform's file dialog, and only an existing file
 * replaces the edit's text. Every widget gets an object name prefixed "master" or "slave", and
 * captions pass through ToInterfaceScript.
 */
#include "EngineSettingsDialog.h"

#include "app/InterfaceLanguage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace dv {

namespace {

// Engines are executables without an extension outside Windows, and books
// need not have one either: there the filters let every file through.
#ifdef Q_OS_WIN
const QString ProgramFilter = QStringLiteral("Exe可执行文件 (*.exe)");
const QString AnyFileFilter = QStringLiteral("所有文件 (*.*)");
#else
const QString ProgramFilter = QStringLiteral("可执行文件 (*)");
const QString AnyFileFilter = QStringLiteral("所有文件 (*)");
#endif

QString chooseWithDialog(QWidget* parent, const QString& title, const QString& start, const QStringList& filters)
{
    // QFileDialog takes several filters in one string separated by ";;". The start path opens the
    // dialog at the current entry.
    return QFileDialog::getOpenFileName(parent, title, start, filters.join(QStringLiteral(";;")));
}

QString roleName(int role)
{
    // Any role other than 0 is named the slave, just as SetSettings and Settings map it to group
    // 1.
    return role == 0 ? QStringLiteral("主引擎") : QStringLiteral("副引擎");
}

} // namespace

TEngineSettingsDialog::TEngineSettingsDialog(TLanguage language, QWidget* parent)
    : QDialog(parent), m_language(language), m_chooseFile(chooseWithDialog)
{
    setWindowTitle(text(QStringLiteral("UCCI引擎设置")));
    auto* groups = new QHBoxLayout;
    // The master's group is placed left, the slave's right.
    groups->addWidget(createGroup(0));
    groups->addWidget(createGroup(1));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(text(QStringLiteral("确定(&O)")), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(QStringLiteral("取消(&C)")), QDialogButtonBox::RejectRole);
    // The OK button is the default, so Enter confirms the dialog.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

void TEngineSettingsDialog::SetSettings(int role, const TEngineSettings& settings)
{
    // Any role other than 0 selects the slave's group.
    const TGroup& g = m_groups[role == 0 ? 0 : 1];
    g.path->setText(settings.path);
    g.protocol->setCurrentIndex(settings.protocol);
    g.book->setText(settings.openBook);
    g.depth->setValue(settings.deep);
    g.time->setValue(settings.time);
    (settings.useDeep ? g.byDepth : g.byTime)->setChecked(true);
    g.add->setPlainText(settings.add);
}

TEngineSettings TEngineSettingsDialog::Settings(int role) const
{
    const TGroup& g = m_groups[role == 0 ? 0 : 1];
    TEngineSettings s;
    s.path = g.path->text();
    // currentIndex is -1 when no item is current; std::max turns that into 0, the first protocol.
    s.protocol = TEngineProtocol(std::max(0, g.protocol->currentIndex()));
    s.openBook = g.book->text();
    s.useDeep = g.byDepth->isChecked();
    // Both limits are read whatever useDeep says, so the unused one keeps its value.
    s.deep = g.depth->value();
    s.time = g.time->value();
    s.add = g.add->toPlainText();
    return s;
}

QWidget* TEngineSettingsDialog::createGroup(int role)
{
    const QString name = roleName(role);
    const QString prefix = role == 0 ? QStringLiteral("master") : QStringLiteral("slave");
    auto* box = new QGroupBox(text(QLatin1Char(' ') + name + QLatin1Char(' ')), this);
    TGroup& g = m_groups[role];
    auto* grid = new QGridLayout(box);

    // edit is a reference parameter that ends with the call, so the click handler captures the
    // pointer it holds (target) instead.
    const auto fileRow = [&](int row, const QString& label, QLineEdit*& edit, const QString& what,
                             const QString& title, const QString& filter) {
        edit = new QLineEdit(box);
        edit->setObjectName(prefix + what);
        auto* button = new QPushButton(QStringLiteral("..."), box);
        button->setObjectName(prefix + what + QStringLiteral("Button"));
        grid->addWidget(new QLabel(text(label), box), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        QLineEdit* target = edit;
        connect(button, &QPushButton::clicked, this,
                [this, target, title, filter] { choose(*target, text(title), {text(filter)}); });
    };
    fileRow(0, QStringLiteral("引擎:"), g.path, QStringLiteral("Path"),
            QStringLiteral("请选择%1的执行文件").arg(name), ProgramFilter);
    g.protocol = new QComboBox(box);
    g.protocol->setObjectName(prefix + QStringLiteral("Protocol"));
    // The item order must follow TEngineProtocol, because the index is stored as the protocol.
    g.protocol->addItems({text(QStringLiteral("自动识别")), QStringLiteral("UCCI"), QStringLiteral("UCI")});
    grid->addWidget(new QLabel(text(QStringLiteral("协议:")), box), 1, 0);
    grid->addWidget(g.protocol, 1, 1, 1, 2);
    fileRow(2, QStringLiteral("开局库:"), g.book, QStringLiteral("Book"),
            QStringLiteral("请选择%1的开局库").arg(name), AnyFileFilter);

    g.byDepth = new QRadioButton(text(QStringLiteral("限定深度(层):")), box);
    g.byDepth->setObjectName(prefix + QStringLiteral("ByDepth"));
    g.depth = new QSpinBox(box);
    g.depth->setObjectName(prefix + QStringLiteral("Depth"));
    // QSpinBox clamps values set outside this range, so a stored depth above 99 is shown as 99.
    g.depth->setRange(0, 99);
    g.byTime = new QRadioButton(text(QStringLiteral("限定时间(秒):")), box);
    g.byTime->setObjectName(prefix + QStringLiteral("ByTime"));
    g.time = new QSpinBox(box);
    g.time->setObjectName(prefix + QStringLiteral("Time"));
    g.time->setRange(0, 9999);
    // Only the spin of the chosen limit can be edited.
    QSpinBox* depth = g.depth;
    QSpinBox* time = g.time;
    // Only byDepth's toggled is watched, because choosing byTime unchecks byDepth and fires it
    // with false.
    connect(g.byDepth, &QRadioButton::toggled, this, [depth, time](bool byDepth) {
        depth->setEnabled(byDepth);
        time->setEnabled(!byDepth);
    });
    // Depth is the default limit until SetSettings says otherwise.
    g.byDepth->setChecked(true);
    time->setEnabled(false);
    grid->addWidget(g.byDepth, 3, 0);
    grid->addWidget(g.depth, 3, 1, 1, 2);
    grid->addWidget(g.byTime, 4, 0);
    grid->addWidget(g.time, 4, 1, 1, 2);

    g.add = new QPlainTextEdit(box);
    g.add->setObjectName(prefix + QStringLiteral("Add"));
    grid->addWidget(new QLabel(text(QStringLiteral("附加指令:")), box), 5, 0, 1, 3);
    grid->addWidget(g.add, 6, 0, 1, 3);
    return box;
}

void TEngineSettingsDialog::choose(QLineEdit& edit, const QString& title, const QStringList& filters)
{
    // An empty answer (a cancelled dialog) or a path that is not an existing file leaves the edit
    // as it was.
    const QString chosen = m_chooseFile(this, title, edit.text(), filters);
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
        edit.setText(chosen);
}

QString TEngineSettingsDialog::text(const QString& simplified) const
{
    return ToInterfaceScript(m_language, simplified);
}

} // namespace dv
