/*
 * Holds the process-wide core services and converts text to a language's script through them.
 */
#include "CoreServices.h"

namespace dv {

TCoreServices& coreServices()
{
    // Built once on the first call, with empty user details and unchanged text as defaults.
    static TCoreServices services{
        [] { return QString(); },
        [] { return QString(); },
        [](const QString& text) { return text; },
        [](const QString& text) { return text; },
    };
    return services;
}

QString ToLanguageScript(TLanguage language, const QString& text)
{
    const TCoreServices& services = coreServices();
    const auto& convert = language == lgTraditional ? services.toTraditional : services.toSimplified;
    // An installed but empty conversion also returns the text as it is.
    return convert ? convert(text) : text;
}

} // namespace dv
