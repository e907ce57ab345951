/*
 * Puts the page importer behind a file source that serves .htm and .html files.
 */
#include "PageRecordFiles.h"

namespace dv {

TPageRecordFiles::TPageRecordFiles(TLanguage language)
    : m_importer(language), m_source(m_importer),
      m_extra{{QStringLiteral("*.htm"), QStringLiteral("*.html")}, &m_source}
{
}

} // namespace dv
