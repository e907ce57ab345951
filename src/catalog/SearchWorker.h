#pragma once

#include "RecordIndexEntry.h"
#include "SearchBranch.h"
#include "SearchEntryTable.h"
#include "SearchPostings.h"
#include "SquarePieceIndex.h"
#include "ThreadSearchData.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dv {

enum class TSearchJob { Idle, Search, SearchResults };

// A search for `criteria` over `entryCount` entries takes its candidates from
// the posting lists: those of the position and of its mirror, or of the
// material.
bool SearchReadsPostings(const TThreadSearchData& criteria, const TSearchPostings& postings, size_t entryCount);
// The lists such a search reads are well formed.
bool CandidateListsWellFormed(const TThreadSearchData& criteria, const TSearchPostings& postings);

// One search thread. Worker t of T examines the entries t, t + T, t + 2T ...
// and writes only its own results, counters and continuations, and the found
// flags of the entries it examines, so the workers need no lock between
// them; the main thread only reads their results while they are idle.
// The found flags are the worker's own bitmap (bit k for entry t + kT):
// small enough to stay in the cache, and cleared at once.
// When the posting lists hold for the entries and the search is for one
// position or one material, a worker examines only its entries on the lists,
// in the same order, which gives the same results, counts and continuations.
class TDVASearchThread {
public:
    TDVASearchThread(int number, int workers, const TIndexEntries& entries, const std::vector<QString>& libraries,
                     const TSearchPostings& postings, const TSquarePieceIndex& squares,
                     const TSearchEntryTable& table, const std::atomic<bool>& stop);
    ~TDVASearchThread();
    TDVASearchThread(const TDVASearchThread&) = delete;
    TDVASearchThread& operator=(const TDVASearchThread&) = delete;

    void Start(TSearchJob job, const TThreadSearchData& criteria);
    void WaitDone();

    // Results, counters and continuations, and the found flags of its
    // entries (those of results deleted from the list too).
    void Clear();
    // Entry numbers, in the order found.
    std::vector<std::uint32_t>& Results() { return m_results; }
    const std::vector<std::uint32_t>& Results() const { return m_results; }
    const int* Counters() const { return m_counters; }
    TDVASearchBranch& Branches() { return m_branches; }

private:
    void run();
    void search();
    // Decodes into m_list the list naming every entry the position test can
    // accept (into m_mirrored the one for the mirrored position); false when
    // every entry must be examined.
    bool candidateLists();
    void searchCandidates();
    // A squares-only search over the entries that may hold the board's
    // pieces; false when every entry must be examined.
    bool searchSquareCandidates();
    void examineCandidates(); // m_candidates in order, asking for the next ones early
    void examine(size_t index);
    bool matches(size_t index);
    void searchResults();
    void keep(size_t index);
    bool found(size_t index) const;
    void setFound(size_t index, bool found);

    const int m_number, m_workers;
    const TIndexEntries& m_entries;
    const std::vector<QString>& m_libraries;
    const TSearchPostings& m_postings;
    const TSquarePieceIndex& m_squares;
    const TSearchEntryTable& m_table;
    const std::atomic<bool>& m_stop; // the engine's: examine nothing more
    TThreadSearchData m_criteria;
    bool m_needsEntries = false; // the criteria read names or texts
    TSearchJob m_job = TSearchJob::Idle;
    std::vector<std::uint32_t> m_results;
    std::vector<std::uint64_t> m_found; // bit k: entry m_number + k * m_workers
    std::vector<std::uint32_t> m_list, m_mirrored; // decoded lists, kept between searches
    std::vector<std::uint32_t> m_candidates; // this worker's entries on the lists
    int m_counters[5] = {};
    TDVASearchBranch m_branches;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_started = false, m_done = true, m_terminate = false;
    std::thread m_thread;
};

} // namespace dv
