#include "InstallCoreServices.h"

#include "RegData.h"
#include "ScriptConversion.h"

#include "core/CoreServices.h"
#include "core/EccoRuleClassifier.h"

namespace dv {

void installCoreServices(TRegData& settings)
{
    TCoreServices& services = coreServices();
    // Read at every use, so that a name changed in the settings applies to the
    // next new record.
    services.userName = [&settings] { return settings.Read(rkUserName); };
    services.userEmail = [&settings] { return settings.Read(rkUserEmail); };
    services.toTraditional = [](const QString& text) { return ToTraditionalChars(text); };
    services.toSimplified = [](const QString& text) { return ToSimplifiedChars(text); };
    setEccoClassifier(BuiltInEccoClassifier());
}

void installCoreServices()
{
    installCoreServices(RegData());
}

} // namespace dv
