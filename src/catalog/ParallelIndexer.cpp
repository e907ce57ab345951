/*
 * Indexes libraries on background threads for a caller that takes them one path at a time in list
 * order. One thread opens each library in turn and reads its records in batches of BatchRecords
 * into a shared queue, which holds at most m_maxInFlight batches. The decoding threads take the
 * earliest batch still marked Read, turn its records into index entries, and mark it Done. Take
 * pops Done batches from the front of the queue in order, skips those of libraries before the
 * requested one, and returns when it reaches a batch marked last. All queue and batch state is
 * guarded by m_mutex.
 */
#include "ParallelIndexer.h"

#include "IndexEntryBuilder.h"

#include "core/InternalError.h"

#include <algorithm>
#include <chrono>

namespace dv {

TParallelIndexer::TParallelIndexer(std::shared_ptr<TSearchLibraryAccess> access, TScriptConverter toInterfaceScript,
                                   int decoders, QStringList paths)
    : m_access(std::move(access)), m_toScript(std::move(toInterfaceScript)), m_paths(std::move(paths)),
      m_maxInFlight(size_t(std::max(1, decoders)) * BatchesPerDecoder)
{
    // With no paths no thread starts.
    if (m_paths.isEmpty())
        return;
    m_threads.emplace_back([this] { readLibraries(); });
    for (int t = 0; t < std::max(1, decoders); ++t)
        m_threads.emplace_back([this] { decode(); });
}

TParallelIndexer::~TParallelIndexer() { stop(); }

void TParallelIndexer::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_room.notify_all();
    m_work.notify_all();
    // Wakes every waiter so that each thread sees m_stopping and ends before the join. The threads
    // are cleared afterwards, so the destructor's second call joins nothing.
    m_done.notify_all();
    for (std::thread& t : m_threads)
        t.join();
    m_threads.clear();
}

bool TParallelIndexer::Has(const QString& path) const
{
    // Only paths from m_next onwards count, since Take never goes back.
    for (qsizetype i = m_next; i < m_paths.size(); ++i)
        if (m_paths[i] == path)
            return true;
    return false;
}

// --- the reading thread ----------------------------------------------------------

void TParallelIndexer::readLibraries()
{
    for (int library = 0; library < int(m_paths.size()); ++library) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
        }
        readLibrary(library);
    }
}

void TParallelIndexer::readLibrary(int library)
{
    auto batch = std::make_unique<Batch>();
    batch->library = library;
    batch->first = true;
    std::unique_ptr<TSearchLibraryReader> reader;
    try {
        reader = m_access->Open(m_paths[library]);
        if (reader) {
            batch->guid = QUuid(reader->Guid());
            batch->recordCount = reader->RecordCount();
        }
    } catch (...) {
        batch->error = std::current_exception();
        reader.reset();
    }
    // A library that cannot be opened, or that has no GUID, still gives exactly one batch: already
    // Done, marked last and with a null GUID, so Take returns for it.
    if (!reader || batch->guid.isNull()) {
        // Nothing to add; the taker hears of the library all the same.
        batch->guid = QUuid();
        batch->last = true;
        batch->state = BatchState::Done;
        push(std::move(batch));
        return;
    }
    const int count = batch->recordCount;
    const bool storesDvr = reader->StoresDvr();
    // Each pass reads records [first, end). With 0 records the one batch is empty, last and Done.
    for (int first = 0;;) {
        const int end = std::min(count, first + BatchRecords);
        batch->records.resize(size_t(end - first));
        try {
            if (storesDvr) {
                // m_dvr and m_ok are touched only by this thread, which reuses them for every
                // batch.
                reader->ReadRecordsBytes(first, end - first, batch->bytes, m_dvr, m_ok);
                for (size_t k = 0; k < batch->records.size(); ++k) {
                    batch->records[k].dvr = m_dvr[k];
                    batch->records[k].read = m_ok[k] != 0;
                }
            } else {
                for (int i = first; i < end; ++i) {
                    Record& r = batch->records[size_t(i - first)];
                    r.header = std::make_unique<TXQDataHeader>();
                    r.tree = NewRootNode();
                    r.read = reader->ReadRecord(i, *r.header, *r.tree);
                }
            }
        } catch (...) {
            // Reading stops here as it would one record at a time.
            batch->error = std::current_exception();
            batch->last = true;
            batch->state = BatchState::Done;
            push(std::move(batch));
            return;
        }
        first = end;
        batch->last = first >= count;
        // An empty batch needs no decoder and goes straight to the taker.
        if (batch->records.empty())
            batch->state = BatchState::Done;
        const bool last = batch->last;
        // push fails only once stopping.
        if (!push(std::move(batch)) || last)
            return;
        batch = std::make_unique<Batch>();
        batch->library = library;
        // m_spareBytes is shared with the decoders, which give back byte buffers there.
        std::lock_guard lock(m_mutex);
        if (!m_spareBytes.empty()) {
            batch->bytes = std::move(m_spareBytes.back());
            m_spareBytes.pop_back();
        }
    }
}

