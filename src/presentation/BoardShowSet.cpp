/*
 * Reads a skin's Set.ini into a TBoardShowSet. The raw bytes are first turned into text, then only
 * the first "[Set]" section is gathered into a map with lower-cased keys. Each field is then read
 * from that map, with zero for any key that is missing or not a decimal integer. The colour is
 * packed from "r,g,b".
 */
#include "BoardShowSet.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

namespace dv {

namespace {

QString DecodeIniText(const QByteArray& bytes)
{
    // A byte-order mark decides the encoding and is dropped; without one, strict UTF-8 is tried
    // first because a failed decode can be detected.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    // If this Qt build has no GBK codec, Latin-1 keeps every byte as one character, so nothing is
    // lost or refused.
    return gbk.isValid() ? QString(gbk(bytes)) : QString::fromLatin1(bytes);
}

// Keys of one section, lower-cased; the first occurrence of a key wins, as
// with the Windows profile functions the skin files were written for.
QHash<QString, QString> SectionValues(const QString& text, const QString& section)
{
    QHash<QString, QString> values;
    bool inSection = false;
    bool seenSection = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'));
            // A "[" line with no "]" takes the rest of the line as the name.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            // Only the first section of the name counts.
            inSection = !seenSection && name.compare(section, Qt::CaseInsensitive) == 0;
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        // A line with no "=" or with nothing before it has no key and is ignored.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        QString value = line.mid(equals + 1).trimmed();
        // Only a value wrapped in a matching pair of double or single quotes is unquoted; for
        // example "'Wood'" gives Wood, while "'Wood" stays as it is.
        if (value.size() >= 2 && value.front() == value.back()
            && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        if (!values.contains(key))
            values.insert(key, value);
    }
    return values;
}

bool ReadDecimal(const QString& text, int& value)
{
    bool ok = false;
    // Base 10, so "010" reads as 10; empty or non-numeric text fails and the caller's value is
    // left alone.
    const int number = text.trimmed().toInt(&ok, 10);
    if (ok)
        value = number;
    return ok;
}

int IntegerOf(const QHash<QString, QString>& values, const char* key)
{
    int value = 0;
    const auto it = values.constFind(QString::fromLatin1(key).toLower());
    // A value that is present but unreadable is forced back to 0 rather than half-read.
    if (it != values.constEnd() && !ReadDecimal(*it, value))
        value = 0;
    return value;
}

} // namespace

int ParseBGColor(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // For example "1,2,3" gives 1 + 512 + 196608 = 197121; "1,2" or "1,2,3,4" give 0.
    if (parts.size() != 3)
        return 0;
    int rgb[3];
    for (int i = 0; i < 3; ++i)
        if (!ReadDecimal(parts[i], rgb[i]))
            return 0;
    // Unsigned arithmetic: numbers outside 0..255 spill into the next
    // channel as the formula says, without signed overflow.
    const unsigned value = unsigned(rgb[0]) + unsigned(rgb[1]) * 256u + unsigned(rgb[2]) * 65536u;
    return int(value);
}

TBoardShowSet ParseBoardShowSet(const QByteArray& iniBytes)
{
    const QHash<QString, QString> values = SectionValues(DecodeIniText(iniBytes), QStringLiteral("Set"));
    TBoardShowSet set;
    set.Name = values.value(QStringLiteral("name")).left(MaxSkinNameLength);
    set.PieceLeft = IntegerOf(values, "PieceLeft");
    set.PieceTop = IntegerOf(values, "PieceTop");
    set.PieceWidth = IntegerOf(values, "PieceWidth");
    set.PieceHeight = IntegerOf(values, "PieceHeight");
    // A missing bgcolor parses as "0,0,0", which is 0, the same as no colour.
    set.BGColor = ParseBGColor(values.value(QStringLiteral("bgcolor"), QStringLiteral("0,0,0")));
    set.BGType = IntegerOf(values, "BGType");
    set.FormWidth = IntegerOf(values, "FormWidth");
    set.FormHeight = IntegerOf(values, "FormHeight");
    set.PanelWidth = IntegerOf(values, "PanelWidth");
    set.Type = IntegerOf(values, "Type");
    return set;
}

TBoardShowSet ReadBoardShowSet(const QString& iniPath)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A skin's Set.ini is a few hundred bytes; anything past 64 KiB is not one.
    return ParseBoardShowSet(file.read(64 * 1024));
}

} // namespace dv
