#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

// A text of the library pages in the interface language: the traditional
// form for the traditional interface, the English one (when given) for the
// English language, else the simplified form.
inline QString CatalogText(TLanguage language, const char16_t* simplified, const char16_t* traditional,
                           const char16_t* english = nullptr)
{
    if (language == lgTraditional)
        return QString::fromUtf16(traditional);
    if (language == lgEnglish && english)
        return QString::fromUtf16(english);
    return QString::fromUtf16(simplified);
}

} // namespace dv
