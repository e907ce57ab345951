/*
 * Implements TIniFile. FromBytes detects the encoding from a byte-order mark, splits the text into
 * lines and records the line ending and whether the text ended with one; ToBytes reverses each
 * step. Edits find a section with SectionBody and a key with FindKey, comparing names without case
 * through nameOf, and touch only the lines they change. Load resets the object before reading, and
 * Save writes through WriteFileAtomically.
 */
#include "IniFile.h"

#include "core/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace dv {

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LeBom("\xFF\xFE", 2);

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The name of a section header line, or none.
std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The key of a key line ("key=value"), or none.
std::optional<QStringView> keyName(QStringView line)
{
    // A line starting with '[' is never a key, and a line without '=' is not one either; " a = b"
    // gives "a".
    const QStringView t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return t.left(eq).trimmed();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(QStringView value)
{
    // Only when both ends hold the same quote character; a lone '"' or "'a\"" come back unchanged.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2).toString();
    return value.toString();
}

} // namespace

TIniFile::TIniFile(TLineEnding newFileEnding)
    : m_newline(newFileEnding == TLineEnding::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n"))
{
}

TIniFile TIniFile::FromBytes(const QByteArray& bytes, TLineEnding newFileEnding)
{
    TIniFile ini(newFileEnding);
    QString text;
    // The byte-order mark is stripped and remembered in m_encoding, so ToBytes writes it back.
    if (bytes.startsWith(Utf16LeBom)) {
        ini.m_encoding = TEncoding::Utf16LeBom;
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    } else if (bytes.startsWith(Utf8Bom)) {
        ini.m_encoding = TEncoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        // Latin-1 maps each byte to one character, so bytes come back unchanged on save.
        text = QString::fromLatin1(bytes);
    }
    // The first line break decides the ending; text without '\n' keeps the constructor's ending.
    const qsizetype lf = text.indexOf(u'\n');
    if (lf >= 0)
        ini.m_newline = (lf > 0 && text[lf - 1] == u'\r') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (text.isEmpty())
        return ini;
    // "a\nb\n" splits into "a", "b", "" and so sets m_finalNewline and drops the empty element;
    // "a\nb" keeps both lines and clears it.
    ini.m_lines = text.split(u'\n');
    ini.m_finalNewline = ini.m_lines.back().isEmpty();
    if (ini.m_finalNewline)
        ini.m_lines.removeLast();
    // Stripping each CR means mixed endings are written back with the single detected ending.
    for (QString& line : ini.m_lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return ini;
}

QByteArray TIniFile::ToBytes() const
{
    QString text = m_lines.join(m_newline);
    if (m_finalNewline && !m_lines.isEmpty())
        text += m_newline;
    switch (m_encoding) {
    case TEncoding::Utf16LeBom:
        return Utf16LeBom + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    case TEncoding::Utf8Bom:
        return Utf8Bom + text.toUtf8();
    case TEncoding::Bytes:
        break;
    }
    return text.toLatin1();
}

bool TIniFile::Load(const QString& path)
{
    // Resetting first gives an empty object when the open fails, while the caller's new-file
    // ending is kept.
    const TLineEnding ending = m_newline == QStringLiteral("\n") ? TLineEnding::Lf : TLineEnding::CrLf;
    *this = TIniFile(ending);
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *this = FromBytes(file.readAll(), ending);
    return file.error() == QFileDevice::NoError;
}

bool TIniFile::Save(const QString& path) const
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteFileAtomically(path, ToBytes());
}

QString TIniFile::nameOf(QStringView stored) const
{
    // In byte files a name such as "ä" is stored as two Latin-1 characters and is turned back into
    // UTF-8 text here.
    return m_encoding == TEncoding::Bytes ? QString::fromUtf8(stored.toLatin1()) : stored.toString();
}

// The body runs to the next header, so blank lines and comments before that header count as part
// of it.
std::pair<int, int> TIniFile::SectionBody(const QString& section) const
{
    const int count = int(m_lines.size());
    for (int i = 0; i < count; ++i) {
        const auto name = sectionName(m_lines[i]);
        if (!name || !sameName(nameOf(*name), section))
            continue;
        int end = i + 1;
        while (end < count && !sectionName(m_lines[end]))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

int TIniFile::FindKey(int begin, int end, const QString& key) const
{
    for (int i = begin; i < end; ++i) {
        const auto name = keyName(m_lines[i]);
        if (name && sameName(nameOf(*name), key))
            return i;
    }
    return -1;
}

std::optional<QString> TIniFile::Value(const QString& section, const QString& key) const
{
    const auto [begin, end] = SectionBody(section);
    const int at = begin < 0 ? -1 : FindKey(begin, end, key);
    if (at < 0)
        return std::nullopt;
    const QString& line = m_lines[at];
    // The value follows the first '='; "a = \"x y\" " gives x y.
    QString value = unquoted(QStringView(line).mid(line.indexOf(u'=') + 1).trimmed());
    if (m_encoding == TEncoding::Bytes)
        value = QString::fromUtf8(value.toLatin1());
    return value;
}

void TIniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    // Written as key=value without spaces or quotes, with the key in the caller's spelling.
    QString line = key + u'=' + value;
    if (m_encoding == TEncoding::Bytes)
        line = QString::fromLatin1(line.toUtf8());
    auto [begin, end] = SectionBody(section);
    if (begin < 0) {
        // A new section goes at the very end, with no blank line before it.
        m_lines.append(u'[' + (m_encoding == TEncoding::Bytes ? QString::fromLatin1(section.toUtf8()) : section) + u']');
        m_lines.append(line);
        return;
    }
    const int at = FindKey(begin, end, key);
    if (at >= 0) {
        m_lines[at] = line;
        return;
    }
    // After the last key of the section, so that blank lines and comments that
    // lead into the next section stay with it.
    int insertAt = begin;
    for (int i = begin; i < end; ++i)
        if (keyName(m_lines[i]))
            insertAt = i + 1;
    m_lines.insert(insertAt, line);
}

void TIniFile::RemoveSection(const QString& section)
{
    // Loops because SectionBody finds only the first section; each pass removes the header at
    // begin - 1 with its body.
    for (;;) {
        const auto [begin, end] = SectionBody(section);
        if (begin < 0)
            return;
        m_lines.remove(begin - 1, end - begin + 1);
    }
}

// A name appears once for each header that carries it.
QStringList TIniFile::Sections() const
{
    QStringList names;
    for (const QString& line : m_lines)
        if (const auto name = sectionName(line))
            names.append(nameOf(*name));
    return names;
}

// begin is -1 for a missing section, so the loop does not run; duplicate keys are listed each
// time.
QStringList TIniFile::Keys(const QString& section) const
{
    QStringList names;
    const auto [begin, end] = SectionBody(section);
    for (int i = begin; i >= 0 && i < end; ++i)
        if (const auto name = keyName(m_lines[i]))
            names.append(nameOf(*name));
    return names;
}

} // namespace dv
