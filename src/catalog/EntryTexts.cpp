#include "EntryTexts.h"

#include "PackedCount.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dv {

// Layout: two bytes giving each field's coding in two bits (Latin-1, UTF-16
// or UTF-8, whichever is smallest and gives the text back exactly), a byte of
// "present" bits (the first four fields are always there; a script form that
// is absent reads as its text), a byte of "folded" bits (see below), then per
// present field its length as a variable-length number (in characters, for
// UTF-8 in bytes), per folded field the place of its line in the text (in
// UTF-16 units), then the present fields' bytes in field order.
//
// The searchable text begins with the record's header as "label:value" lines,
// so it holds the title and both names a second time ("name:", "red:",
// "black:"): a third of its size in a usual record. Such a line is taken out
// of the text and put back, at the place it was taken from, on reading: the
// title's first, from the whole text, then the red name's from what is left,
// then the black name's.

namespace {

constexpr unsigned AlwaysPresent = 0x0F;
constexpr unsigned ZeroBit = 0x80; // beside the present bits: some text holds a zero character
constexpr int FoldedFields = 3;    // the title and the names
constexpr std::uint8_t HeadSize = 4;

enum TCoding : unsigned { Latin1, Utf16, Utf8 };

constexpr QLatin1StringView FoldLabels[FoldedFields] = {QLatin1StringView("name:"), QLatin1StringView("red:"),
                                                        QLatin1StringView("black:")};

// The characters a folded line adds besides its field's.
constexpr std::uint64_t foldedExtra(int field) { return std::uint64_t(FoldLabels[field].size()) + 2; }

QString foldedLine(int field, QStringView value)
{
    QString line = FoldLabels[field];
    line += value;
    line += QLatin1StringView("\r\n");
    return line;
}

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

// The UTF-16 length of a coded field (for UTF-8: what QString::fromUtf8
// gives for well-formed bytes, which are the only ones packing writes).
std::uint64_t utf16Length(TCoding coding, const std::uint8_t* p, std::uint32_t length)
{
    if (coding != Utf8)
        return length;
    std::uint64_t units = 0;
    for (std::uint32_t i = 0; i < length; ++i)
        units += (p[i] & 0xC0) != 0x80 ? (p[i] >= 0xF0 ? 2 : 1) : 0;
    return units;
}

constexpr int FieldCount = TEntryTexts::FieldCount;

// The head of the packed bytes read: where each present field lies.
struct TLayout {
    unsigned present = 0;
    unsigned folded = 0;
    TCoding coding[FieldCount] = {};
    std::uint32_t length[FieldCount] = {};
    const std::uint8_t* at[FieldCount] = {};
    std::uint32_t foldedAt[FoldedFields] = {};
};

bool readLayout(std::span<const std::uint8_t> bytes, TLayout& l);

} // namespace

std::span<const std::uint8_t> TEntryTexts::Bytes() const
{
    if (!m_data)
        return {};
    const std::uint8_t* p = m_data.get();
    const std::uint32_t size = ReadPackedCount(p);
    return {p, size};
}

size_t TEntryTexts::MemoryBytes() const
{
    const auto bytes = Bytes();
    return m_data ? size_t(bytes.data() + bytes.size() - m_data.get()) : 0;
}

void TEntryTexts::assign(const std::uint8_t* bytes, std::uint32_t size)
{
    m_data.reset();
    if (size == 0)
        return;
    std::uint8_t head[5];
    const auto headSize = size_t(WritePackedCount(head, size) - head);
    m_data = MakeEntryBytes(headSize + size);
    std::memcpy(m_data.get(), head, headSize);
    std::memcpy(m_data.get() + headSize, bytes, size);
}

TEntryTexts& TEntryTexts::operator=(const TEntryTexts& other)
{
    if (this != &other) {
        const auto bytes = other.Bytes();
        assign(bytes.data(), std::uint32_t(bytes.size()));
    }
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
    Set(title, redText, blackText, fullText, red, black, text);
}

void TEntryTexts::Set(QStringView title, QStringView red, QStringView black, QStringView text,
                      QStringView redScript, QStringView blackScript, QStringView textScript)
{
    const QStringView texts[FieldCount] = {title, red, black, text, redScript, blackScript, textScript};
    unsigned present = AlwaysPresent;
    for (int f = RedScript; f <= TextScript; ++f)
        if (texts[f] != texts[f - RedScript + Red])
            present |= 1u << f;
    pack(texts, present);
}

bool TEntryTexts::HasScripts() const
{
    const auto bytes = Bytes();
    return !bytes.empty() && (bytes[2] & ~(AlwaysPresent | ZeroBit)) != 0;
}

