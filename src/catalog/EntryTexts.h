#pragma once

#include "EntryMemory.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>

namespace dv {

// The texts of an index entry in one allocation: the title, the players'
// names, the searchable text and, only where they differ, those three in the
// interface script. Each text keeps the smallest of Latin-1, UTF-8 and UTF-16
// that gives it back exactly (the header texts of most records are ASCII with
// a few Chinese words; comments are mostly Chinese). The searchable text's
// header lines of the title and names are kept once, in those fields.
class TEntryTexts {
public:
    enum TField { Title, Red, Black, Text, RedScript, BlackScript, TextScript, FieldCount };

    TEntryTexts() = default;
    TEntryTexts(const TEntryTexts& other) { *this = other; }
    TEntryTexts& operator=(const TEntryTexts& other);
    TEntryTexts(TEntryTexts&&) noexcept = default;
    TEntryTexts& operator=(TEntryTexts&&) noexcept = default;

    // The script forms are taken to be the texts themselves until SetScripts.
    void Set(QStringView title, QStringView red, QStringView black, QStringView text);
    void SetScripts(QStringView red, QStringView black, QStringView text);
    // The texts and their script forms at once: one packing instead of two.
    void Set(QStringView title, QStringView red, QStringView black, QStringView text, QStringView redScript,
             QStringView blackScript, QStringView textScript);
    // Some script form differs from its text.
    bool HasScripts() const;

    QString Get(TField field) const;
    // The packed bytes, and taking them back after checking that they are a
    // packing of this kind (false, and empty, otherwise).
    std::span<const std::uint8_t> Bytes() const;
    bool AssignPacked(std::span<const std::uint8_t> bytes);
    size_t MemoryBytes() const;
    // Some text holds a zero character (which the index file cannot hold).
    bool HoldsZero() const;

private:
    void pack(const QStringView (&texts)[FieldCount], unsigned present);
    void assign(const std::uint8_t* bytes, std::uint32_t size);

    // A million entries keep their texts side by side, so the texts are one
    // pointer: to the packed size as a packed count, then the packed bytes;
    // null for none.
    TEntryBytes m_data;
};

} // namespace dv
