#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace dv {

namespace {

// A handful of files play over and over (two per skin, plus the program's
// confirmation and refusal sounds); keeping their effects loaded avoids
// decoding the file at every move.
class TSoundCache : public QObject {
public:
    using QObject::QObject;

    void Play(const QString& path)
    {
        QSoundEffect* effect = m_effects.value(path);
        if (!effect) {
            if (m_effects.size() >= MaxCached)
                Clear();
            effect = new QSoundEffect(this);
            effect->setSource(QUrl::fromLocalFile(path));
            m_effects.insert(path, effect);
        }
        effect->play();
    }

private:
    static constexpr int MaxCached = 16;

    void Clear()
    {
        qDeleteAll(m_effects);
        m_effects.clear();
    }

    QHash<QString, QSoundEffect*> m_effects;
};

} // namespace

void PlaySoundFile(const QString& path)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || path.isEmpty())
        return;
    // Owned by the application object, so the effects go before the audio
    // system is torn down.
    static QPointer<TSoundCache> cache;
    if (!cache)
        cache = new TSoundCache(app);
    cache->Play(path);
}

} // namespace dv
