/*
 * Reads and writes a folder's Comment.txt. Labelled lines map to TDVLInfo fields through the
 * Labels table, which ReadCommentText and MakeCommentText both walk in the same order, and the
 * remaining lines form the memo. The file codec picks the encoding from a byte-order mark.
 */
#include "CommentText.h"

#include "core/AnsiText.h"
#include "core/CoreServices.h"
#include "core/Timestamp.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>

#include <optional>

namespace dv {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

struct Label {
    QStringView text;
    QString TDVLInfo::* field; // null: the value is dropped
    bool date;
};

const Label Labels[] = {
    {u"棋库名称：", &TDVLInfo::Name, false},      {u"相关资源：", &TDVLInfo::DataFrom, false},
    {u"创建者　：", &TDVLInfo::Creator, false},    {u"电子邮件：", &TDVLInfo::CreatorEmail, false},
    {u"创建日期：", &TDVLInfo::DateCreated, true}, {u"修改日期：", &TDVLInfo::DateModified, true},
    {u"备注：", nullptr, false},
};

// The first line holding the label, or -1; the position after the label in `at`.
qsizetype findLabel(const QStringList& lines, const QString& label, qsizetype& at)
{
    // The label may stand anywhere on the line, and only the first line holding it is used.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const qsizetype found = lines[i].indexOf(label); found >= 0) {
            at = found + label.size();
            return i;
        }
    return -1;
}

} // namespace

void ReadCommentText(const QString& text, TDVLInfo& info)
{
    static const QRegularExpression fullDate(QStringLiteral("\\d{4}-\\d+-\\d+ \\d+:\\d+:\\d+"));
    // Carriage returns are dropped, so CRLF and LF endings split into the same lines.
    QStringList lines = QString(text).remove(u'\r').split(u'\n');
    for (const Label& label : Labels) {
        qsizetype at = 0;
        const QString simplified = label.text.toString();
        qsizetype line = findLabel(lines, simplified, at);
        if (line < 0)
            line = findLabel(lines, coreServices().toTraditional(simplified), at);
        if (line < 0)
            continue;
        QString value = lines[line].mid(at);
        // The labelled line is removed even when its value is dropped, so it never reaches the
        // memo; a second line with the same label stays in the memo.
        lines.removeAt(line);
        if (!label.field)
            continue;
        // A date missing its full time part is replaced by the current timestamp.
        if (label.date && !fullDate.match(value).hasMatch())
            value = FormatTimestamp();
        info.*label.field = value;
    }
    info.Memo = lines.join(LineBreak);
}

QString MakeCommentText(const TDVLInfo& info)
{
    QStringList lines;
    for (const Label& label : Labels)
        lines << label.text.toString() + (label.field ? info.*label.field : QString());
    lines << info.Memo;
    return lines.join(LineBreak);
}

QString DecodeCommentFile(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    // When Qt finds no byte-order mark, the bytes are read with FromAnsi.
    if (!marked)
        return FromAnsi(bytes);
    QStringDecoder decode(*marked); // drops the byte-order mark
    return decode(bytes);
}

QByteArray EncodeCommentFile(const QString& text)
{
    QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encode(text);
}

} // namespace dv
