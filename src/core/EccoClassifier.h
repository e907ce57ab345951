#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace dv {

// The opening classifier: an outside component that names the opening of a
// game from its first moves. Without one every code is 0 and every name
// empty.
class TEccoClassifier {
public:
    virtual ~TEccoClassifier();

    // Packed code (Ecco.h) of the opening played, 0 when none. `moves` is the
    // letter notation of up to the first 15 moves, joined without separators.
    virtual std::int32_t EccoIndex(const QString& moves) const = 0;
    virtual QString EccoOpening(std::int32_t code) const = 0;
    virtual QString EccoVariation(std::int32_t code) const = 0;
    virtual QString EccoVersion() const = 0;
};

// The classifier in use; never null (a classifier that knows nothing when
// none was installed). Safe to call from any thread.
std::shared_ptr<const TEccoClassifier> eccoClassifier();

// Installs a classifier; null goes back to none.
void setEccoClassifier(std::shared_ptr<const TEccoClassifier> classifier);

// Where the classifier library is looked for below the plug-in folder
// (the platform's library suffix is added when loading).
QString EccoPluginPath(const QString& pluginFolder);

// Loads the classifier library from the plug-in folder and installs it.
// False, and nothing changed, when there is no loadable library; calls the
// library does not export answer 0 or an empty text.
bool LoadEccoPlugin(const QString& pluginFolder);

} // namespace dv
