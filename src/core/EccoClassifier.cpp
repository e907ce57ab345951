/*
 * Keeps the single installed opening classifier behind a mutex and falls back to one that answers
 * 0 and empty names whenever none is installed.
 */
#include "EccoClassifier.h"

#include <mutex>

namespace dv {

namespace {

class TNoEccoClassifier final : public TEccoClassifier {
public:
    std::int32_t EccoIndex(const QString&) const override { return 0; }
    QString EccoOpening(std::int32_t) const override { return {}; }
    QString EccoVariation(std::int32_t) const override { return {}; }
    QString EccoVersion() const override { return {}; }
};

struct TRegistry {
    std::mutex mutex;
    // The registry starts with the no-classifier, so eccoClassifier has something to return before
    // any install.
    std::shared_ptr<const TEccoClassifier> current = std::make_shared<TNoEccoClassifier>();
};

TRegistry& registry()
{
    static TRegistry r;
    return r;
}

} // namespace

TEccoClassifier::~TEccoClassifier() = default;

std::shared_ptr<const TEccoClassifier> eccoClassifier()
{
    TRegistry& r = registry();
    const std::lock_guard lock(r.mutex);
    // A copy of the pointer is returned, so a caller keeps its classifier alive even if another is
    // installed meanwhile.
    return r.current;
}

void setEccoClassifier(std::shared_ptr<const TEccoClassifier> classifier)
{
    if (!classifier)
        classifier = std::make_shared<TNoEccoClassifier>();
    TRegistry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.current.swap(classifier);
    // The old classifier is released outside the lock, when `classifier` goes.
}

} // namespace dv
