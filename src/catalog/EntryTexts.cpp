#include "EntryTexts.h"

#include "PackedCount.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dv {

// Layout: two bytes giving each field's coding in two bits (Latin-1, UTF-16
// or UTF-8, whichever is smallest and gives the text back exactly), a byte of
// "present" bits (the first four fields are always there; a script form that
// is absent reads as its text), then per present field its length as a
// variable-length number (in characters, for UTF-8 in bytes), then the
// present fields' bytes in field order.

namespace {

constexpr unsigned AlwaysPresent = 0x0F;
constexpr unsigned ZeroBit = 0x80; // beside the present bits: some text holds a zero character

enum TCoding : unsigned { Latin1, Utf16, Utf8 };

// The smallest coding that gives `text` back exactly: UTF-8 holds no lone
// surrogate, so a text with one keeps UTF-16.
TCoding codingFor(QStringView text)
{
    bool narrow = true;
    size_t utf8 = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        narrow = narrow && c < 0x100;
        if (c < 0x80) {
            utf8 += 1;
        } else if (c < 0x800) {
            utf8 += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            utf8 += 4;
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return Utf16;
        } else {
            utf8 += 3;
        }
    }
    if (narrow)
        return Latin1;
    return utf8 < 2 * size_t(n) ? Utf8 : Utf16;
}

} // namespace

TEntryTexts::TEntryTexts(const TEntryTexts& other) : m_size(other.m_size)
{
    if (m_size > 0) {
        m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_size);
        std::memcpy(m_bytes.get(), other.m_bytes.get(), m_size);
    }
}

TEntryTexts& TEntryTexts::operator=(const TEntryTexts& other)
{
    if (this != &other)
        *this = TEntryTexts(other);
    return *this;
}

void TEntryTexts::Set(QStringView title, QStringView red, QStringView black, QStringView text)
{
    const QStringView texts[FieldCount] = {title, red, black, text, {}, {}, {}};
    pack(texts, AlwaysPresent);
}

void TEntryTexts::SetScripts(QStringView red, QStringView black, QStringView text)
{
    // The texts are read back first: packing replaces the bytes they lie in.
    const QString title = Get(Title), redText = Get(Red), blackText = Get(Black), fullText = Get(Text);
    const QStringView texts[FieldCount] = {title, redText, blackText, fullText, red, black, text};
    unsigned present = AlwaysPresent;
    for (int f = RedScript; f <= TextScript; ++f)
        if (texts[f] != texts[f - RedScript + Red])
            present |= 1u << f;
    pack(texts, present);
}

void TEntryTexts::pack(const QStringView (&texts)[FieldCount], unsigned present)
{
    // Entries are made by the million: one scratch buffer per thread.
    thread_local std::vector<std::uint8_t> out;
    out.assign(3, 0);
    TCoding codings[FieldCount] = {};
    QByteArray utf8[FieldCount];
    for (int f = 0; f < FieldCount; ++f)
        if (present >> f & 1) {
            codings[f] = codingFor(texts[f]);
            if (codings[f] == Utf8)
                utf8[f] = texts[f].toUtf8();
            AppendPackedCount(out, std::uint32_t(codings[f] == Utf8 ? utf8[f].size() : texts[f].size()));
        }
    unsigned kinds = 0;
    for (int f = 0; f < FieldCount; ++f) {
        if (!(present >> f & 1))
            continue;
        if (texts[f].contains(QChar(0)))
            present |= ZeroBit;
        kinds |= unsigned(codings[f]) << (2 * f);
        const QStringView t = texts[f];
        const size_t at = out.size();
        switch (codings[f]) {
        case Latin1:
            for (const QChar c : t)
                out.push_back(std::uint8_t(c.unicode()));
            break;
        case Utf16:
            out.resize(at + 2 * size_t(t.size()));
            std::memcpy(out.data() + at, t.utf16(), 2 * size_t(t.size()));
            break;
        case Utf8:
            out.insert(out.end(), utf8[f].begin(), utf8[f].end());
            break;
        }
    }
    out[0] = std::uint8_t(kinds & 0xFF);
    out[1] = std::uint8_t(kinds >> 8);
    out[2] = std::uint8_t(present);
    m_size = std::uint32_t(out.size());
    m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_size);
    std::memcpy(m_bytes.get(), out.data(), m_size);
}

bool TEntryTexts::AssignPacked(std::span<const std::uint8_t> bytes)
{
    *this = TEntryTexts();
    if (bytes.empty())
        return true;
    const std::uint8_t* p = bytes.data();
    const std::uint8_t* end = p + bytes.size();
    if (bytes.size() < 3)
        return false;
    const unsigned kinds = p[0] | p[1] << 8, present = p[2];
    if ((present & AlwaysPresent) != AlwaysPresent || (present & ~ZeroBit) >> FieldCount != 0)
        return false;
    p += 3;
    std::uint64_t data = 0;
    for (int f = 0; f < FieldCount; ++f) {
        const unsigned coding = kinds >> (2 * f) & 3;
        if (!(present >> f & 1)) {
            if (coding != 0)
                return false;
            continue;
        }
        if (coding > Utf8)
            return false;
        std::uint32_t length = 0;
        if (!ReadPackedCount(p, end, length))
            return false;
        data += std::uint64_t(length) * (coding == Utf16 ? 2 : 1);
    }
    if (kinds >> (2 * FieldCount) != 0 || data != std::uint64_t(end - p))
        return false;
    m_size = std::uint32_t(bytes.size());
    m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_size);
    std::memcpy(m_bytes.get(), bytes.data(), m_size);
    return true;
}

bool TEntryTexts::HoldsZero() const { return m_size > 0 && (m_bytes[2] & ZeroBit) != 0; }

QString TEntryTexts::Get(TField field) const
{
    if (m_size == 0)
        return {};
    const std::uint8_t* p = m_bytes.get();
    const unsigned kinds = p[0] | p[1] << 8, present = p[2];
    if (!(present >> field & 1))
        return field >= RedScript ? Get(TField(field - RedScript + Red)) : QString();
    p += 3;
    std::uint32_t lengths[FieldCount] = {};
    for (int f = 0; f < FieldCount; ++f)
        if (present >> f & 1)
            lengths[f] = ReadPackedCount(p);
    auto coding = [&](int f) { return TCoding(kinds >> (2 * f) & 3); };
    for (int f = 0; f < field; ++f)
        p += lengths[f] * (coding(f) == Utf16 ? 2 : 1);
    const auto n = qsizetype(lengths[field]);
    switch (coding(field)) {
    case Latin1:
        return QString::fromLatin1(reinterpret_cast<const char*>(p), n);
    case Utf8:
        return QString::fromUtf8(reinterpret_cast<const char*>(p), n);
    default: {
        QString text(n, Qt::Uninitialized);
        std::memcpy(text.data(), p, 2 * size_t(n));
        return text;
    }
    }
}

} // namespace dv
