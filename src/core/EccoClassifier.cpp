#include "EccoClassifier.h"

#include "AnsiText.h"

#include <QDir>
#include <QLibrary>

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

// The library's five C calls. Windows builds of it decorate the names
// (_EccoIndex@4), so both spellings are looked up.
class TEccoLibrary final : public TEccoClassifier {
public:
    explicit TEccoLibrary(std::unique_ptr<QLibrary> library) : m_library(std::move(library))
    {
        m_index = resolve<IndexCall>("EccoIndex", "_EccoIndex@4");
        m_opening = resolve<NameCall>("EccoOpening", "_EccoOpening@4");
        m_variation = resolve<NameCall>("EccoVariation", "_EccoVariation@4");
        m_version = resolve<VersionCall>("EccoVersion", "_EccoVersion@0");
        if (auto init = resolve<InitCall>("EccoInitOpenVar", "_EccoInitOpenVar@4"))
            init(0);
    }

    ~TEccoLibrary() override { m_library->unload(); }

    std::int32_t EccoIndex(const QString& moves) const override
    {
        if (!m_index)
            return 0;
        const QByteArray text = ToAnsi(moves);
        const std::lock_guard lock(m_mutex);
        return m_index(text.constData());
    }

    QString EccoOpening(std::int32_t code) const override { return name(m_opening, code); }
    QString EccoVariation(std::int32_t code) const override { return name(m_variation, code); }

    QString EccoVersion() const override
    {
        if (!m_version)
            return {};
        const std::lock_guard lock(m_mutex);
        return FromAnsi(QByteArray(m_version()));
    }

private:
    using InitCall = void (*)(std::int32_t);
    using IndexCall = std::int32_t (*)(const char*);
    using NameCall = const char* (*)(std::int32_t);
    using VersionCall = const char* (*)();

    template <class Call>
    Call resolve(const char* plain, const char* decorated)
    {
        QFunctionPointer f = m_library->resolve(plain);
        if (!f)
            f = m_library->resolve(decorated);
        return reinterpret_cast<Call>(f);
    }

    QString name(NameCall call, std::int32_t code) const
    {
        if (!call)
            return {};
        // Outside code of unknown thread safety, returning its own buffer:
        // one call at a time, copied before the next.
        const std::lock_guard lock(m_mutex);
        return FromAnsi(QByteArray(call(code)));
    }

    std::unique_ptr<QLibrary> m_library;
    mutable std::mutex m_mutex;
    IndexCall m_index = nullptr;
    NameCall m_opening = nullptr;
    NameCall m_variation = nullptr;
    VersionCall m_version = nullptr;
};

struct TRegistry {
    std::mutex mutex;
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

QString EccoPluginPath(const QString& pluginFolder)
{
    return QDir(pluginFolder).filePath(QStringLiteral("Common/ECCO"));
}

bool LoadEccoPlugin(const QString& pluginFolder)
{
    auto library = std::make_unique<QLibrary>(EccoPluginPath(pluginFolder));
    if (!library->load())
        return false;
    setEccoClassifier(std::make_shared<TEccoLibrary>(std::move(library)));
    return true;
}

} // namespace dv
