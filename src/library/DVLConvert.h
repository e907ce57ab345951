#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

class TTransferProgress;

// Conversions between libraries of the older generation (DVALibV2.h) and
// ours. Texts are shown in `language`'s script.

struct TLegacyConvertCounts {
    bool opened = false; // both libraries opened
    int converted = 0;   // records written
    int skipped = 0;     // records that did not read, did not form a legal tree or were not written
    bool cancelled = false;
};

// Adds every record of the older library to the library `newPath`, created
// when missing; a library created here takes the older library's
// information. Nothing is created when the older library does not open.
TLegacyConvertCounts ConvertOldLibrary(const QString& oldPath, const QString& newPath,
                                       TTransferProgress* progress = nullptr, TLanguage language = lgSimplified);

// Writes the library `currentPath` as an older library `oldPath`
// (uncompressed), replacing that file only once the new one is complete.
// Nothing happens when the current library does not open or both names
// reach one file.
TLegacyConvertCounts ExportOldLibrary(const QString& currentPath, const QString& oldPath,
                                      TTransferProgress* progress = nullptr);

// Turns the older library into a new folder below `targetFolder` (named
// after the library, with a number added when the name is taken) holding a
// "Comment.txt" and one DVR file per record, optionally numbered. No file
// name from the library leads outside that folder, and no existing file is
// replaced. False when the library does not open, the folder cannot be
// made, or a record's moves do not convert or its file cannot be written.
bool ConvertOldLibraryToFolder(const QString& oldPath, const QString& targetFolder, bool numbered,
                               TLanguage language = lgSimplified, QString* folderMade = nullptr);

} // namespace dv
