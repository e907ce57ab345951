/*
 * Turns the bytes of a program text file into text: decode picks the encoding from a leading
 * byte-order mark, which it strips, or falls back to FromAnsi. TextFromFileBytes then makes every
 * line break CR LF and ends the last line with one. ReadProgramTextFile reads the whole file and
 * passes it through that path.
 */
#include "TextFileReader.h"

#include "core/AnsiText.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace dv {

namespace {

QString decode(const QByteArray& bytes)
{
    struct TMark {
        const char* bytes;
        int size;
        QStringDecoder::Encoding encoding;
    };
    static const TMark marks[] = {
        {"\xFF\xFE", 2, QStringDecoder::Utf16LE},
        {"\xFE\xFF", 2, QStringDecoder::Utf16BE},
        {"\xEF\xBB\xBF", 3, QStringDecoder::Utf8},
    };
    for (const TMark& mark : marks) {
        if (bytes.startsWith(QByteArray::fromRawData(mark.bytes, mark.size))) {
            // Stateless suits a single call that decodes the whole buffer at once.
            QStringDecoder decoder(mark.encoding, QStringDecoder::Flag::Stateless);
            return decoder(bytes.mid(mark.size));
        }
    }
    return FromAnsi(bytes);
}

} // namespace

QString TextFromFileBytes(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    // An empty file, or one holding only a mark, gives empty text rather than a lone CR LF.
    if (text.isEmpty())
        return text;
    // CR LF comes first in the alternation, so it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line; it does not start another.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Example: "a\nb\n" splits to "a", "b", "", drops the empty part, and gives "a\r\nb\r\n".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool ReadProgramTextFile(const QString& path, QString& text)
{
    if (path.isEmpty()) // no file, and no warning from the file system layer
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = TextFromFileBytes(file.readAll());
    // Text is assigned even when a read error then makes this return false.
    return file.error() == QFileDevice::NoError;
}

} // namespace dv
