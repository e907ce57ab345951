#pragma once

#include <QString>

namespace dv {

// The commands that links in the record pages carry.
enum class TLinkCommand { None, OpenRecord, OpenNew, Script, Fen };

struct TPageLink {
    TLinkCommand command = TLinkCommand::None;
    QString argument; // decoded; blanks that the page wrote as no-break spaces are blanks again
};

// The address a link leads to: everything up to the first ":" is the
// command, in any letter case.
TPageLink ParsePageLink(const QString& address);

// The folders a record link may name: "$(CURRFILE)", "$(CURRPATH)",
// "$(LIBPATH)" and "$(MAINPATH)" (any letter case; folders end in a
// separator).
struct TLinkFolders {
    QString currentFile;
    QString libraryFolder;
    QString mainFolder;
};
QString ExpandLinkFolders(const QString& argument, const TLinkFolders& folders);

// "n|FEN" or a FEN alone: how many occurrences ahead to step (a count that
// is not a number counts as 1) and the position.
struct TFenLink {
    int count = 1;
    QString fen;
};
TFenLink ParseFenLink(const QString& argument);

} // namespace dv
