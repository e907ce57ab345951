/*
 * Adapts the core header-macro expansion to the interface language, so the names of enumerated
 * values come out in that language's script.
 */
#include "HeaderMacros.h"

#include "app/InterfaceLanguage.h"

namespace dv {

QString ExpandHeaderMacros(const QString& text, const TXQDataHeader& header, TLanguage language)
{
    return ExpandHeaderMacros(text, header, [language](const QString& name) { return ToInterfaceScript(language, name); });
}

} // namespace dv
