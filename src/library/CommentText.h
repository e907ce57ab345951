#pragma once

#include "DVLStatus.h"

#include <QByteArray>
#include <QString>

namespace dv {

// "Comment.txt": the text that describes a folder of records (or of an
// older library) with the facts of a library's information block, one
// labelled line each, then "备注：" and the comment on the lines after it.

// Fills the fields whose label occurs in the text (or its traditional
// form); a date that is not a full date and time becomes now. The memo is
// every line that holds no label.
void ReadCommentText(const QString& text, TDVLInfo& info);

// The lines the program writes for a library's information.
QString MakeCommentText(const TDVLInfo& info);

// The file's text: a UTF-16 or UTF-8 byte-order mark selects that
// encoding, otherwise GBK. And the bytes this program writes: UTF-16LE with
// a byte-order mark.
QString DecodeCommentFile(const QByteArray& bytes);
QByteArray EncodeCommentFile(const QString& text);

// The file name in a folder.
inline constexpr char CommentFileName[] = "Comment.txt";

} // namespace dv
