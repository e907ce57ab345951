#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dv {

// The text of a command line: the arguments after the program joined by
// blanks, without double quotes, trimmed. A path with blanks arrives as
// several words and is found again by FindOpenTarget.
QString CommandLineText(const QStringList& arguments);

// What a text such as "/records/my game.dvr rnbakabnr/...", "lib.dvl 3" or
// "lib.dvl {GUID} FEN" names.
struct TOpenTarget {
    enum class TKind { None, RecordFile, Library };
    TKind kind = TKind::None;
    QString file;
    QString selector; // a library's record: index or GUID; may be empty
    QString rest;     // what follows, trimmed (a FEN to look for)
};

// Grows a candidate from the text's words (the first word, the first two
// joined by a blank, ...) until one names an existing file that is a library
// (".dvl", any letter case) or that a record format reads.
TOpenTarget FindOpenTarget(const QString& text, const std::function<bool(const QString&)>& isFile,
                           const std::function<bool(const QString&)>& isReadableRecord);

} // namespace dv
