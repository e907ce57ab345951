#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace dv {

// The parts of a DVF document the reader looks at, taken from the XML in
// one pass: the top-level element, the texts of the elements below the
// first Head and the elements below the first MoveList.
struct TDvfDocument {
    struct Move {
        std::optional<QString> value, sel, branch, end; // attributes; absent when not written
        QString text;                                   // the text content (the comment's CDATA)
    };

    QString rootName;
    std::optional<QString> version; // the Version attribute
    bool hasHead = false;
    QHash<QString, QString> head; // element name -> text of its first occurrence
    bool hasMoveList = false;
    std::vector<Move> moves; // every child element of MoveList, in document order
};

// False when the document is not well-formed XML, or nests elements inside
// a header element or a Move deeper than a record ever does. Bytes are
// decoded as the document declares (UTF-8 by default); UTF-16 documents
// come as text.
bool ParseDvfDocument(const QByteArray& xml, TDvfDocument& document);
bool ParseDvfDocument(const QString& xml, TDvfDocument& document);

} // namespace dv
