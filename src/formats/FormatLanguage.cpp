/*
 * Picks a text for the interface language, or converts a simplified text through the core
 * services' conversion when one is installed.
 */
#include "FormatLanguage.h"

#include "core/CoreServices.h"

namespace dv {

QString TextForLanguage(int language, const QString& simplified, const QString& traditional,
                        const QString& english)
{
    // Language 1 takes the traditional text even when it is empty.
    if (language == 1)
        return traditional;
    if (language == 2 && !english.isEmpty())
        return english;
    return simplified;
}

QString ConvertedForLanguage(int language, const QString& simplified)
{
    // Without an installed conversion, language 1 shows the simplified text unchanged.
    if (language != 1 || !coreServices().toTraditional)
        return simplified;
    return coreServices().toTraditional(simplified);
}

} // namespace dv
