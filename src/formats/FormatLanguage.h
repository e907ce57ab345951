#pragma once

#include <QString>

namespace dv {

// Texts of the record file layer in the interface language (0 simplified,
// 1 traditional, 2 English).

// The text for the language; simplified for any value but 1 and 2, and for
// 2 when there is no English text.
QString TextForLanguage(int language, const QString& simplified, const QString& traditional,
                        const QString& english = {});

// A simplified text in traditional characters under language 1 (through the
// installed conversion), unchanged otherwise.
QString ConvertedForLanguage(int language, const QString& simplified);

} // namespace dv
