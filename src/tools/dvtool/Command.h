#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dv::tool {

// Exit codes shared by every sub-command.
enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitBadInput = 2 };

struct Command {
    QString name;
    QString usage;   // arguments, shown after the name
    QString summary; // one line for the help text
    std::function<int(const QStringList& args)> run;
};

// Sub-commands register themselves from their own source file.
class CommandRegistry {
public:
    static CommandRegistry& instance();
    void add(Command command);
    const Command* find(const QString& name) const;
    const std::vector<Command>& commands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
};

struct CommandRegistrar {
    explicit CommandRegistrar(Command command) { CommandRegistry::instance().add(std::move(command)); }
};

// Console output in UTF-8, whatever the locale.
void out(const QString& text);
void err(const QString& text);

// Prints the usage line of a command to stderr and returns ExitBadInput.
int usageError(const Command& command);

} // namespace dv::tool
