/*
 * Reads and writes the program's XML record format. Writing emits the head, one element per header
 * field, then the move tree in pre-order through WalkPreorder, each line in UTF-8 ending in CRLF,
 * while TLineWriter notes any short write. Reading decodes the bytes and has ParseDvfDocument
 * build a TDvfDocument. readDocument then checks the root and version, fills the header, and
 * rebuilds the tree with ReadPreorder from each move's end and branch flags.
 */
#include "XQDVFFile.h"

#include "DvfDocument.h"
#include "PreorderTree.h"
#include "RecordFileIO.h"

#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/Timestamp.h"

#include <QIODevice>
#include <QStringDecoder>

#include <optional>

namespace dv {

namespace {

const TXQFileTraits DvfTraits{
    u"*.dvf",
    {u"DorvantaXML棋谱文件 (*.dvf)", u"DorvantaXML棋谱檔案 (*.dvf)", u"Dorvanta Record XML Files (*.dvf)"},
    true, true, true, true, true,
};

// The header texts stored under their own element, in writing order; the
// elements after them are written one by one below.
struct TTextElement {
    const char16_t* name;
    QString TXQDataHeader::*field;
};
using H = TXQDataHeader;
// readDocument reads the same table, so an entry added here is both written and read.
const TTextElement TextElements[] = {
    {u"Name", &H::name},
    {u"URL", &H::url},
    {u"From", &H::from},
    {u"ContestType", &H::contesttype},
    {u"Contest", &H::contest},
    {u"Round", &H::round},
    {u"Group", &H::group},
    {u"Table", &H::table},
    {u"Date", &H::date},
    {u"Site", &H::site},
    {u"TimeRule", &H::timerule},
    {u"Red", &H::red},
    {u"RedTeam", &H::redteam},
    {u"RedTime", &H::redtime},
    {u"RedRating", &H::redrating},
    {u"Black", &H::black},
    {u"BlackTeam", &H::blackteam},
    {u"BlackTime", &H::blacktime},
    {u"BlackRating", &H::blackrating},
    {u"Referee", &H::referee},
    {u"Recorder", &H::recorder},
    {u"Commentator", &H::commentator},
    {u"CommentatorURL", &H::commentatorurl},
    {u"Creator", &H::creator},
    {u"CreatorURL", &H::creatorurl},
    {u"DateCreated", &H::datecreated},
};

// Used only when the file has no Name element at all; an empty Name element keeps an empty title.
const QString UntitledName = QStringLiteral("无标题");

// --- writing ----------------------------------------------------------------

// Characters below U+0020 are not allowed in XML 1.0; each becomes a space.
QString withoutControls(QString text, bool keepLineBreaks = false)
{
    for (QChar& c : text)
        if (c.unicode() < 0x20 && !(keepLineBreaks && (c == u'\r' || c == u'\n')))
            c = u' ';
    return text;
}

QString escaped(QString text)
{
    // '&' must be replaced first, or the ampersands of the later entities would be escaped again.
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"))
        .replace(u'\'', QStringLiteral("&apos;"));
}

QString headerLine(const QString& element, const QString& value)
{
    // An empty value is written as a self-closing element, e.g. "  <Round />".
    if (value.isEmpty())
        return QStringLiteral("  <%1 />").arg(element);
    // Controls are replaced after escaping, which only swaps single characters, so no entity is
    // broken.
    return QStringLiteral("  <%1>%2</%1>").arg(element, withoutControls(escaped(value)));
}

QChar digit(int coordinate) { return QChar(char16_t(u'0' + coordinate)); }

QString moveLine(const TMoveNode& node, bool isRoot, bool sibling, bool writeSelections)
{
    QString line = QStringLiteral("  <Move value=\"");
    // The root has no move, so it is written as "00-00".
    if (isRoot)
        line += QStringLiteral("00-00");
    else
        line += QString(digit(node.from.x)) + digit(node.from.y) + u'-' + digit(node.to.x) + digit(node.to.y);
    line += u'"';
    if (writeSelections && node.select > 0)
        line += QStringLiteral(" sel=\"%1\"").arg(node.select);
    // end marks a node without children and branch a node that a sibling follows; the reader turns
    // them back into flags.leaf and flags.sibling.
    if (node.child.empty())
        line += QStringLiteral(" end=\"1\"");
    if (sibling && !isRoot)
        line += QStringLiteral(" branch=\"1\"");
    if (node.comment.isEmpty())
        return line + QStringLiteral(" />");
    // A "]]>" would close the CDATA section early, so a space is put inside it; reading does not
    // undo this.
    const QString comment = QString(node.comment).replace(QStringLiteral("]]>"), QStringLiteral("] ]>"));
    return line + QStringLiteral("><![CDATA[") + withoutControls(comment, true) + QStringLiteral("]]></Move>");
}

class TLineWriter {
public:
    explicit TLineWriter(QIODevice& stream) : m_stream(stream) {}
    void operator()(const QString& line)
    {
        const QByteArray bytes = line.toUtf8() + "\r\n";
        // A short write only sets the flag; the remaining lines are still attempted, and
        // SaveToStream reports the failure at the end.
        if (m_stream.write(bytes) != bytes.size())
            m_failed = true;
    }
    bool failed() const { return m_failed; }

private:
    QIODevice& m_stream;
    bool m_failed = false;
};

// --- reading ----------------------------------------------------------------

std::optional<int> decimal(const QString& text)
{
    try {
        // StrToInt signals bad text with EConvertError, which becomes an empty optional so callers
        // can answer xrFormatError.
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<int> optionalDecimal(const std::optional<QString>& text, int absent)
{
    // An absent attribute yields `absent`, while one that is present but not a number yields
    // nullopt.
    return text ? decimal(*text) : absent;
}

std::int8_t coordinate(QChar c)
{
    const int value = c.unicode() - u'0';
    // Each coordinate is one digit; e.g. 'A' gives -1.
    return static_cast<std::int8_t>(value >= 0 && value <= 9 ? value : -1); // off the board: refused later
}

// UTF-16 text (with or without a byte-order mark) is decoded here; anything
// else is left to the XML reader, which follows the declaration.
bool parseBytes(const QByteArray& data, TDvfDocument& document)
{
    // Without a byte-order mark, the first two bytes guess the byte order: an ASCII character such
    // as '<' in big-endian UTF-16 is a zero byte and then a non-zero one, and little-endian is the
    // reverse. Two non-zero bytes go to the XML reader as they are.
    const bool bigEndian = data.startsWith("\xFE\xFF") || (data.size() >= 2 && data[0] == 0 && data[1] != 0);
    const bool littleEndian = data.startsWith("\xFF\xFE") || (data.size() >= 2 && data[0] != 0 && data[1] == 0);
    if (!bigEndian && !littleEndian)
        return ParseDvfDocument(data, document);
    QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    QString text = decoder(data);
    // A leading U+FEFF that is still there after decoding is dropped, so the text starts with the
    // declaration.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseDvfDocument(text, document);
}

} // namespace

TXQDVFFile::TXQDVFFile() : TXQFile(DvfTraits) {}

TXQFileResult TXQDVFFile::SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root)
{
    TLineWriter write(stream);
    write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    write(QStringLiteral("<ChineseChessRecord Version=\"1.0\">"));
    write(QStringLiteral(" <Head>"));
    for (const TTextElement& element : TextElements)
        write(headerLine(QString::fromUtf16(element.name), header.*element.field));
    // DateModified is always the time of saving; header.datemodified is not written.
    write(headerLine(QStringLiteral("DateModified"), FormatTimestamp(QStringLiteral("-"), QStringLiteral(":"))));
    write(headerLine(QStringLiteral("ECCO"), EccoToText(header.ecco)));
    write(headerLine(QStringLiteral("RecordType"), QString::number(header.recordtype)));
    write(headerLine(QStringLiteral("RecordKind"), header.recordkind));
    write(headerLine(QStringLiteral("RecordResult"), QString::number(header.recordresult)));
    write(headerLine(QStringLiteral("ResultType"), header.resulttype));
    // LastPos is written only when it is positive; on reading, an absent LastPos becomes 0.
    if (header.lastpos > 0)
        write(headerLine(QStringLiteral("LastPos"), QString::number(header.lastpos)));
    write(headerLine(QStringLiteral("FEN"), PositionToFEN(header.board, static_cast<TPieceColor>(header.color),
                                                          header.noeatstep, header.bout)));
    write(QStringLiteral(" </Head>"));
    write(QStringLiteral(" <MoveList>"));
    WalkPreorder(root, [&](const TMoveNode& node, bool isRoot, bool sibling) {
        // Selections are written only when lastpos is not negative.
        write(moveLine(node, isRoot, sibling, header.lastpos >= 0));
    });
    write(QStringLiteral(" </MoveList>"));
    write(QStringLiteral("</ChineseChessRecord>"));
    // xrUnknown stands for a short write; WriteFileSafely turns it into xrFileWriteError when the
    // file reports an error.
    return write.failed() ? xrUnknown : xrOK;
}

TXQFileResult TXQDVFFile::SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root)
{
    return WriteFileSafely(fileName, [&](QIODevice& file) {
        // Three bytes are written ahead of the XML; neither of the first two is zero, so
        // parseBytes later hands such a file straight to the XML reader.
        if (file.write("\xEF\xBB\xBF", 3) != 3)
            return xrFileWriteError;
        return SaveToStream(file, header, root);
    });
}

TXQFileResult TXQDVFFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    QByteArray data;
    if (const TXQFileResult result = ReadWholeFile(fileName, data); result != xrOK)
        return result;
    return LoadFromBytes(data, header, root);
}

