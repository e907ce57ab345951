#include "SearchWorker.h"

#include "RecordTest.h"

namespace dv {

TDVASearchThread::TDVASearchThread(int number, int workers, const TIndexEntries& entries,
                                   const std::vector<QString>& libraries, const TSearchPostings& postings,
                                   const TSquarePieceIndex& squares, const std::atomic<bool>& stop)
    : m_number(number), m_workers(workers), m_entries(entries), m_libraries(libraries), m_postings(postings),
      m_squares(squares), m_stop(stop)
{
    m_thread = std::thread([this] { run(); });
}

TDVASearchThread::~TDVASearchThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_terminate = true;
        m_started = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void TDVASearchThread::Start(TSearchJob job, const TThreadSearchData& criteria)
{
    {
        std::lock_guard lock(m_mutex);
        m_job = job;
        m_criteria = criteria;
        m_criteria.regex = QRegularExpression(criteria.regex.pattern(), criteria.regex.patternOptions());
        m_branches.SetPosition(criteria.board, criteria.symmetric);
        m_done = false;
        m_started = true;
    }
    m_wake.notify_all();
}

void TDVASearchThread::WaitDone()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_done; });
}

void TDVASearchThread::run()
{
    for (;;) {
        TSearchJob job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_started; });
            m_started = false;
            if (m_terminate)
                return;
            job = m_job;
        }
        if (job == TSearchJob::Search)
            search();
        else if (job == TSearchJob::SearchResults)
            searchResults();
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
    }
}

void TDVASearchThread::keep(TRecordIndexEntry& entry)
{
    m_results.push_back(&entry);
    entry.found = true;
    if (entry.result >= 0 && entry.result <= 4)
        ++m_counters[entry.result];
}

void TDVASearchThread::examine(TRecordIndexEntry& entry)
{
    // A stopped search runs through its remaining entries without looking
    // at them: one load per entry, and the loops stay as they are.
    if (m_stop.load(std::memory_order_relaxed))
        return;
    if (!entry.found && RecordMatches(m_criteria, entry, m_libraries[size_t(entry.library)], m_branches))
        keep(entry);
}

bool TDVASearchThread::candidateLists()
{
    const TThreadSearchData& c = m_criteria;
    if (!c.active || c.onlyinit || c.ignoreother || m_postings.Empty() || m_postings.entries != m_entries.size())
        return false;
    m_mirrored.clear();
    if (c.pieceonly) {
        // A mirrored position has the same material.
        m_postings.material.Lookup(c.signature, m_list);
    } else {
        m_postings.positions.Lookup(c.fingerprint, m_list);
        if (!c.symmetric)
            m_postings.positions.Lookup(c.mirrorFingerprint, m_mirrored);
    }
    return true;
}

void TDVASearchThread::searchCandidates()
{
    // Both lists ascend: walk them together, each entry once, and take the
    // entries of this worker (t, t + T, ...) as the full pass would.
    const auto step = std::uint32_t(m_workers), mine = std::uint32_t(m_number);
    const std::vector<std::uint32_t>& list = m_list;
    const std::vector<std::uint32_t>& mirrored = m_mirrored;
    m_candidates.clear();
    size_t a = 0, b = 0;
    while (a < list.size() || b < mirrored.size()) {
        std::uint32_t i;
        if (b == mirrored.size() || (a < list.size() && list[a] < mirrored[b])) {
            i = list[a++];
        } else if (a == list.size() || mirrored[b] < list[a]) {
            i = mirrored[b++];
        } else {
            i = list[a++];
            ++b;
        }
        if (i % step == mine)
            m_candidates.push_back(i);
    }
    examineCandidates();
}

void TDVASearchThread::examineCandidates()
{
    // The entries and their position data lie all over memory: ask for them
    // a few candidates ahead.
    constexpr size_t Ahead = 8;
    const size_t count = m_candidates.size();
    for (size_t k = 0; k < count; ++k) {
        if (k + Ahead < count)
            __builtin_prefetch(m_entries[m_candidates[k + Ahead]].get());
        if (k + Ahead / 2 < count) {
            const TRecordIndexEntry& next = *m_entries[m_candidates[k + Ahead / 2]];
            __builtin_prefetch(next.lines.Bytes().data());
        }
        examine(*m_entries[m_candidates[k]]);
    }
}

void TDVASearchThread::search()
{
    if (candidateLists()) {
        searchCandidates();
        return;
    }
    if (searchSquareCandidates())
        return;
    const size_t step = size_t(m_workers);
    for (size_t i = size_t(m_number); i < m_entries.size(); i += step) {
        // Entries live apart in memory: ask early for the ones coming next.
        if (i + 2 * step < m_entries.size())
            __builtin_prefetch(m_entries[i + 2 * step].get());
        examine(*m_entries[i]);
    }
}

bool TDVASearchThread::searchSquareCandidates()
{
    const TThreadSearchData& c = m_criteria;
    if (!c.active || c.onlyinit || c.pieceonly || !c.ignoreother || !m_squares.Holds(m_entries.size()) ||
        m_entries.size() >= UINT32_MAX)
        return false;
    m_candidates.clear();
    if (!m_squares.ForEachCandidate(c.pieces, c.symmetric ? nullptr : &c.mirrorPieces, size_t(m_number),
                                    size_t(m_workers), [this](size_t i) { m_candidates.push_back(std::uint32_t(i)); }))
        return false;
    examineCandidates();
    return true;
}

void TDVASearchThread::searchResults()
{
    const std::vector<TRecordIndexEntry*> previous = m_results;
    Clear();
    for (TRecordIndexEntry* entry : previous)
        if (!m_stop.load(std::memory_order_relaxed) && RecordMatches(m_criteria, *entry, m_libraries[size_t(entry->library)], m_branches))
            keep(*entry);
}

void TDVASearchThread::Clear()
{
    for (TRecordIndexEntry* entry : m_results)
        entry->found = false;
    m_results.clear();
    std::fill(std::begin(m_counters), std::end(m_counters), 0);
    m_branches.Clear();
}

} // namespace dv
