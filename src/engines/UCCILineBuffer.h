#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <mutex>

namespace dv {

// Text received from an engine, filled by the pipe thread and read line by
// line by the client. A line ends at CR, at LF, or at CR LF, also when the
// CR and the LF arrive in separate reads. Zero bytes are dropped. The text
// held is bounded: when an engine writes faster than anyone reads, the
// oldest lines go first.
class TUCCILineBuffer {
public:
    static constexpr qsizetype DefaultCapacity = 1 << 20;

    explicit TUCCILineBuffer(qsizetype capacity = DefaultCapacity) : m_capacity(capacity) {}

    void Append(QByteArrayView bytes);
    // The first complete line without its end; false when none is complete.
    bool TakeLine(QByteArray& line);
    void Clear();

private:
    bool takeLineLocked(QByteArray& line);

    std::mutex m_lock;
    QByteArray m_text;
    bool m_skipLF = false; // the last line ended in a CR whose LF may follow
    const qsizetype m_capacity;
};

} // namespace dv
