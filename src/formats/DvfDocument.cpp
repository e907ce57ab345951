#include "DvfDocument.h"

#include <QXmlStreamReader>

namespace dv {

namespace {

std::optional<QString> attribute(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    return attributes.value(name).toString();
}

// Elements inside a header element or a Move. This program writes none;
// a few levels of another writer's markup are read for their text, deeper
// nesting is taken for damage.
constexpr int MaxTextNesting = 64;

// The text of the current element together with that of the elements inside
// it, as readElementText(IncludeChildElements) gives it, but read in a loop:
// that function calls itself once per nested element, and a file of a few
// hundred KB of nested elements would overflow the stack. Nesting deeper
// than MaxTextNesting makes the document an error.
QString elementText(QXmlStreamReader& xml)
{
    QString text;
    for (int depth = 1; depth > 0;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxTextNesting) {
                xml.raiseError(QStringLiteral("elements nested too deeply"));
                return text;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += xml.text();
            break;
        case QXmlStreamReader::Invalid:
            return text;
        default:
            break;
        }
    }
    return text;
}

void readHead(QXmlStreamReader& xml, TDvfDocument& document)
{
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        const QString text = elementText(xml);
        if (!document.head.contains(name))
            document.head.insert(name, text);
    }
}

void readMoveList(QXmlStreamReader& xml, TDvfDocument& document)
{
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes attributes = xml.attributes();
        TDvfDocument::Move move;
        move.value = attribute(attributes, QLatin1StringView("value"));
        move.sel = attribute(attributes, QLatin1StringView("sel"));
        move.branch = attribute(attributes, QLatin1StringView("branch"));
        move.end = attribute(attributes, QLatin1StringView("end"));
        move.text = elementText(xml);
        document.moves.push_back(std::move(move));
    }
}

bool parse(QXmlStreamReader& xml, TDvfDocument& document)
{
    document = {};
    if (xml.readNextStartElement()) {
        document.rootName = xml.name().toString();
        document.version = attribute(xml.attributes(), QLatin1StringView("Version"));
        while (xml.readNextStartElement()) {
            if (xml.name() == u"Head" && !document.hasHead) {
                document.hasHead = true;
                readHead(xml, document);
            } else if (xml.name() == u"MoveList" && !document.hasMoveList) {
                document.hasMoveList = true;
                readMoveList(xml, document);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // Read to the end: a document that breaks off later is not well-formed either.
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError() && !document.rootName.isEmpty();
}

} // namespace

bool ParseDvfDocument(const QByteArray& xml, TDvfDocument& document)
{
    QXmlStreamReader reader(xml);
    return parse(reader, document);
}

bool ParseDvfDocument(const QString& xml, TDvfDocument& document)
{
    QXmlStreamReader reader(xml);
    return parse(reader, document);
}

} // namespace dv
