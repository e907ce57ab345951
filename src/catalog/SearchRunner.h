#pragma once

#include "SearchData.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace dv {

class TDVASearchImpl;

// What the search page asks of the engine in one go.
struct TSearchRequest {
    bool withinResults = false; // SearchFromResult instead of Search
    bool clearFirst = false;    // ClearResult before the first criteria
    // Run in turn; a series (several continuations, similar records) gives
    // each one `cumulative` set, so the results add up.
    std::vector<TDVASearchData> criteria;
};

// Runs the engine off the interface thread, one request at a time, so that
// the window stays responsive while the index loads or a search runs. A new
// request supersedes the one that is waiting and the report of the one
// that runs; when it starts afresh (its results do not build on the ones
// before) the running search is also stopped early, since nothing of it
// will be kept. The newest request runs next; only `finished` for it is
// emitted.
//
// While Busy() the engine belongs to the runner's thread: the caller must not
// query it (it shows no rows until `finished`). The engine's hooks are the
// runner's from construction on.
class TSearchRunner : public QObject {
    Q_OBJECT

public:
    explicit TSearchRunner(TDVASearchImpl& engine, QObject* parent = nullptr);
    ~TSearchRunner() override;

    // A ticket naming the request in `finished`.
    int Start(TSearchRequest request);
    bool Busy() const { return m_thread.joinable(); }
    // Drops the waiting request and the report of the running one; an index
    // being built is given up (the libraries read whole stay).
    void Cancel();
    // Blocks until the engine is idle; nothing that ran is reported.
    void WaitIdle();
    // A library was written: told to the engine now when it is idle, else
    // as soon as the running job ends (the engine's lists belong to that
    // job's thread meanwhile).
    void LibraryChanged(const QString& path);
    // Records read while the index loads (for the wait window).
    int IndexProgress() const { return m_progress.load(std::memory_order_relaxed); }

signals:
    // The engine is idle and holds the results of request `ticket`; `ok`
    // false when the search failed (the results are what was left).
    void finished(int ticket, bool ok);
    void indexLoading(bool loading);

private:
    void launch(int ticket, TSearchRequest request);
    void done(int ticket, bool ok);
    void passChanges();

    TDVASearchImpl& m_engine;
    std::thread m_thread;
    int m_running = 0;
    int m_latest = 0;
    bool m_cancelled = false;
    std::optional<std::pair<int, TSearchRequest>> m_waiting;
    std::atomic<int> m_progress{0};
    std::atomic<bool> m_giveUp{false}; // read by the engine's indexing
    QStringList m_changed; // libraries written while a job ran
};

} // namespace dv
