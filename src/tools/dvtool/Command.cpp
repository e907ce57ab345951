/*
 * Keeps the sub-commands in one registry sorted by name, filled by static registrars, and writes
 * console text as UTF-8 lines. Standard output is flushed after each line, so progressive output
 * such as analysis appears at once.
 */
#include "Command.h"

#include <algorithm>
#include <cstdio>

namespace dv::tool {

CommandRegistry& CommandRegistry::instance()
{
    // A function-local static is built on first use, so registrars in other files can add to it
    // during static initialisation in any order.
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(Command command)
{
    // Inserting at the lower bound keeps m_commands sorted by name. A repeated name goes before
    // the existing one, and find returns the first match.
    const auto at = std::lower_bound(m_commands.begin(), m_commands.end(), command.name,
                                     [](const Command& c, const QString& n) { return c.name < n; });
    m_commands.insert(at, std::move(command));
}

const Command* CommandRegistry::find(const QString& name) const
{
    for (const Command& c : m_commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

void out(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void err(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

int usageError(const Command& command)
{
    err(QStringLiteral("usage: dvtool %1 %2").arg(command.name, command.usage));
    return ExitBadInput;
}

} // namespace dv::tool