TXQFileResult TXQDVFFile::LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root)
{
    return LoadFromBytes(stream.readAll(), header, root);
}

TXQFileResult TXQDVFFile::LoadFromBytes(const QByteArray& data, TXQDataHeader& header, TMoveNode& root)
{
    TDvfDocument document;
    if (!parseBytes(data, document))
        return xrFormatError;
    return readDocument(document, header, root);
}

TXQFileResult TXQDVFFile::readDocument(const TDvfDocument& document, TXQDataHeader& header, TMoveNode& root)
{
    if (document.rootName != u"ChineseChessRecord")
        return xrFormatError;
    // Versions are compared as strings: "1.1" is too new, and a file without a version is
    // accepted.
    if (document.version && *document.version > QStringLiteral("1.0"))
        return xrVersionTooNew;
    if (!document.hasHead)
        return xrFormatError;

    // The header is reset first, so fields that nothing below sets keep their initial values.
    InitHeader(header);
    auto element = [&](const char16_t* name, const QString& absent = {}) {
        return document.head.value(QString::fromUtf16(name), absent);
    };
    for (const TTextElement& text : TextElements)
        header.*text.field = element(text.name);
    // Only a missing Name element gives the untitled name.
    if (!document.head.contains(QStringLiteral("Name")))
        header.name = UntitledName;
    header.datemodified = element(u"DateModified");
    header.ecco = TextToEcco(element(u"ECCO"));
    header.recordkind = element(u"RecordKind");
    header.resulttype = element(u"ResultType");
    // Absent numbers default to 1, 0 and 0; a present but non-numeric value answers xrFormatError.
    const std::optional<int> recordtype = decimal(element(u"RecordType", QStringLiteral("1")));
    const std::optional<int> recordresult = decimal(element(u"RecordResult", QStringLiteral("0")));
    const std::optional<int> lastpos = decimal(element(u"LastPos", QStringLiteral("0")));
    if (!recordtype || !recordresult || !lastpos)
        return xrFormatError;
    header.recordtype = *recordtype;
    header.recordresult = *recordresult;
    header.lastpos = *lastpos;

    TPieceColor side = pcRed;
    int noCapture = 0, bout = 1;
    // FENToPosition can fail by its answer or by EConvertError, and both become xrFormatError.
    try {
        if (!FENToPosition(element(u"FEN"), header.board, side, noCapture, bout))
            return xrFormatError;
    } catch (const EConvertError&) {
        return xrFormatError;
    }
    header.color = side;
    header.noeatstep = noCapture;
    header.bout = bout;

    // At this point the header is already filled, but the tree is still the caller's.
    if (!document.hasMoveList)
        return xrFormatError;
    deleteall(root);
    size_t next = 0;
    const bool complete = ReadPreorder(root, [&](TMoveNode& node, bool isRoot, TPreorderFlags& flags) {
        // Running out of stored moves while a node still claims children or siblings stops the
        // read.
        if (next >= document.moves.size())
            return false;
        const TDvfDocument::Move& move = document.moves[next++];
        // The value needs at least the five characters "xy-xy", and it is checked for the root
        // too, though the root ignores it.
        if (!move.value || move.value->size() < 5)
            return false;
        const std::optional<int> select = optionalDecimal(move.sel, 0);
        const std::optional<int> branch = optionalDecimal(move.branch, 0);
        const std::optional<int> end = optionalDecimal(move.end, 0);
        if (!select || !branch || !end)
            return false;
        const QString& value = *move.value;
        if (isRoot) {
            node.from = node.to = NoSquare;
        } else {
            // The character between the two squares is not checked.
            node.from = {coordinate(value[0]), coordinate(value[1])};
            node.to = {coordinate(value[3]), coordinate(value[4])};
        }
        node.select = *select;
        // Each LF in the stored comment becomes CRLF, e.g. "a\nb" becomes "a\r\nb".
        node.comment = QString(move.text).replace(u'\n', QStringLiteral("\r\n"));
        flags.leaf = *end != 0;
        flags.sibling = *branch != 0;
        return true;
    });
    // On xrFormatError the nodes read so far stay in root, and the header keeps what was filled.
    return complete ? xrOK : xrFormatError;
}

} // namespace dv
