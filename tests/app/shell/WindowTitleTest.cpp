/*
 * Runs MainWindowTitle over a table of cases covering each title style, a record with no file, a
 * library file, and a read-only record in both Chinese languages. Each case builds one TTitleParts
 * with the same record title and library folder, so that only the style, the file, the read-only
 * flag and the language change.
 */
#include "app/shell/WindowTitle.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// One row of the table: a label for failures, the title style, the file path, the read-only flag,
// the language and the exact title expected.
struct TitleCase {
    const char* what;
    int style;
    const char* file;
    bool readOnly;
    TLanguage language;
    const char* expected;
};

// The library folder given to every case is "/home/u/DVL/", so style 3 cuts that prefix, in any
// letter case, and style 4 shows the folders below it.
const TitleCase Cases[] = {
    {"style 0: file name", 0, "/home/u/DVL/open/game.dvr", false, lgSimplified, "game.dvr - Dorvanta"},
    {"style 1: record title", 1, "/home/u/DVL/open/game.dvr", false, lgSimplified, "Title - Dorvanta"},
    {"style 2: full path", 2, "/home/u/DVL/open/game.dvr", false, lgSimplified, "/home/u/DVL/open/game.dvr - Dorvanta"},
    {"style 3: below the library folder", 3, "/home/u/DVL/open/game.dvr", false, lgSimplified, "open/game.dvr - Dorvanta"},
    {"style 3: letter case of the folder ignored", 3, "/home/u/dvl/open/game.dvr", false, lgSimplified,
     "open/game.dvr - Dorvanta"},
    {"style 3: outside the library folder", 3, "/tmp/game.dvr", false, lgSimplified, "/tmp/game.dvr - Dorvanta"},
    {"style 4: folder then title", 4, "/home/u/DVL/open/game.dvr", false, lgSimplified, "open/Title - Dorvanta"},
    {"no file: title in every style", 2, "", false, lgSimplified, "Title - Dorvanta"},
    {"library: title and library name", 2, "/home/u/DVL/masters.DVL", false, lgSimplified, "Title - masters.DVL - Dorvanta"},
    {"read-only", 0, "/tmp/game.dvr", true, lgSimplified, "[只读] game.dvr - Dorvanta"},
    {"read-only, traditional", 0, "/tmp/game.dvr", true, lgTraditional, "[只讀] game.dvr - Dorvanta"},
};

} // namespace

TEST(WindowTitle, FollowsTheTitleStyle)
{
    for (const TitleCase& c : Cases) {
        const QString file = QString::fromUtf8(c.file);
        // The library flag comes from the extension, compared without letter case, so
        // "masters.DVL" counts as a library and "game.dvr" does not.
        const TTitleParts parts{c.style, file, file.endsWith(QStringLiteral(".dvl"), Qt::CaseInsensitive),
                                QStringLiteral("Title"), QStringLiteral("/home/u/DVL/"), c.readOnly};
        EXPECT_EQ(MainWindowTitle(parts, c.language), QString::fromUtf8(c.expected)) << c.what;
    }
}
