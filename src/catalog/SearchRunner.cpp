#include "SearchRunner.h"

#include "DVASearchImpl.h"

#include <QMetaObject>

#include <utility>

namespace dv {

TSearchRunner::TSearchRunner(TDVASearchImpl& engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    TSearchHooks hooks;
    // The engine runs on the runner's thread: there are no events to let
    // through there, only records to count.
    hooks.processEvents = [this] { m_progress.fetch_add(1, std::memory_order_relaxed); };
    hooks.indexLoading = [this](bool loading) {
        if (loading)
            m_progress.store(0, std::memory_order_relaxed);
        QMetaObject::invokeMethod(this, [this, loading] { emit indexLoading(loading); }, Qt::QueuedConnection);
    };
    hooks.cancelled = [this] { return m_giveUp.load(std::memory_order_relaxed); };
    m_engine.SetHooks(std::move(hooks));
}

TSearchRunner::~TSearchRunner()
{
    WaitIdle();
    m_engine.SetHooks({});
}

int TSearchRunner::Start(TSearchRequest request)
{
    const int ticket = ++m_latest;
    m_cancelled = false;
    if (Busy()) {
        const bool afresh = !request.withinResults &&
                            (request.clearFirst || (!request.criteria.empty() && !request.criteria.front().cumulative));
        if (afresh)
            m_engine.SetStopRequested(true);
        m_waiting.emplace(ticket, std::move(request));
    }
    else
        launch(ticket, std::move(request));
    return ticket;
}

void TSearchRunner::Cancel()
{
    m_waiting.reset();
    m_cancelled = true;
    m_giveUp.store(true, std::memory_order_relaxed);
}

void TSearchRunner::WaitIdle()
{
    m_waiting.reset();
    if (m_thread.joinable())
        m_thread.join();
    // The request that asked for the stop was dropped: whoever uses the
    // engine next searches in full.
    m_engine.SetStopRequested(false);
    m_running = 0; // the queued report of that job is ignored
    passChanges();
}

void TSearchRunner::LibraryChanged(const QString& path)
{
    if (Busy())
        m_changed << path;
    else
        m_engine.LibraryChanged(path);
}

void TSearchRunner::passChanges()
{
    for (const QString& path : std::exchange(m_changed, {}))
        m_engine.LibraryChanged(path);
}

void TSearchRunner::launch(int ticket, TSearchRequest request)
{
    m_running = ticket;
    m_giveUp.store(false, std::memory_order_relaxed);
    m_engine.SetStopRequested(false);
    m_thread = std::thread([this, ticket, request = std::move(request)] {
        bool ok = true;
        try {
            if (request.clearFirst)
                m_engine.ClearResult();
            for (const TDVASearchData& criteria : request.criteria) {
                if (m_engine.StopRequested())
                    break;
                if (request.withinResults)
                    m_engine.SearchFromResult(criteria);
                else
                    m_engine.Search(criteria);
            }
        } catch (...) {
            // A failing search (a library that throws while it is read, no
            // memory) ends the request; the window hears of it as a failure.
            ok = false;
        }
        QMetaObject::invokeMethod(this, [this, ticket, ok] { done(ticket, ok); }, Qt::QueuedConnection);
    });
}

void TSearchRunner::done(int ticket, bool ok)
{
    if (ticket != m_running)
        return;
    m_thread.join();
    m_running = 0;
    passChanges();
    if (m_waiting) {
        auto [next, request] = std::move(*m_waiting);
        m_waiting.reset();
        launch(next, std::move(request));
        return;
    }
    if (ticket == m_latest && !m_cancelled)
        emit finished(ticket, ok);
}

} // namespace dv
