#include "DVASearchImpl.h"

#include "LibraryIndexName.h"
#include "LibraryScan.h"
#include "PendingLibraries.h"
#include "SearchIndexFile.h"
#include "SearchIndexImage.h"
#include "SearchInfoText.h"
#include "SearchPostingsFile.h"
#include "ThreadSplit.h"

#include "core/InternalError.h"
#include "formats/GuidBytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <thread>

namespace dv {

TDVASearchImpl::TDVASearchImpl(std::shared_ptr<TSearchLibraryAccess> libraries, TScriptConverter toInterfaceScript,
                               bool traditional, int threads)
    : m_access(std::move(libraries)),
      m_toScript(toInterfaceScript ? std::move(toInterfaceScript) : [](const QString& s) { return s; }),
      m_traditional(traditional), m_threads(threads)
{
}

TDVASearchImpl::~TDVASearchImpl() { Finalize(); }

void TDVASearchImpl::Initialize(const QString& rootFolder)
{
    Finalize();
    m_root = rootFolder;
    int workers = m_threads > 0 ? m_threads : int(std::thread::hardware_concurrency());
    workers = std::clamp(workers, 1, 4096);
    for (int t = 0; t < workers; ++t)
        m_workers.push_back(
            std::make_unique<TDVASearchThread>(t, workers, m_entries, m_libraryPaths, m_postings, m_squares,
                                               m_table, m_stop));
}

void TDVASearchImpl::Finalize()
{
    try {
        finishSaving();
    } catch (const std::exception& e) {
        // Nothing is lost: the next run makes what was not written.
        qWarning("The search index was not saved: %s", e.what());
    } catch (...) {
        qWarning("The search index was not saved");
    }
    // Changes announced since the last search would be lost with the pending
    // set, and some library changes keep the library's GUID: the next run
    // finds them beside the index file and reads those libraries again.
    if (!m_pending.empty() && !m_root.isEmpty()) {
        const QString file = PendingLibrariesPath(m_root);
        QStringList libraries = ReadPendingLibraries(file);
        for (const auto& [key, path] : m_pending)
            libraries << path;
        libraries.removeDuplicates();
        WritePendingLibraries(file, libraries);
    }
    m_workers.clear(); // each worker stops and joins
    m_entries.clear();
    m_postings.Clear();
    m_postingsUnsaved = false;
    m_squares.Clear();
    m_table.Clear();
    m_renumbering.Stop();
    m_libraryPaths.clear();
    m_libraryGuids.clear();
    m_pending.clear();
    m_filesOnDisk.clear();
    m_branches.Clear();
}

qint64 TDVASearchImpl::IndexedPlies() const
{
    qint64 plies = 0;
    for (const auto& e : m_entries)
        ForEachIndexLine(e->lines, [&](int n, const std::uint8_t*) { plies += n; });
    return plies;
}

QString TDVASearchImpl::IndexFilePath() const { return QDir(m_root).filePath(QStringLiteral("DVARecord.idx")); }

void TDVASearchImpl::processEvents() const
{
    if (m_hooks.processEvents)
        m_hooks.processEvents();
}

// --- results -------------------------------------------------------------------

void TDVASearchImpl::ClearResult()
{
    m_branches.Clear();
    for (auto& w : m_workers)
        w->Clear();
}

void TDVASearchImpl::ClearBranch() { m_branches.Clear(); }

int TDVASearchImpl::GetBranchCount() const { return m_branches.Count(); }

void TDVASearchImpl::GetBranch(int index, TSearchBranchEntry& entry) const
{
    DV_ASSERT(index >= 0 && index < m_branches.Count());
    entry = m_branches.Get(index);
}

int TDVASearchImpl::GetResultCount() const
{
    int n = 0;
    for (const auto& w : m_workers)
        n += int(w->Results().size());
    return n;
}

std::pair<TDVASearchThread*, size_t> TDVASearchImpl::locateResult(int index) const
{
    // Results are numbered through the workers' lists in worker order.
    DV_ASSERT(index >= 0);
    for (const auto& w : m_workers) {
        const size_t size = w->Results().size();
        if (size_t(index) < size)
            return {w.get(), size_t(index)};
        index -= int(size);
    }
    DV_INTERNAL_ERROR(QStringLiteral("Search result index out of range"));
}

void TDVASearchImpl::GetResult(int index, TDVASearchResult& result) const
{
    const auto [worker, at] = locateResult(index);
    const TRecordIndexEntry& e = *m_entries[worker->Results()[at]];
    result.library = m_libraryPaths[size_t(e.library)];
    result.guid = GuidBytesToText(QByteArrayView(e.guid, GuidSize));
    result.title = e.Title();
    result.red = e.Red();
    result.black = e.Black();
    result.recordtype = e.recordtype;
    result.result = e.result;
    result.ecco = e.ecco;
}

void TDVASearchImpl::DeleteResult(int index)
{
    const auto [worker, at] = locateResult(index);
    // Still found for the cumulative searches that follow, until the
    // results are cleared: the worker's flag stays set.
    auto& list = worker->Results();
    list.erase(list.begin() + std::ptrdiff_t(at));
}

void TDVASearchImpl::GetSearchBoard(TBoard& board) const
{
    board = m_branches.Count() > 0 ? m_last.board : EmptyBoard;
}

void TDVASearchImpl::GetInfoText(QString& text) const
{
    int counts[5] = {};
    for (const auto& w : m_workers)
        for (int r = 0; r < 5; ++r)
            counts[r] += w->Counters()[r];
    text = SearchInfoText(counts, m_elapsedMs, m_last.movecolor, m_traditional, m_toScript);
}

// --- the index -------------------------------------------------------------------

int TDVASearchImpl::libraryNumber(const QString& path) const
{
    for (size_t i = 0; i < m_libraryPaths.size(); ++i)
        if (!m_libraryPaths[i].isEmpty() && m_libraryPaths[i].compare(path, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

namespace {

// Thrown out of the indexing when the hooks give it up.
struct IndexCancelled {};

} // namespace

void TDVASearchImpl::indexAhead(const QStringList& paths)
{
    m_indexer.reset();
    if (!paths.isEmpty())
        m_indexer = std::make_unique<TParallelIndexer>(m_access, m_toScript, WorkerCount(), paths);
}

bool TDVASearchImpl::indexLibrary(const QString& path, int replacing)
{
    if (!m_indexer || !m_indexer->Has(path))
        indexAhead({path});
    TIndexerHooks hooks;
    hooks.record = [this] { processEvents(); };
    hooks.cancelled = [this] { return isCancelled(); };
    std::optional<TIndexedLibrary> library = m_indexer->Take(path, hooks);
    if (!library)
        throw IndexCancelled();
    // The old entries go only once the new ones are there, so that a
    // library given up half way keeps what it had.
    bool changed = replacing >= 0 && removeLibrary(replacing);
    m_squares.Clear();
    m_table.Clear();
    if (library->guid.isNull())
        return changed;
    const auto number = std::int32_t(m_libraryPaths.size());
    m_libraryPaths.push_back(path);
    m_libraryGuids.push_back(library->guid);
    for (auto& entry : library->entries) {
        entry->library = number;
        m_entries.push_back(std::move(entry));
    }
    return changed || library->recordCount > 0;
}

void TDVASearchImpl::derivePositions(size_t first)
{
    // A store of keys for each thread: the keys of its entries side by side.
    std::vector<TPositionKeyStore> stores(std::max<size_t>(1, m_workers.size()));
    forEachEntry(first, [&stores](TRecordIndexEntry& e, size_t share) { DerivePositions(e, &stores[share]); });
}

template <class Work>
void TDVASearchImpl::forEachEntry(size_t first, const Work& work)
{
    // Each entry is worked on by one thread and touches nothing else.
    const size_t count = m_entries.size() - first;
    const size_t threads = std::min<size_t>(std::max<size_t>(1, m_workers.size()), (count + 4095) / 4096);
    if (threads <= 1) {
        for (size_t i = first; i < m_entries.size(); ++i)
            work(*m_entries[i], size_t(0));
        return;
    }
    RunOnThreads(threads, [&](size_t t) {
        for (size_t i = first + t; i < m_entries.size(); i += threads)
            work(*m_entries[i], t);
    });
}

bool TDVASearchImpl::removeLibrary(int number)
{
    const auto before = m_entries.size();
    m_squares.Clear();
    m_table.Clear();
    m_renumbering.Erase(m_entries, [&](const TRecordIndexEntry& e) { return e.library == number; });
    std::erase_if(m_entries, [&](const auto& e) { return e->library == number; });
    m_libraryPaths[size_t(number)].clear();
    return m_entries.size() != before;
}

void TDVASearchImpl::LoadIndex() { loadIndex(); }

bool TDVASearchImpl::loadIndex()
{
    finishSaving();
    ClearResult(); // results point into the entry list
    m_squares.Clear();
    m_table.Clear();
    const size_t librariesBefore = m_libraryPaths.size();
    bool changed = false;
    std::vector<int> byGuid; // libraries the file names by GUID, their path still unknown
    TSearchIndexReader reader;
    reader.group = [this, &byGuid](const QString& name, const QUuid& guid) {
        const int number = int(m_libraryPaths.size());
        m_libraryPaths.push_back(LibraryPathFromIndexName(name, m_root, guid));
        m_libraryGuids.push_back(guid);
        if (m_libraryPaths.back().isEmpty())
            byGuid.push_back(number);
        return number;
    };
    reader.entry = [this](std::unique_ptr<TRecordIndexEntry> entry) { m_entries.push_back(std::move(entry)); };
    reader.betweenEntries = [this] { processEvents(); };
    const size_t firstLoaded = m_entries.size();
    bool scriptsKept = false;
    std::uint64_t digest = 0;
    const bool fromImage =
        firstLoaded == 0 && LoadSearchIndexImage(IndexFilePath(), m_scriptName, std::max(1, WorkerCount()), reader,
                                                 scriptsKept, digest);
    if (!fromImage)
        LoadSearchIndex(IndexFilePath(), reader);
    if (!scriptsKept)
        forEachEntry(firstLoaded, [this](TRecordIndexEntry& e, size_t) { DeriveIndexTexts(e, m_toScript); });
    // The lists of the entries as the index file holds them, patched below
    // for the libraries that changed since. Read from their file, they hold
    // the entries' keys, which are then not made at all.
    const bool listsRead = readPostings(fromImage ? std::optional(digest) : std::nullopt);
    if (!listsRead) {
        derivePositions(0);
        refreshPostings();
        // Now: the libraries that changed are read next, and the keys of
        // every entry are most of what is held meanwhile.
        ReleasePositionKeys(m_entries);
    }
    // Changed in an earlier run after its last search.
    for (const QString& path : ReadPendingLibraries(PendingLibrariesPath(m_root)))
        LibraryChanged(path);

    if (m_filesOnDisk.isEmpty())
        m_filesOnDisk = FindLibraryFiles(m_root);
    // A library named by its GUID is the one on disk that still carries it;
    // one that changed since carries another and is read again below.
    for (const QString& path : m_filesOnDisk) {
        if (byGuid.empty())
            break;
        if (libraryNumber(path) >= 0)
            continue;
        const QUuid guid = m_access->ReadGuid(path);
        const auto same = std::find_if(byGuid.begin(), byGuid.end(),
                                       [&](int number) { return m_libraryGuids[size_t(number)] == guid; });
        if (same != byGuid.end()) {
            m_libraryPaths[size_t(*same)] = path;
            byGuid.erase(same);
        }
    }
    for (const int number : byGuid)
        changed |= removeLibrary(number);
    // The libraries new or changed on disk, read ahead on several threads
    // while they are taken one after another below.
    std::map<QString, QUuid> guidsOnDisk;
    QStringList ahead;
    for (const QString& path : m_filesOnDisk) {
        const int number = libraryNumber(path);
        if (number >= 0) {
            const QUuid guid = m_access->ReadGuid(path);
            guidsOnDisk.emplace(path, guid);
            if (guid == m_libraryGuids[size_t(number)])
                continue;
        }
        ahead << path;
    }
    indexAhead(ahead);
    try {
        for (const QString& path : m_filesOnDisk) {
            const int number = libraryNumber(path);
            if (number < 0) {
                changed |= indexLibrary(path);
                m_pending.erase(libraryKey(path));
            } else {
                const auto known = guidsOnDisk.find(path);
                const QUuid guid = known != guidsOnDisk.end() ? known->second : m_access->ReadGuid(path);
                if (guid != m_libraryGuids[size_t(number)]) {
                    changed |= indexLibrary(path, number);
                    m_pending.erase(libraryKey(path));
                }
            }
        }
    } catch (const IndexCancelled&) {
        // Nothing of this load stays: the next search loads again.
        m_indexer.reset();
        m_entries.clear();
        m_libraryPaths.resize(librariesBefore);
        m_libraryGuids.resize(librariesBefore);
        m_postings.Clear();
        m_postingsUnsaved = false;
        m_renumbering.Stop();
        return false;
    }
    m_indexer.reset();
    for (size_t i = 0; i < m_libraryPaths.size(); ++i) {
        const QString& path = m_libraryPaths[i];
        const bool onDisk = std::any_of(m_filesOnDisk.begin(), m_filesOnDisk.end(), [&](const QString& f) {
            return f.compare(path, Qt::CaseInsensitive) == 0;
        });
        if (!path.isEmpty() && !onDisk)
            changed |= removeLibrary(int(i));
    }
    // Libraries announced as changed that kept their GUID are still pending:
    // the search that follows reads them again.
    const bool pendingDone = m_pending.empty();
    // The lists first: the search waits for them, not for the files.
    if (changed) {
        updatePostings();
        saveIndexBehind(SavedIndex::Index, pendingDone);
    } else {
        if (!fromImage || (!scriptsKept && !m_scriptName.isEmpty()))
            saveIndexBehind(SavedIndex::Image, false); // the next load takes the entries as they are now
        if (pendingDone)
            WritePendingLibraries(PendingLibrariesPath(m_root), {});
    }
    finishListsBehind();
    ClearResult();
    return true;
}

bool TDVASearchImpl::processPending()
{
    finishSaving();
    ClearResult();
    bool changed = false, cancelled = false;
    // Announced in any letter case; read under the name it was indexed with.
    auto pathOf = [this](const QString& announced) {
        const int number = libraryNumber(announced);
        return number >= 0 ? m_libraryPaths[size_t(number)] : announced;
    };
    QStringList ahead;
    for (const auto& [key, announced] : m_pending)
        ahead << pathOf(announced);
    indexAhead(ahead);
    try {
        while (!m_pending.empty()) {
            const QString announced = m_pending.begin()->second;
            changed |= indexLibrary(pathOf(announced), libraryNumber(announced));
            m_pending.erase(m_pending.begin());
        }
    } catch (const IndexCancelled&) {
        // The libraries read whole stay; the others are still pending.
        cancelled = true;
    }
    m_indexer.reset();
    // Once the index file holds what every announced library holds, none is
    // pending any more.
    if (changed) {
        updatePostings();
        saveIndexBehind(SavedIndex::Index, !cancelled);
        finishListsBehind();
    } else if (!cancelled) {
        WritePendingLibraries(PendingLibrariesPath(m_root), {});
    }
    ClearResult();
    return !cancelled;
}

std::vector<QString> TDVASearchImpl::indexNames() const
{
    std::vector<QString> names;
    names.reserve(m_libraryPaths.size());
    for (size_t i = 0; i < m_libraryPaths.size(); ++i)
        names.push_back(LibraryIndexName(m_libraryPaths[i], m_root, m_libraryGuids[i]));
    return names;
}

void TDVASearchImpl::saveIndexBehind(SavedIndex what, bool pendingDone)
{
    // What the thread needs besides the entries is copied: the caller goes on.
    saveBehind([this, what, pendingDone, path = IndexFilePath(), script = m_scriptName, names = indexNames(),
                guids = m_libraryGuids, threads = WorkerCount(), pending = PendingLibrariesPath(m_root)] {
        if (what == SavedIndex::Index) {
            // The image of the old file goes first: it must never stand beside a newer index.
            QFile::remove(SearchIndexImagePath(path));
            if (SaveSearchIndex(path, m_entries, names, guids, threads))
                SaveSearchIndexImage(path, script, m_entries, names, guids, threads);
        } else {
            SaveSearchIndexImage(path, script, m_entries, names, guids, threads);
        }
        if (pendingDone)
            WritePendingLibraries(pending, {});
    });
}

void TDVASearchImpl::finishListsBehind()
{
    // Lists made or patched since their file was written are the only ones
    // whose entries' keys are still held.
    if (!m_postingsUnsaved)
        return;
    m_postingsUnsaved = false;
    // Freeing a million entries' keys, and giving the pages back, takes a
    // second: the search does not wait for it.
    saveBehind([this] { ReleasePositionKeys(m_entries); });
    // Without the file the next load makes the lists again: nothing is lost.
    saveBehind([this, path = SearchPostingsPath(m_root)] {
        SaveSearchPostings(path, IndexPositionsDigest(m_entries), m_postings);
    });
}

void TDVASearchImpl::saveBehind(std::function<void()> work)
{
    m_saving.emplace_back([this, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            std::lock_guard lock(m_savingMutex);
            if (!m_savingError)
                m_savingError = std::current_exception();
        }
    });
}

void TDVASearchImpl::finishSaving()
{
    m_saving.clear(); // each thread joins
    std::exception_ptr error;
    {
        std::lock_guard lock(m_savingMutex);
        std::swap(error, m_savingError);
    }
    if (error)
        std::rethrow_exception(error);
}

void TDVASearchImpl::refreshPostings()
{
    const QString path = SearchPostingsPath(m_root);
    if (m_entries.empty() || m_entries.size() >= UINT32_MAX) {
        m_postings.Clear();
        m_renumbering.Stop();
        m_postingsUnsaved = false;
        QFile::remove(path);
        return;
    }
    // The digest is a pass over every line: not for a file that is not there.
    if (!QFile::exists(path) || !readPostings()) {
        if (PositionKeysReleased(m_entries))
            derivePositions(0);
        BuildSearchPostings(m_entries, m_postings, std::max(1, WorkerCount()));
        m_renumbering.Start(std::uint32_t(m_entries.size()));
        m_postingsUnsaved = true;
    }
}

bool TDVASearchImpl::readPostings(std::optional<std::uint64_t> digest)
{
    if (m_entries.empty() || m_entries.size() >= UINT32_MAX)
        return false;
    const auto count = std::uint32_t(m_entries.size());
    if (!LoadSearchPostings(SearchPostingsPath(m_root), digest ? *digest : IndexPositionsDigest(m_entries), count,
                            m_postings))
        return false;
    m_renumbering.Start(count);
    return true;
}

void TDVASearchImpl::updatePostings()
{
    if (!m_renumbering.Following() ||
        !PatchSearchPostings(m_entries, m_renumbering.OldCount(), m_renumbering.Kept(), m_postings)) {
        refreshPostings();
        return;
    }
    m_renumbering.Start(std::uint32_t(m_entries.size()));
    m_postingsUnsaved = true;
}

void TDVASearchImpl::LibraryChanged(const QString& libraryPath)
{
    m_pending.emplace(libraryKey(libraryPath), libraryPath);
}

// --- searching ---------------------------------------------------------------------

void TDVASearchImpl::runJob(TSearchJob job, const TDVASearchData& data)
{
    QElapsedTimer timer;
    timer.start();
    m_stopped = false;
    if (job == TSearchJob::Search) {
        bool ready = true;
        if (m_entries.empty()) {
            if (m_hooks.indexLoading)
                m_hooks.indexLoading(true);
            ready = loadIndex();
            if (m_hooks.indexLoading)
                m_hooks.indexLoading(false);
        }
        if (ready && !m_pending.empty())
            ready = processPending();
        if (!ready) {
            // Given up: no search over a partial index.
            ClearResult();
            m_elapsedMs = timer.elapsed();
            return;
        }
    }
    m_last = data;
    const TThreadSearchData criteria = DeriveSearchData(data, m_toScript);
    if (job == TSearchJob::Search && criteria.active && criteria.ignoreother && !criteria.pieceonly &&
        !criteria.onlyinit && !m_squares.Holds(m_entries.size()))
        m_squares.Build(m_entries, WorkerCount());
    if (!m_table.Holds(m_entries.size()))
        m_table.Build(m_entries);
    // Lists read back from their file are checked where they are read: one
    // that is not well formed means a damaged file, made again as a load
    // that found it damaged would.
    if (SearchReadsPostings(criteria, m_postings, m_entries.size()) &&
        !CandidateListsWellFormed(criteria, m_postings)) {
        finishSaving();
        m_postings.Clear();
        QFile::remove(SearchPostingsPath(m_root));
        refreshPostings();
        finishListsBehind();
    }
    m_branches.SetPosition(criteria.board, criteria.symmetric);
    if (job == TSearchJob::Search && !data.cumulative)
        ClearResult();
    for (auto& w : m_workers)
        w->Start(job, criteria);
    for (auto& w : m_workers)
        w->WaitDone();
    // A cumulative search collects no continuations and leaves none behind.
    m_branches.Clear();
    m_stopped = StopRequested();
    if (m_stopped) {
        // Part of an answer would pass for the whole one.
        ClearResult();
        m_elapsedMs = timer.elapsed();
        return;
    }
    if (!data.cumulative)
        for (auto& w : m_workers)
            m_branches.Merge(w->Branches());
    m_branches.Sort();
    m_elapsedMs = timer.elapsed();
}

void TDVASearchImpl::Search(const TDVASearchData& data) { runJob(TSearchJob::Search, data); }

void TDVASearchImpl::SearchFromResult(const TDVASearchData& data) { runJob(TSearchJob::SearchResults, data); }

} // namespace dv
