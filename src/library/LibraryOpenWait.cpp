/*
 * Retries opening a library while another opener holds it, sleeping between tries until the wait
 * runs out or the callback declines.
 */
#include "LibraryOpenWait.h"

#include <QElapsedTimer>
#include <QThread>

namespace dv {

namespace {

constexpr int RetryMs = 100;

} // namespace

TDVLStatus OpenLibraryWaiting(TDVL& library, bool create, int waitMs, const std::function<bool(int waitedMs)>& waiting)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const TDVLStatus status = library.Open(create);
        if (status == lsOK || !library.HeldByAnother() || waited.elapsed() >= waitMs)
            return status;
        // The callback runs after the pause, so the time it is given includes that pause.
        QThread::msleep(RetryMs);
        if (waiting && !waiting(int(waited.elapsed())))
            return status;
    }
}

} // namespace dv
