/*
 * Sets up the script host and serves its shared services. The constructor fixes the C numeric
 * locale, remembers the creating thread, seeds the 64-bit Mersenne Twister from the clock in
 * milliseconds and stores the StartTime and StartTickCount strings. NewState stamps each new state
 * with the next serial, and RunTransient builds on it. The string store and Random keep their
 * contents for the host's whole life.
 */
#include "LuaControl.h"

#include "core/InternalError.h"

#include <QDateTime>
#include <QDir>
#include <QThread>

#include <clocale>

namespace dv {

TLuaControl::TLuaControl(const QString& dataFolder)
    : m_thread(QThread::currentThread())
    , m_pluginData(QDir(dataFolder).filePath(QStringLiteral("PluginDatas.dat")))
    , m_random(std::uint64_t(QDateTime::currentMSecsSinceEpoch()))
{
    // The interpreter reads and writes numbers with the C library, which
    // follows the numeric locale; scripts must read "1.5" everywhere.
    std::setlocale(LC_NUMERIC, "C");
    m_strings.insert(QStringLiteral("StartTime"), StartTimeText(QDateTime::currentDateTime()));
    m_strings.insert(QStringLiteral("StartTickCount"), QString::number(TickCount()));
}

TLuaControl::~TLuaControl() = default;

QString TLuaControl::StartTimeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd H:mm:ss"));
}

void TLuaControl::RegisterMainWindow(TScriptEnvironment* environment) { m_environment = environment; }

std::unique_ptr<TScriptState> TLuaControl::NewState()
{
    DV_ASSERT(m_environment != nullptr);
    DV_ASSERT(QThread::currentThread() == m_thread);
    // Serials count up from 1. When the 16-bit counter wraps past 65535 to 0 it is set back to 1,
    // so no state ever gets serial 0, though serials repeat after 65535 states.
    const std::uint16_t serial = m_nextSerial++;
    if (m_nextSerial == 0)
        m_nextSerial = 1;
    return std::make_unique<TScriptState>(*this, *m_environment, serial);
}

void TLuaControl::RunTransient(const QString& text, const QString& chunkName)
{
    // The unique_ptr closes the state when this function ends, whether RunText returns or throws.
    const std::unique_ptr<TScriptState> state = NewState();
    state->RunText(text, chunkName);
}

void TLuaControl::StringSet(const QString& name, const QString& value) { m_strings.insert(name, value); }

std::optional<QString> TLuaControl::StringGet(const QString& name) const
{
    const auto it = m_strings.constFind(name);
    if (it == m_strings.constEnd())
        return std::nullopt;
    return *it;
}

// Keeps the top 53 bits of the 64-bit output and scales them by 2^-53. An all-ones output gives 1
// - 2^-53, so the result is never 1.
double TLuaControl::Random() { return double(m_random() >> 11) * 0x1.0p-53; }

} // namespace dv
