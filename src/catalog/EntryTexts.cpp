#include "EntryTexts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dv {

// Layout: a byte of "stored as UTF-16" bits per field, a byte of "present"
// bits (the first four fields are always there; a script form that is absent
// reads as its text), then per present field its length in characters as a
// variable-length number, then the present fields' characters in field order.

namespace {

constexpr unsigned AlwaysPresent = 0x0F;

bool narrow(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

void appendCount(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    while (value >= 0x80) {
        out.push_back(std::uint8_t(value | 0x80));
        value >>= 7;
    }
    out.push_back(std::uint8_t(value));
}

std::uint32_t readCount(const std::uint8_t*& p)
{
    std::uint32_t value = *p & 0x7F;
    for (int shift = 7; *p++ & 0x80; shift += 7)
        value |= std::uint32_t(*p & 0x7F) << shift;
    return value;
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
    out.assign(2, 0);
    size_t characters = 0;
    for (int f = 0; f < FieldCount; ++f)
        if (present >> f & 1) {
            appendCount(out, std::uint32_t(texts[f].size()));
            characters += size_t(texts[f].size());
        }
    out.reserve(out.size() + 2 * characters);
    unsigned wide = 0;
    for (int f = 0; f < FieldCount; ++f) {
        if (!(present >> f & 1))
            continue;
        const QStringView t = texts[f];
        if (narrow(t)) {
            for (const QChar c : t)
                out.push_back(std::uint8_t(c.unicode()));
        } else {
            wide |= 1u << f;
            const size_t at = out.size();
            out.resize(at + 2 * size_t(t.size()));
            std::memcpy(out.data() + at, t.utf16(), 2 * size_t(t.size()));
        }
    }
    out[0] = std::uint8_t(wide);
    out[1] = std::uint8_t(present);
    m_size = std::uint32_t(out.size());
    m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(m_size);
    std::memcpy(m_bytes.get(), out.data(), m_size);
}

QString TEntryTexts::Get(TField field) const
{
    if (m_size == 0)
        return {};
    const std::uint8_t* p = m_bytes.get();
    const unsigned wide = p[0], present = p[1];
    if (!(present >> field & 1))
        return field >= RedScript ? Get(TField(field - RedScript + Red)) : QString();
    p += 2;
    std::uint32_t lengths[FieldCount] = {};
    for (int f = 0; f < FieldCount; ++f)
        if (present >> f & 1)
            lengths[f] = readCount(p);
    for (int f = 0; f < field; ++f)
        p += lengths[f] * ((wide >> f & 1) ? 2 : 1);
    const auto n = qsizetype(lengths[field]);
    if (!(wide >> field & 1))
        return QString::fromLatin1(reinterpret_cast<const char*>(p), n);
    QString text(n, Qt::Uninitialized);
    std::memcpy(text.data(), p, 2 * size_t(n));
    return text;
}

} // namespace dv
