#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

namespace dv {

// The texts of an index entry in one allocation: the title, the players'
// names, the searchable text and, only where they differ, those three in the
// interface script. A text whose characters all fit in a byte keeps one byte
// per character (the header texts of most records are ASCII), any other
// keeps its UTF-16 units, so every text reads back exactly as it was given.
class TEntryTexts {
public:
    enum TField { Title, Red, Black, Text, RedScript, BlackScript, TextScript, FieldCount };

    TEntryTexts() = default;
    TEntryTexts(const TEntryTexts& other);
    TEntryTexts& operator=(const TEntryTexts& other);
    TEntryTexts(TEntryTexts&&) noexcept = default;
    TEntryTexts& operator=(TEntryTexts&&) noexcept = default;

    // The script forms are taken to be the texts themselves until SetScripts.
    void Set(QStringView title, QStringView red, QStringView black, QStringView text);
    void SetScripts(QStringView red, QStringView black, QStringView text);

    QString Get(TField field) const;
    size_t MemoryBytes() const { return m_size; }

private:
    void pack(const QStringView (&texts)[FieldCount], unsigned present);

    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::uint32_t m_size = 0;
};

} // namespace dv
