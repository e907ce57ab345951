/*
 * Each search thread sleeps on its condition variable until Start hands it a job and criteria. It
 * then runs a full search or a re-check of its previous results, and sets m_done so that WaitDone
 * returns. A full search takes the cheapest source of candidates: the posting lists for one
 * position or material, else the square bitmaps for a squares-only test, else every entry of its
 * stride. Every candidate goes through examine, which skips entries already flagged found and
 * looks at nothing once the engine's stop flag is set.
 */
#include "SearchWorker.h"

#include "RecordTest.h"

namespace dv {

namespace {

// Counted in this worker's own entries: in the full pass, worker 0 of 4 at entry 8 asks for the
// lines of entry 72.
constexpr size_t LinesAhead = 16; // rows ahead whose lines are asked for

} // namespace

TDVASearchThread::TDVASearchThread(int number, int workers, const TIndexEntries& entries,
                                   const std::vector<QString>& libraries, const TSearchPostings& postings,
                                   const TSquarePieceIndex& squares, const TSearchEntryTable& table,
                                   const std::atomic<bool>& stop)
    : m_number(number), m_workers(workers), m_entries(entries), m_libraries(libraries), m_postings(postings),
      m_squares(squares), m_table(table), m_stop(stop)
{
    // The thread starts at once and waits in run until Start or the destructor sets m_started.
    m_thread = std::thread([this] { run(); });
}

TDVASearchThread::~TDVASearchThread()
{
    {
        std::lock_guard lock(m_mutex);
        // m_started is set too, so a thread blocked in run wakes, sees m_terminate and returns
        // before the join.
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
        // Built anew from the pattern and options rather than assigned, so this worker does not
        // share the caller's expression object.
        m_criteria.regex = QRegularExpression(criteria.regex.pattern(), criteria.regex.patternOptions());
        m_needsEntries = NeedsEntryTexts(criteria);
        m_branches.SetPosition(criteria.board, criteria.symmetric);
        // The index changed only with the results cleared: new bits start clear.
        m_found.resize((m_entries.size() / size_t(m_workers) + 64) / 64, 0);
        // Cleared under the lock before the wake, so a WaitDone right after Start cannot return on
        // the previous round's flag.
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
            // Consumed here, so after this round the thread waits for the next Start.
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

bool TDVASearchThread::found(size_t index) const
{
    // Only entries of this worker come here, so index / T is its place in the stride: worker 2 of
    // 4 maps entry 10 to bit 2.
    const size_t k = index / size_t(m_workers);
    return (m_found[k / 64] >> (k % 64) & 1) != 0;
}

void TDVASearchThread::setFound(size_t index, bool found)
{
    const size_t k = index / size_t(m_workers);
    const std::uint64_t bit = std::uint64_t(1) << (k % 64);
    m_found[k / 64] = found ? m_found[k / 64] | bit : m_found[k / 64] & ~bit;
}

void TDVASearchThread::keep(size_t index)
{
    m_results.push_back(std::uint32_t(index));
    setFound(index, true);
    // Each non-negative result raises its counter; a negative one is kept but not counted.
    const int result = m_table[index].result;
    if (result >= 0)
        ++m_counters[result];
}

bool TDVASearchThread::matches(size_t index)
{
    const TSearchEntryTable::Row& row = m_table[index];
    // The full index entry is fetched only when the criteria need it; otherwise entry is null and
    // the table row serves alone.
    const TRecordIndexEntry* entry = m_needsEntries ? m_entries[index].get() : nullptr;
    return RecordMatches(m_criteria, m_table, index, entry, m_libraries[size_t(row.library)], m_branches);
}

void TDVASearchThread::examine(size_t index)
{
    // A stopped search runs through its remaining entries without looking
    // at them: one load per entry, and the loops stay as they are.
    if (m_stop.load(std::memory_order_relaxed))
        return;
    // The found flag keeps an entry kept by an earlier search of a cumulative series from being
    // listed twice.
    if (!found(index) && matches(index))
        keep(index);
}

bool SearchReadsPostings(const TThreadSearchData& c, const TSearchPostings& postings, size_t entryCount)
{
    // The postings are read only when the postings cover exactly entryCount entries, so lists
    // built for another index are never read.
    return c.active && !c.onlyinit && !c.ignoreother && !postings.Empty() && postings.entries == entryCount;
}

bool CandidateListsWellFormed(const TThreadSearchData& c, const TSearchPostings& postings)
{
    // A mirrored position has the same material.
    if (c.pieceonly)
        return postings.material.ListWellFormed(c.signature);
    // With symmetric set, the mirror fingerprint's list is not needed.
    return postings.positions.ListWellFormed(c.fingerprint) &&
           (c.symmetric || postings.positions.ListWellFormed(c.mirrorFingerprint));
}

bool TDVASearchThread::candidateLists()
{
    const TThreadSearchData& c = m_criteria;
    if (!SearchReadsPostings(c, m_postings, m_entries.size()))
        return false;
    // Emptied so that a search with no mirror list walks only m_list in searchCandidates.
    m_mirrored.clear();
    // The engine checks the lists before a search; one not well formed
    // all the same leaves this worker the full pass.
    if (c.pieceonly)
        return m_postings.material.Lookup(c.signature, m_list);
    return m_postings.positions.Lookup(c.fingerprint, m_list) &&
           (c.symmetric || m_postings.positions.Lookup(c.mirrorFingerprint, m_mirrored));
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
    // With list {3, 8} and mirrored {5, 8}, the walk yields 3, 5, 8: an entry on both lists is
    // taken once.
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
        // Worker 1 of 4 keeps entries 5 and 9 but not 8.
        if (i % step == mine)
            m_candidates.push_back(i);
    }
    examineCandidates();
}

void TDVASearchThread::examineCandidates()
{
    // The rows come in ascending order; the line lists lie all over memory:
    // ask for a row well ahead, and for its lines once the row is there.
    constexpr size_t RowsAhead = 2 * LinesAhead;
    const size_t count = m_candidates.size();
    for (size_t k = 0; k < count; ++k) {
        if (k + RowsAhead < count)
            __builtin_prefetch(&m_table[m_candidates[k + RowsAhead]]);
        if (k + LinesAhead < count)
            __builtin_prefetch(m_table[m_candidates[k + LinesAhead]].lineBytes);
        examine(m_candidates[k]);
    }
}

void TDVASearchThread::search()
{
    // Fallback order: posting lists, then square bitmaps, then the full stride pass.
    if (candidateLists()) {
        searchCandidates();
        return;
    }
    if (searchSquareCandidates())
        return;
    const size_t step = size_t(m_workers);
    for (size_t i = size_t(m_number); i < m_entries.size(); i += step) {
        if (m_criteria.active && i + LinesAhead * step < m_entries.size())
            __builtin_prefetch(m_table[i + LinesAhead * step].lineBytes);
        examine(i);
    }
}

bool TDVASearchThread::searchSquareCandidates()
{
    const TThreadSearchData& c = m_criteria;
    // Used only for a squares-only test with bitmaps built for the current entry count, and only
    // while every index fits the uint32 candidate list.
    if (!c.active || c.onlyinit || c.pieceonly || !c.ignoreother || !m_squares.Holds(m_entries.size()) ||
        m_entries.size() >= UINT32_MAX)
        return false;
    m_candidates.clear();
    // A null mirror set is passed when symmetric is set; a false return leaves this worker the
    // full pass.
    if (!m_squares.ForEachCandidate(c.pieces, c.symmetric ? nullptr : &c.mirrorPieces, size_t(m_number),
                                    size_t(m_workers), [this](size_t i) { m_candidates.push_back(std::uint32_t(i)); }))
        return false;
    examineCandidates();
    return true;
}

void TDVASearchThread::searchResults()
{
    // Copied, since m_results is cleared and refilled from it below.
    const std::vector<std::uint32_t> previous = m_results;
    // Only these flags: those of results deleted from the list stay set.
    for (const std::uint32_t index : previous)
        setFound(index, false);
    m_results.clear();
    // Counters restart at zero, so they count only the results kept below.
    std::fill(std::begin(m_counters), std::end(m_counters), 0);
    m_branches.Clear();
    for (const std::uint32_t index : previous)
        if (!m_stop.load(std::memory_order_relaxed) && matches(index))
            keep(index);
}

void TDVASearchThread::Clear()
{
    // Zeroes the whole bitmap without shrinking it; Start sizes it for the current entry count.
    std::fill(m_found.begin(), m_found.end(), 0);
    m_results.clear();
    std::fill(std::begin(m_counters), std::end(m_counters), 0);
    m_branches.Clear();
}

} // namespace dv