void TEntryTexts::pack(const QStringView (&given)[FieldCount], unsigned present)
{
    QStringView texts[FieldCount];
    std::copy(std::begin(given), std::end(given), texts);
    unsigned folded = 0;
    std::uint32_t foldedAt[FoldedFields] = {};
    // Entries are made by the million: the folded line and the text left
    // without it are made in buffers each thread keeps, two for the text
    // so that the next one is made from the last.
    thread_local QString line, rest[2];
    int next = 0;
    for (int f = 0; f < FoldedFields; ++f) {
        if (texts[f].isEmpty())
            continue;
        line.resize(0);
        line += FoldLabels[f];
        line += texts[f];
        line += QLatin1StringView("\r\n");
        const qsizetype at = texts[Text].indexOf(line);
        if (at < 0)
            continue;
        QString& without = rest[next];
        next ^= 1;
        without.resize(0);
        without += texts[Text].left(at);
        without += texts[Text].mid(at + line.size());
        texts[Text] = without;
        folded |= 1u << f;
        foldedAt[f] = std::uint32_t(at);
    }

    // Entries are made by the million: one scratch buffer per thread.
    thread_local std::vector<std::uint8_t> out;
    out.assign(HeadSize, 0);
    TCoding codings[FieldCount] = {};
    QByteArray utf8[FieldCount];
    for (int f = 0; f < FieldCount; ++f)
        if (present >> f & 1) {
            codings[f] = codingFor(texts[f]);
            if (codings[f] == Utf8)
                utf8[f] = texts[f].toUtf8();
            AppendPackedCount(out, std::uint32_t(codings[f] == Utf8 ? utf8[f].size() : texts[f].size()));
        }
    for (int f = 0; f < FoldedFields; ++f)
        if (folded >> f & 1)
            AppendPackedCount(out, foldedAt[f]);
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
    out[3] = std::uint8_t(folded);
    assign(out.data(), std::uint32_t(out.size()));
}

namespace {

bool readLayout(std::span<const std::uint8_t> bytes, TLayout& l)
{
    const std::uint8_t* p = bytes.data();
    const std::uint8_t* end = p + bytes.size();
    if (bytes.size() < HeadSize)
        return false;
    const unsigned kinds = p[0] | p[1] << 8;
    l.present = p[2];
    l.folded = p[3];
    if ((l.present & AlwaysPresent) != AlwaysPresent || (l.present & ~ZeroBit) >> FieldCount != 0 ||
        l.folded >> FoldedFields != 0 || kinds >> (2 * FieldCount) != 0)
        return false;
    p += HeadSize;
    std::uint64_t data = 0;
    for (int f = 0; f < FieldCount; ++f) {
        const unsigned coding = kinds >> (2 * f) & 3;
        if (!(l.present >> f & 1)) {
            if (coding != 0)
                return false;
            continue;
        }
        if (coding > Utf8 || !ReadPackedCount(p, end, l.length[f]))
            return false;
        l.coding[f] = TCoding(coding);
        data += std::uint64_t(l.length[f]) * (coding == Utf16 ? 2 : 1);
    }
    for (int f = 0; f < FoldedFields; ++f)
        if ((l.folded >> f & 1) && !ReadPackedCount(p, end, l.foldedAt[f]))
            return false;
    if (data != std::uint64_t(end - p))
        return false;
    for (int f = 0; f < FieldCount; ++f)
        if (l.present >> f & 1) {
            l.at[f] = p;
            p += l.length[f] * (l.coding[f] == Utf16 ? 2 : 1);
        }
    return true;
}

} // namespace

bool TEntryTexts::AssignPacked(std::span<const std::uint8_t> bytes)
{
    m_data.reset();
    if (bytes.empty())
        return true;
    TLayout l;
    if (!readLayout(bytes, l))
        return false;
    // Every folded line goes back within the text as it stands by then. A
    // million entries are checked at a load: UTF-8 is counted only when
    // the places do not fit its fewest UTF-16 units (a unit per three bytes).
    auto fits = [&](bool exact) {
        auto units = [&](int f) {
            return exact || l.coding[f] != Utf8 ? utf16Length(l.coding[f], l.at[f], l.length[f])
                                                : (std::uint64_t(l.length[f]) + 2) / 3;
        };
        std::uint64_t text = units(Text);
        for (int f = FoldedFields - 1; f >= 0; --f) {
            if (!(l.folded >> f & 1))
                continue;
            if (l.foldedAt[f] > text || l.length[f] == 0)
                return false;
            text += units(f) + foldedExtra(f);
        }
        return true;
    };
    if (!fits(false) && !fits(true))
        return false;
    assign(bytes.data(), std::uint32_t(bytes.size()));
    return true;
}

bool TEntryTexts::HoldsZero() const
{
    const auto bytes = Bytes();
    return !bytes.empty() && (bytes[2] & ZeroBit) != 0;
}

QString TEntryTexts::Get(TField field) const
{
    const auto bytes = Bytes();
    TLayout l;
    if (bytes.empty() || !readLayout(bytes, l))
        return {};
    if (!(l.present >> field & 1))
        return field >= RedScript ? Get(TField(field - RedScript + Red)) : QString();
    auto decode = [&](int f) {
        const auto* p = l.at[f];
        const auto n = qsizetype(l.length[f]);
        switch (l.coding[f]) {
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
    };
    QString text = decode(field);
    if (field == Text)
        for (int f = FoldedFields - 1; f >= 0; --f)
            if (l.folded >> f & 1)
                text.insert(std::min(qsizetype(l.foldedAt[f]), text.size()), foldedLine(f, decode(f)));
    return text;
}

} // namespace dv
