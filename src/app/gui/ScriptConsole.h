#pragma once

#include "app/shell/MainFormDialogs.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace dv {

class TLuaControl;
class TScriptState;

// The script console: one window for the whole run, over the main window
// and not blocking it. It owns a script state of its own, so that globals
// one run defines are there for the next; dva.print output of every state
// lands in its output area. While a script runs, "Stop" ends it.
class TScriptConsole : public QWidget {
    Q_OBJECT

public:
    // Makes the console's state through the host (the new-state request).
    TScriptConsole(TLuaControl& host, TMainFormDialogs& dialogs, QWidget* parent);
    ~TScriptConsole() override;

    // Shows the window and puts the keyboard focus into the script area.
    void ShowForInput();
    // Shows the window if hidden and appends the text as it is, then lets
    // the interface draw it.
    void Append(const QString& text);
    void ClearOutput();
    // Runs the script area's text in the console's state; an error is shown
    // in a message box.
    void RunScript();

    QPlainTextEdit& Output() const { return *m_output; }
    QPlainTextEdit& Script() const { return *m_script; }
    TScriptState& State() const { return *m_state; }
    bool Running() const;

private:
    TMainFormDialogs& m_dialogs;
    std::unique_ptr<TScriptState> m_state;
    QPlainTextEdit* m_output;
    QPlainTextEdit* m_script;
    QPushButton* m_run;
    QPushButton* m_stop;
};

} // namespace dv
