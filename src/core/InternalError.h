#pragma once

#include <QString>
#include <stdexcept>

namespace dv {

// Raised when an invariant the program relies on is broken (a corrupted board
// cell, a damaged move tree). It is never an expected failure: the command
// boundary catches it and reports it with the place it came from.
class EInternalError : public std::runtime_error {
public:
    EInternalError(const QString& message, const char* file, int line);

    const QString& message() const { return m_message; }
    const char* file() const { return m_file; }
    int line() const { return m_line; }

private:
    QString m_message;
    const char* m_file;
    int m_line;
};

// A text that should have been a number was not (FEN counters and the like).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Strict decimal integer conversion: optional sign, digits, nothing else.
int StrToInt(const QString& text);

} // namespace dv

#define DV_INTERNAL_ERROR(msg) throw ::dv::EInternalError((msg), __FILE__, __LINE__)
#define DV_ASSERT(cond)                                                                        \
    do {                                                                                       \
        if (!(cond))                                                                           \
            DV_INTERNAL_ERROR(QStringLiteral("Assertion failed: " #cond));                      \
    } while (false)
