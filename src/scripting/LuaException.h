#pragma once

#include <QString>

#include <stdexcept>

namespace dv {

// Script text that failed to load or run. It carries the chunk name, the
// line (0 when unknown) and the interpreter's message; the program shows the
// three joined: the chunk name, "(line)" when the line is known, then the
// message, with nothing added between them.
class ELuaException : public std::runtime_error {
public:
    ELuaException(const QString& chunk, int line, const QString& message);

    // Splits an interpreter error text at its first ":digits:", as in
    // `[string "x"]:3: '=' expected`; a text without one is all message.
    static ELuaException FromInterpreterText(const QString& text);

    const QString& Chunk() const { return m_chunk; }
    int Line() const { return m_line; }
    const QString& MessagePart() const { return m_message; }
    // The text the user is shown.
    QString Message() const;

private:
    QString m_chunk;
    int m_line;
    QString m_message;
};

} // namespace dv
