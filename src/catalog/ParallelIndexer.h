#pragma once

#include "RecordIndexEntry.h"
#include "SearchLibraryAccess.h"
#include "ThreadSearchData.h"

#include <QStringList>
#include <QUuid>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace dv {

// One library as read and indexed: its identity GUID (null when the library
// did not open or carries none, and then no entries) and the entries of the
// records that read, in record order, texts and positions derived. Library
// numbers are the taker's to set.
struct TIndexedLibrary {
    QString path;
    QUuid guid;
    int recordCount = 0;
    TIndexEntries entries;
};

// What the taker of a library is told while it waits: `record` once per
// record handed over; `cancelled` answers true to give up.
struct TIndexerHooks {
    std::function<void()> record;
    std::function<bool()> cancelled;
};

// Reads a list of libraries and makes the index entries of their records on
// several threads: one thread reads the libraries (the disk), the others
// decode records and derive their entries, and the caller takes the
// libraries in the order of the list, with the same entries as reading them
// one record after another. Only a few batches of records are in flight at
// once, so memory stays bounded whatever the libraries hold. The access
// object and the script conversion are used on the indexer's threads.
class TParallelIndexer {
public:
    TParallelIndexer(std::shared_ptr<TSearchLibraryAccess> access, TScriptConverter toInterfaceScript,
                     int decoders, QStringList paths);
    ~TParallelIndexer(); // stops reading and waits for its threads
    TParallelIndexer(const TParallelIndexer&) = delete;
    TParallelIndexer& operator=(const TParallelIndexer&) = delete;

    // Whether `path` is still to come in the list.
    bool Has(const QString& path) const;
    // The next library named `path` in the list; the libraries before it
    // are passed over. Null when the hooks cancelled (the indexer then
    // stops). A library whose opening threw throws the same here.
    std::optional<TIndexedLibrary> Take(const QString& path, const TIndexerHooks& hooks);

    // Records per batch and batches read ahead per decoding thread.
    static constexpr int BatchRecords = 128;
    static constexpr int BatchesPerDecoder = 4;

private:
    struct Record {
        QByteArrayView dvr; // into its batch's bytes
        std::unique_ptr<TXQDataHeader> header; // with `tree`, from readers that keep no DVR form
        std::unique_ptr<TMoveNode> tree;
        bool read = false;
        std::unique_ptr<TRecordIndexEntry> entry;
    };
    enum class BatchState { Read, Decoding, Done };
    struct Batch {
        int library = 0; // place in the list
        bool first = false, last = false;
        QUuid guid;      // with `first`
        int recordCount = 0;
        std::exception_ptr error;
        QByteArray bytes; // the stored records, kept until they are decoded
        std::vector<Record> records;
        BatchState state = BatchState::Read;
    };

    void readLibraries();
    void readLibrary(int library);
    bool push(std::unique_ptr<Batch> batch); // false when stopping
    void decode();
    void decodeRecord(Record& record, TPositionKeyStore& keys) const;
    void stop();

    const std::shared_ptr<TSearchLibraryAccess> m_access;
    const TScriptConverter m_toScript;
    const QStringList m_paths;
    const size_t m_maxInFlight;
    int m_next = 0; // the first library not yet taken or passed over
    std::vector<QByteArrayView> m_dvr; // the reading thread's
    std::vector<char> m_ok;

    mutable std::mutex m_mutex;
    // The reader waits for room, the decoders for batches read, the taker
    // for the first batch to be done: each is woken only for what it waits for.
    std::condition_variable m_room, m_work, m_done;
    std::deque<std::unique_ptr<Batch>> m_batches; // in list order, not yet taken
    // Buffers of decoded batches, read into again: fresh memory for every
    // batch would cost a page fault per 4 KB read.
    std::vector<QByteArray> m_spareBytes;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace dv
