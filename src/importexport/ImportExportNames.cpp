/*
 * Takes index 1 of the caption or hint pair for the traditional language, index 0 for every other.
 */
#include "ImportExportNames.h"

namespace dv {

QString NameInLanguage(const TImportExportNames& names, TLanguage language)
{
    return QString::fromUtf16(names.name[language == lgTraditional ? 1 : 0]);
}

QString HintInLanguage(const TImportExportNames& names, TLanguage language)
{
    return QString::fromUtf16(names.hint[language == lgTraditional ? 1 : 0]);
}

} // namespace dv
