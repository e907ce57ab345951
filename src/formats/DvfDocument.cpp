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

void readHead(QXmlStreamReader& xml, TDvfDocument& document)
{
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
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
        move.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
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
