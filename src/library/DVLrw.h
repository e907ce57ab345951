#pragma once

#include "DVLBlockMap.h"
#include "DVLEntryTable.h"
#include "DVLFormat.h"
#include "DVLNameIndex.h"
#include "DVLStatus.h"

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QFile;
class QIODevice;

namespace dv {

// One library file (.dvl): many records, each stored as its DVR stream, and
// named resource files, in a block-allocated container. Open it for one
// command and close it at the end. While it is open for writing no other
// opener, in this or another process, can open it as a library; the
// stand-alone readers (DVLReaders.h) still work beside it.
//
// Operations other than Open need an open library, and the changing ones a
// library not opened read-only; calling them otherwise is a programming
// error. Expected failures (bad indexes, damaged data, I/O errors) answer
// false and leave the library as it was after its last complete change.
class TDVL {
public:
    TDVL();
    ~TDVL();
    TDVL(const TDVL&) = delete;
    TDVL& operator=(const TDVL&) = delete;

    QString FileName; // set before Open
    bool ReadOnly = false;

    bool Active() const { return m_file != nullptr; }
    // Opens FileName, creating a new library when it is missing and
    // `create` is set. Closes first when already open.
    TDVLStatus Open(bool create);
    // Whether the last Open failed because another opener holds the library
    // (a writer, or readers while this one wants to write), not because the
    // file is damaged or unreadable; trying again later may succeed.
    bool HeldByAnother() const { return m_heldByAnother; }
    void Close();
    bool Exists() const;

    int RecordCount() const { return int(m_records.items.size()); }
    int ResourceCount() const { return int(m_resources.items.size()); }

    // --- records ----------------------------------------------------------
    bool ReadRecord(int index, TXQDataHeader& header, TMoveNode& root);
    // Only the stored header, without the move tree.
    bool ReadRecordHeader(int index, TXQDataHeader& header);
    // The stored DVR bytes, written at the stream's position.
    bool ReadRecordStream(int index, QIODevice& stream);
    bool ReadRecordBytes(int index, QByteArray& bytes);
    // Records first .. first + count - 1, each as ReadRecordBytes gives it,
    // into `bytes`: record i is `dvr[i]`, a view of them (`ok[i]` false and
    // the view empty for one that cannot be read). Records that lie together
    // in the file are read in one go and not copied again.
    void ReadRecordsBytes(int first, int count, QByteArray& bytes, std::vector<QByteArrayView>& dvr,
                          std::vector<char>& ok);
    // What the entry table says about a record, without reading it.
    QString RecordGuid(int index) const;
    QString RecordTitle(int index) const;
    std::int64_t RecordSize(int index) const;

    // Appends a record. One with the GUID of a stored record replaces it and
    // marks the library for compaction.
    bool AddRecord(const TXQDataHeader& header, const TMoveNode& root);
    // The same for a record given as a DVR stream (from its position to its end).
    bool AddRecordStream(QIODevice& stream);
    bool AddRecordBytes(const QByteArray& dvr);

    // `mark` records that the library wants compacting.
    bool DeleteRecord(int index, bool mark);
    bool DeleteRecordByGuid(const QString& guid, bool mark);
    // The record with `oldGuid` gives way to the given one, which takes its place.
    bool ReplaceRecord(const TXQDataHeader& header, const TMoveNode& root, const QString& oldGuid);
    // Rewrites the stored header in place; the move tree stays.
    bool UpdateRecordHeader(int index, const TXQDataHeader& header, const QString& oldGuid);

    // The first record in index order whose GUID equals `guid` without
    // regard to case, or -1.
    int IndexOfGuid(const QString& guid);
    bool HasRecord(const QString& guid);

    // Moves each listed record by `offset` places (in list order for a
    // negative offset, else in reverse); every record's sequence number
    // becomes its new index.
    bool MoveRecords(const QList<int>& indexes, int offset);
    // The record at indexes[i] gets sequence number i; the order in memory
    // follows at the next Open.
    bool ReorderRecords(const QList<int>& indexes);

    // --- resources --------------------------------------------------------
    // The resource is named after `path` without the first occurrence of
    // `baseFolder` (without regard to case), with backslashes between parts.
    bool AddResourceFile(const QString& path, const QString& baseFolder);
    bool AddResourceStream(const QString& name, QIODevice& stream);
    bool AddResourceBytes(const QString& name, const QByteArray& bytes);
    bool DeleteResource(const QString& name, bool mark);
    bool HasResource(const QString& name);
    bool ReadResource(const QString& name, QIODevice& stream);
    bool GetResourceHeader(int index, TDVLResourceHeader& header) const;
    bool MoveResources(const QList<int>& indexes, int offset);

