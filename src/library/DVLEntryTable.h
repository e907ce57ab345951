#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace dv {

// The entry table of a library held in memory as its stored bytes, with
// typed access to each 276-byte entry. Slots are checked: a slot outside the
// table is a programming error.
class TDVLEntryTable {
public:
    enum Flag : std::uint8_t {
        efAllocated = 1, // owns blocks
        efInUse = 2,
        efRecord = 4, // clear for a resource
    };

    TDVLEntryTable() = default;
    // `bytes` holds whole entries; a trailing partial entry is dropped.
    explicit TDVLEntryTable(QByteArray bytes);

    int capacity() const { return m_capacity; }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArrayView entryBytes(int slot) const;
    void setEntryBytes(int slot, QByteArrayView bytes);
    // Adds zero entries up to `capacity`.
    void grow(int capacity);

    std::uint8_t flags(int slot) const;
    bool isAllocated(int slot) const { return flags(slot) & efAllocated; }
    bool isInUse(int slot) const { return flags(slot) & efInUse; }
    bool isRecord(int slot) const { return flags(slot) & efRecord; }
    std::int32_t sequence(int slot) const;
    std::int32_t blocks(int slot) const;
    std::int64_t size(int slot) const;
    // The text at the start of the name area: a record's GUID, a resource's name.
    QString name(int slot) const;
    // A record's title.
    QString title(int slot) const;

    void setFlags(int slot, std::uint8_t flags);
    void setSequence(int slot, std::int32_t sequence);
    void setBlocks(int slot, std::int32_t blocks);
    void setSize(int slot, std::int64_t size);
    // Clears the name area and stores the texts, each cut to its field.
    void setRecordName(int slot, const QString& guid, const QString& title);
    void setResourceName(int slot, const QString& name);

private:
    const char* at(int slot) const;
    char* at(int slot);

    QByteArray m_bytes;
    int m_capacity = 0;
};

// Resource names are stored with at most this many characters; lookups
// compare the same prefix so that a long name finds what it was stored as.
inline constexpr int DVLResourceNameChars = 127;
inline constexpr int DVLRecordTitleChars = 87;

inline QString StoredResourceName(const QString& name) { return name.left(DVLResourceNameChars); }

} // namespace dv
