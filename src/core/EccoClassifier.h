#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace dv {

// The opening classifier seam: what names the opening of a game from its
// first moves (the program installs its own, EccoRuleClassifier; scripts
// reach it through the same calls). Without one every code is 0 and every
// name empty.
class TEccoClassifier {
public:
    virtual ~TEccoClassifier();

    // Packed code (Ecco.h) of the opening played, 0 when none. `moves` is the
    // letter notation of the first moves, joined without separators.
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

} // namespace dv
