#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

// What the main window's title is made of.
struct TTitleParts {
    int style = 0;         // the setting TitleStyle, 0..4
    QString fileName;      // the current record file or library; may be empty
    bool isLibrary = false;
    QString title;         // the record's title
    QString libraryFolder; // the library folder, absolute, ending in a separator
    bool readOnly = false;
};

// The title: the part chosen by the style (a library always shows the
// record's title and the library's name), " - Dorvanta" after it, and the
// read-only mark in front.
//   0 file name, 1 record title, 2 full path, 3 path below the library
//   folder, 4 folder below the library folder followed by the record title;
//   without a file every style shows the record title.
QString MainWindowTitle(const TTitleParts& parts, TLanguage language);

} // namespace dv