bool TParallelIndexer::push(std::unique_ptr<Batch> batch)
{
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [this] { return m_stopping || m_batches.size() < m_maxInFlight; });
    if (m_stopping)
        return false;
    const bool done = batch->state == BatchState::Done;
    m_batches.push_back(std::move(batch));
    lock.unlock();
    (done ? m_done : m_work).notify_one();
    return true;
}

// --- the decoding threads ------------------------------------------------------------

void TParallelIndexer::decode()
{
    // Each decoding thread has its own key store, used outside the lock.
    TPositionKeyStore keys;
    std::unique_lock lock(m_mutex);
    for (;;) {
        Batch* work = nullptr;
        // Searches in queue order, so earlier batches are decoded first.
        m_work.wait(lock, [&] {
            if (m_stopping)
                return true;
            for (const auto& b : m_batches)
                if (b->state == BatchState::Read) {
                    work = b.get();
                    return true;
                }
            return false;
        });
        if (m_stopping)
            return;
        // Only this thread touches a batch while it is being decoded; the
        // taker waits for it to be done.
        work->state = BatchState::Decoding;
        lock.unlock();
        for (Record& r : work->records)
            decodeRecord(r, keys);
        for (Record& r : work->records)
            r.dvr = {};
        lock.lock();
        // At most m_maxInFlight buffers are kept for the reader to reuse.
        if (m_spareBytes.size() < m_maxInFlight)
            m_spareBytes.push_back(std::move(work->bytes));
        work->bytes = QByteArray();
        work->state = BatchState::Done;
        m_done.notify_one(); // the taker, who may be waiting for this one
    }
}

void TParallelIndexer::decodeRecord(Record& r, TPositionKeyStore& keys) const
{
    if (!r.read)
        return;
    // The texts are packed with their script forms in one go.
    auto entry = std::make_unique<TRecordIndexEntry>();
    if (r.tree)
        *entry = MakeIndexEntry(*r.header, *r.tree, 0, &m_toScript);
    else if (!MakeIndexEntryFromDvr(r.dvr, 0, *entry, &m_toScript))
        return; // damaged: left out as a record that does not read
    r.dvr = {};
    r.tree.reset();
    r.header.reset();
    DerivePositions(*entry, &keys);
    r.entry = std::move(entry);
}

// --- the taker --------------------------------------------------------------------------

std::optional<TIndexedLibrary> TParallelIndexer::Take(const QString& path, const TIndexerHooks& hooks)
{
    int target = -1;
    // The search starts at m_next, so paths must be taken in list order; a path before it is not
    // found.
    for (qsizetype i = m_next; i < m_paths.size() && target < 0; ++i)
        if (m_paths[i] == path)
            target = int(i);
    DV_ASSERT(target >= 0);
    m_next = target + 1;
    auto cancelled = [&] { return hooks.cancelled && hooks.cancelled(); };

    TIndexedLibrary library;
    library.path = path;
    for (;;) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock lock(m_mutex);
            // Waits in 10 ms steps so that the cancel hook is polled even when nothing arrives.
            while (m_batches.empty() || m_batches.front()->state != BatchState::Done) {
                if (cancelled())
                    break;
                m_done.wait_for(lock, std::chrono::milliseconds(10));
            }
            if (!m_batches.empty() && m_batches.front()->state == BatchState::Done) {
                batch = std::move(m_batches.front());
                m_batches.pop_front();
            }
        }
        // Popping a batch frees a slot for the reading thread.
        m_room.notify_one();
        if (!batch || cancelled()) {
            stop();
            return std::nullopt;
        }
        // The caller did not take these earlier libraries, so their batches are dropped.
        if (batch->library < target)
            continue; // passed over
        // An error is raised on the taker's thread and ends the take.
        if (batch->error)
            std::rethrow_exception(batch->error);
        if (batch->first) {
            library.guid = batch->guid;
            library.recordCount = batch->recordCount;
        }
        for (Record& r : batch->records) {
            // Runs once per record read, including records that gave no entry.
            if (hooks.record)
                hooks.record();
            if (r.entry)
                library.entries.push_back(std::move(r.entry));
        }
        if (batch->last)
            return library;
    }
}

} // namespace dv
