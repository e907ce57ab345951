#pragma once

// Tests that install their own core services put the previous ones back.

#include "core/CoreServices.h"

namespace dv::test {

class TCoreServicesGuard {
public:
    TCoreServicesGuard() : m_saved(coreServices()) {}
    ~TCoreServicesGuard() { coreServices() = m_saved; }
    TCoreServicesGuard(const TCoreServicesGuard&) = delete;
    TCoreServicesGuard& operator=(const TCoreServicesGuard&) = delete;

private:
    TCoreServices m_saved;
};

// A stand-in for the interface language's conversion that knows the few
// characters the tests use, so that a missing conversion shows.
inline QString fewTraditional(const QString& text)
{
    static const QString from = QStringLiteral("并红胜实战开谱残义无");
    static const QString to = QStringLiteral("併紅勝實戰開譜殘義無");
    QString out = text;
    for (QChar& c : out) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to[at];
    }
    return out;
}

} // namespace dv::test
