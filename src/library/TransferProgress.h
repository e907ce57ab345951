#pragma once

#include <QElapsedTimer>
#include <QString>

namespace dv {

// What a long library command shows while it runs and how it learns that
// the user wants it to stop: a caption, an info line and a bar, and a cancel
// flag asked between records. A window, a terminal line or nothing at all
// stands behind it; every operation may be ignored.
class TTransferProgress {
public:
    virtual ~TTransferProgress() = default;
    virtual void SetCaption(const QString& caption) { (void)caption; }
    virtual void SetInfo(const QString& info) { (void)info; }
    virtual void SetMaximum(int maximum) { (void)maximum; }
    virtual void SetPosition(int position) { (void)position; }
    virtual bool Cancelled() { return false; }
};

// Progress that goes nowhere, for callers that show none.
inline TTransferProgress& NoProgress()
{
    static TTransferProgress none;
    return none;
}

// Progress texts change at most once a second: redrawing them after every
// record would cost more than the records.
class TProgressThrottle {
public:
    TProgressThrottle() { m_since.start(); }
    // True, and the clock restarted, when a second has passed.
    bool Due()
    {
        if (m_since.elapsed() <= IntervalMs)
            return false;
        m_since.restart();
        return true;
    }

private:
    static constexpr qint64 IntervalMs = 1000;
    QElapsedTimer m_since;
};

} // namespace dv
