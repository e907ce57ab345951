#pragma once

#include <QString>

namespace dv {

class TFileCtrlManage;
class TXQFile;
struct TXQDataHeader;

// The texts and choices of the save-as command; the window that asks and
// shows them belongs to the main window.

struct TQuestion {
    QString caption;
    QString text; // empty: nothing to ask
};

// The warning before saving in a format that loses part of a record
// (variations, or header fields); nothing to ask when the format keeps
// both or `unsupportPrompt` (the setting UnsupportPrompt) is off.
TQuestion SaveTypeQuestion(const TXQFile& format, int language, bool unsupportPrompt);

// The file name with the format's extension, unless it already ends in it
// (in any letter case).
QString WithFormatExtension(const QString& fileName, const TXQFile& format);

// Confirmation before replacing an existing file.
TQuestion OverwriteQuestion(const QString& fileName, int language);

// What the save-as dialog proposes: a file name without extension and the
// 1-based index of the filter (the writable format) to select.
struct TSaveAsProposal {
    QString fileName;
    int filterIndex = 1;
};
TSaveAsProposal ProposeSaveAs(const TFileCtrlManage& registry, const TXQDataHeader& header);

} // namespace dv
