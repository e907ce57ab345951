#include "CoreServices.h"

namespace dv {

TCoreServices& coreServices()
{
    static TCoreServices services{
        [] { return QString(); },
        [] { return QString(); },
        [](const QString& text) { return text; },
    };
    return services;
}

} // namespace dv
