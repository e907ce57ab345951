/*
 * A tool window for typing a script and running it in its own scripting state, with its output
 * collected in a read-only pane above. RunScript runs the script text synchronously and disables
 * Run while enabling Stop for the duration of the run. Stop only asks the state to stop. Append
 * adds text at the end of the output pane, shows the window if it is hidden, and processes pending
 * events so the pane updates mid-run. The state is released first in the destructor, before the
 * widgets.
 */
#include "ScriptConsole.h"

#include "scripting/LuaControl.h"
#include "scripting/LuaException.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dv {

TScriptConsole::TScriptConsole(TLuaControl& host, TMainFormDialogs& dialogs, QWidget* parent)
    // A tool window stays above its main window and does not block it.
    : QWidget(parent, Qt::Tool)
    , m_dialogs(dialogs)
    , m_state(host.NewState())
    , m_output(new QPlainTextEdit(this))
    , m_script(new QPlainTextEdit(this))
    , m_run(new QPushButton(QStringLiteral("&Run Script"), this))
    , m_stop(new QPushButton(QStringLiteral("&Stop"), this))
{
    setObjectName(QStringLiteral("ScriptConsole"));
    setWindowTitle(QStringLiteral("Script Console"));
    m_state->SetInteractive(true);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_output->setObjectName(QStringLiteral("ScriptOutput"));
    m_output->setReadOnly(true);
    m_output->setFont(fixed);
    m_script->setObjectName(QStringLiteral("ScriptText"));
    m_script->setFont(fixed);
    // Tab inserts a tab character into the script instead of moving focus out of the box.
    m_script->setTabChangesFocus(false);

    auto* clear = new QPushButton(QStringLiteral("Clear &Output"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    m_run->setObjectName(QStringLiteral("ScriptRun"));
    m_stop->setObjectName(QStringLiteral("ScriptStop"));
    // Stop is enabled only for the duration of a run, and RunScript sets it back.
    m_stop->setEnabled(false);
    clear->setObjectName(QStringLiteral("ScriptClearOutput"));
    close->setObjectName(QStringLiteral("ScriptClose"));
    connect(m_run, &QPushButton::clicked, this, &TScriptConsole::RunScript);
    // Only a request: the run itself ends inside RunText, and RunScript then resets the buttons.
    connect(m_stop, &QPushButton::clicked, this, [this] { m_state->RequestStop(); });
    connect(clear, &QPushButton::clicked, this, &TScriptConsole::ClearOutput);
    // Close only hides the window; the console and its state remain, and a later Append shows the
    // window again.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* outputLabel = new QLabel(QStringLiteral("Output:"), this);
    outputLabel->setBuddy(m_output);
    auto* scriptLabel = new QLabel(QStringLiteral("Script:"), this);
    scriptLabel->setBuddy(m_script);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(m_stop);
    buttons->addStretch(1);
    buttons->addWidget(clear);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outputLabel);
    layout->addWidget(m_output, 3);
    layout->addWidget(scriptLabel);
    layout->addWidget(m_script, 2);
    layout->addLayout(buttons);
    resize(560, 480);
}

// The state goes before the widgets its scripts may still write to.
TScriptConsole::~TScriptConsole() { m_state.reset(); }

bool TScriptConsole::Running() const { return m_state->Running(); }

void TScriptConsole::ShowForInput()
{
    show();
    raise();
    activateWindow();
    // Moves the keyboard focus to the script box so the user can type right away.
    m_script->setFocus(Qt::OtherFocusReason);
}

void TScriptConsole::Append(const QString& text)
{
    if (isHidden())
        show();
    // A separate cursor appends at the end whatever the user's cursor position, and the view's
    // cursor is then moved there as well.
    QTextCursor end = m_output->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    m_output->setTextCursor(end);
    // Scrolls to the bottom so the newest output is visible.
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
    // Lets pending events, such as repaints and clicks on Stop, be handled while the caller still
    // has control, for example in the middle of a run.
    QCoreApplication::processEvents();
}

void TScriptConsole::ClearOutput() { m_output->clear(); }

void TScriptConsole::RunScript()
{
    // The console's own events run while a script runs: no second run of
    // the same state inside the first.
    if (m_state->Running())
        return;
    // The buttons are switched before the run because RunText does not return until the script
    // ends.
    m_run->setEnabled(false);
    m_stop->setEnabled(true);
    QString error;
    try {
        m_state->RunText(m_script->toPlainText(), QStringLiteral("ScriptConsole"));
    } catch (const ELuaException& e) {
        // Only script exceptions are caught here; their message is kept and shown once the buttons
        // are restored.
        error = e.Message();
    }
    m_run->setEnabled(true);
    m_stop->setEnabled(false);
    // An exception with an empty message shows no dialog.
    if (!error.isEmpty())
        m_dialogs.Message(windowTitle(), error, TMainFormDialogs::TIcon::Error);
}

} // namespace dv
