#pragma once

#include "DVASearch.h"
#include "ParallelIndexer.h"
#include "IndexRenumbering.h"
#include "SearchLibraryAccess.h"
#include "SearchWorker.h"

#include <QSet>

#include <atomic>
#include <exception>

#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace dv {

// Hooks into the program around long work: events between records while a
// library is indexed, and the wait window while the index loads.
struct TSearchHooks {
    std::function<void()> processEvents;
    std::function<void(bool loading)> indexLoading;
    // Asked while libraries are indexed: true gives the indexing up. The
    // libraries read whole are kept; a load given up leaves the index as
    // it was before, and the search does not run.
    std::function<bool()> cancelled;
};

// Finds the records of all libraries below the root folder that reach a
// position and meet header and text criteria, from an index of every record
// kept in memory and in DVARecord.idx, on several worker threads. Libraries
// are indexed on as many threads (the script conversion is called on them).
class TDVASearchImpl : public TDVASearch {
public:
    // `threads` 0 means one worker per processor.
    TDVASearchImpl(std::shared_ptr<TSearchLibraryAccess> libraries, TScriptConverter toInterfaceScript,
                   bool traditional, int threads);
    ~TDVASearchImpl() override;

    void Initialize(const QString& rootFolder) override;
    void Finalize() override;
    void ClearResult() override;
    void ClearBranch() override;
    int GetBranchCount() const override;
    void GetBranch(int index, TSearchBranchEntry& entry) const override;
    int GetResultCount() const override;
    void GetResult(int index, TDVASearchResult& result) const override;
    void DeleteResult(int index) override;
    void Search(const TDVASearchData& data) override;
    void SearchFromResult(const TDVASearchData& data) override;
    void LibraryChanged(const QString& libraryPath) override;
    void GetSearchBoard(TBoard& board) const override;
    void GetInfoText(QString& text) const override;

    void SetHooks(TSearchHooks hooks) { m_hooks = std::move(hooks); }
    // Names the interface-script conversion (say "simplified"), so that the
    // texts it made can be kept for the next run beside the index; without a
    // name they are converted again at every load.
    void SetScriptName(const QString& name) { m_scriptName = name; }
    int WorkerCount() const { return int(m_workers.size()); }
    int EntryCount() const { return int(m_entries.size()); }
    // The loaded index, read only (tests and benchmarks compare against it).
    // The entries' position keys are freed behind the search: FinishSaving
    // before looking at them.
    const TIndexEntries& Entries() const { return m_entries; }
    // Moves of all lines of all indexed records.
    qint64 IndexedPlies() const;
    qint64 LastSearchMs() const { return m_elapsedMs; }
    QString IndexFilePath() const;
    const TSearchPostings& Postings() const { return m_postings; }
    const TSquarePieceIndex& SquarePieces() const { return m_squares; }
    const TSearchEntryTable& EntryTable() const { return m_table; }
    // Loads and synchronises the index now instead of at the first search.
    // The files beside the libraries may still be being written when it
    // returns, as after a search that loaded the index.
    void LoadIndex();
    // Waits until the index files are written and the entries' keys freed
    // (both done behind the search, at the latest when the engine finishes).
    void FinishSaving() { finishSaving(); }
    // From any thread: the running search (not the index load) stops early
    // and leaves no results, as do the searches that follow until the
    // request is withdrawn. For a search about to be replaced by one that
    // starts afresh.
    void SetStopRequested(bool stop) { m_stop.store(stop, std::memory_order_relaxed); }
    bool StopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // The last search was stopped and holds no results.
    bool LastSearchStopped() const { return m_stopped; }

private:
    void runJob(TSearchJob job, const TDVASearchData& data);
    // The worker holding result `index` and the place in its list.
    std::pair<TDVASearchThread*, size_t> locateResult(int index) const;
    // Indexes `path` in place of library `replacing` (when not -1); false
    // when nothing changed. Throws IndexCancelled when the hooks cancel.
    bool indexLibrary(const QString& path, int replacing = -1);
    // Reads these libraries ahead for the indexLibrary calls that follow.
    void indexAhead(const QStringList& paths);
    bool loadIndex();
    bool isCancelled() const { return m_hooks.cancelled && m_hooks.cancelled(); }
    bool removeLibrary(int number);
    // Positions of the entries from `first` on, on several threads (see DerivePositions).
    void derivePositions(size_t first);
    // work(entry, share) for the entries from `first` on, on several threads;
    // `share` (from 0) tells which thread, for what each keeps of its own.
    template <class Work>
    void forEachEntry(size_t first, const Work& work);
    int libraryNumber(const QString& path) const;
    bool processPending(); // false when cancelled
    // The files beside the libraries are written behind the search: once the
    // entries and their lists are in memory the search answers, while a
    // thread writes DVARecord.idx, the entries' image and the lists' file.
    // Nothing changes the entries, the lists or those files while it runs:
    // every change waits for it first (finishSaving).
    enum class SavedIndex { Index, Image };
    // DVARecord.idx and the image (or the image alone) of the entries as
    // they are now, then the pending libraries' file emptied when
    // `pendingDone`: it may only say so once the index file holds them.
    void saveIndexBehind(SavedIndex what, bool pendingDone);
    // The keys the lists were made from freed, and the lists' file written
    // when they were made since it was.
    void finishListsBehind();
    void saveBehind(std::function<void()> work);
    // Waits for the files being written; throws what their writing threw.
    void finishSaving();
    std::vector<QString> indexNames() const;
    // The posting lists for the entries as they are now: read from their
    // file when it was made for them, otherwise made (their file is written,
    // and the entries' keys freed, by finishListsBehind).
    void refreshPostings();
    // The lists read from their file when it was made for the entries as they
    // are; `digest` is their IndexPositionsDigest when known.
    bool readPostings(std::optional<std::uint64_t> digest = std::nullopt);
    // The posting lists after libraries changed: patched for the entries
    // that left and came, or made as refreshPostings does when they cannot be.
    void updatePostings();
    void processEvents() const;

    std::shared_ptr<TSearchLibraryAccess> m_access;
    TScriptConverter m_toScript;
    QString m_scriptName;
    bool m_traditional;
    int m_threads;
    QString m_root;
    std::vector<QString> m_libraryPaths; // by library number; blank when removed
    std::vector<QUuid> m_libraryGuids;
    TIndexEntries m_entries;
    TSearchPostings m_postings; // for m_entries, read by the workers
    TSquarePieceIndex m_squares; // for m_entries, made at the first squares-only search
    TSearchEntryTable m_table;   // for m_entries, made at the first search after they change
    TIndexRenumbering m_renumbering; // from the entries m_postings was made for to m_entries
    std::map<QString, QString> m_pending; // case-folded path -> path
    QStringList m_filesOnDisk;
    std::vector<std::unique_ptr<TDVASearchThread>> m_workers;
    TDVASearchBranch m_branches;
    TDVASearchData m_last;
    qint64 m_elapsedMs = 0;
    std::atomic<bool> m_stop{false};
    bool m_stopped = false;
    TSearchHooks m_hooks;
    std::unique_ptr<TParallelIndexer> m_indexer; // the libraries being read ahead
    bool m_postingsUnsaved = false; // lists made since their file was written
    std::vector<std::jthread> m_saving;
    std::mutex m_savingMutex;     // guards m_savingError
    std::exception_ptr m_savingError;
};

} // namespace dv