    // --- the library ------------------------------------------------------
    void ReadInfo(TDVLInfo& info) const;
    bool WriteInfo(const TDVLInfo& info);
    // The change GUID as text; a new one after every change.
    QString GetLibraryGuid() const;
    std::int32_t DisplayOrder() const { return m_header.displayOrder; }
    bool SetDisplayOrder(std::int32_t order);
    bool CompactionNeeded() const { return m_header.compactFlag != 0; }
    int Capacity() const { return m_table.capacity(); }

    // Kept for bulk imports; existence questions are answered from the name
    // index in either mode, which is built here at once instead of at the
    // first question.
    void SetNameListMode(bool on);
    bool NameListMode() const { return m_nameListMode; }

    // Rewrites the file without freed entries when the library is marked
    // for compaction; otherwise does nothing. True when the library is compact.
    bool Compact();

private:
    // An in-use entry in one of the two lists.
    struct Item {
        int slot;
        std::int32_t sequence;
        std::int64_t offset;
        std::int64_t size;
    };
    // The records or the resources with their name index. The index is built
    // at the first lookup and kept up to date from then on.
    struct ItemList {
        std::vector<Item> items;
        TDVLNameIndex names;
        bool indexed = false;
    };

    void requireOpen() const;
    void requireWritable() const;
    // Reads header, info block and entry table from the open file and builds
    // the lists; false when they do not make a library.
    bool load();
    void clearState();
    bool readAt(std::int64_t offset, std::int64_t size, QByteArray& bytes) const;
    bool writeAt(std::int64_t offset, const QByteArray& bytes);
    bool writeEntry(int slot);
    bool writeHeader();
    // New change GUID, the compaction mark when asked, DateModified now.
    bool touch(bool mark);
    bool itemBytes(const Item& item, QByteArray& bytes) const;
    // The bytes at the start of a stored record that hold its DVR header.
    static std::int64_t headerBytesOf(std::int64_t recordSize);
    // Those bytes of record `index`; false for an index out of range.
    bool recordFront(int index, QByteArray& front) const;
    static bool parseHeader(const QByteArray& dvr, TXQDataHeader& header);

    void buildIndex(ItemList& list);
    void renumberPositions(const ItemList& list, std::size_t from = 0);
    // The position in `list` of the first item named `name`, or -1.
    int find(ItemList& list, const QString& name);
    ItemList& listOf(int slot) { return m_table.isRecord(slot) ? m_records : m_resources; }

    // Stores `data` in a free entry and appends it to its list. The entry is
    // written after the data, so an interrupted addition leaves at most
    // unreferenced blocks.
    bool store(const QByteArray& data, bool record, const QString& name, const QString& title);
    // Frees the entry of list position `index`.
    bool release(ItemList& list, int index);
    // Adds data under a name; the entry it replaces (found before) is freed
    // only once the new one is stored, so a crash keeps the old version.
    bool addReplacing(ItemList& list, const QByteArray& data, bool record, const QString& name,
                      const QString& title, int replaced);
    bool moveItems(ItemList& list, const QList<int>& indexes, int offset);
    // Stores the sequence numbers of `items`, which become the list's items.
    bool writeSequences(ItemList& list, std::vector<Item> items);

    // Builds a new file beside the library (named by `tempNameOf` from the
    // library's name) with `write`, then puts it in place of the library in
    // one rename and goes on with it.
    template <class Write>
    bool rewriteFile(QString (*tempNameOf)(const QString&), Write write);
    // Appends `size` bytes of the library from `offset` to `out`.
    bool copyRange(QFile& out, std::int64_t offset, std::int64_t size) const;
    bool growTable();
    // Deletes what an interrupted growth or compaction left beside the library.
    void removeStaleTempFiles() const;

    std::unique_ptr<QFile> m_file;
    TDVLFileHeader m_header;
    QByteArray m_info;
    TDVLEntryTable m_table;
    TDVLBlockMap m_blocks;
    ItemList m_records;
    ItemList m_resources;
    std::vector<int> m_position; // by slot: the position of an in-use entry in its list
    bool m_nameListMode = false;
    bool m_heldByAnother = false;
};

} // namespace dv
