#pragma once

#include "PluginData.h"
#include "ScriptState.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

class QThread;

namespace dv {

class TScriptEnvironment;

// The script host: it makes script states at the main window's request and
// keeps what every script shares for the whole run: the store of named
// strings (with the start time and tick count), the plug-in data file and
// the random generator. Used on the interface thread.
class TLuaControl {
public:

    // `dataFolder` holds PluginDatas.dat. The store of strings gets its two
    // entries now.
    explicit TLuaControl(const QString& dataFolder);
    ~TLuaControl();
    TLuaControl(const TLuaControl&) = delete;
    TLuaControl& operator=(const TLuaControl&) = delete;

    // The new-state request. The main window (headless: the program that
    // stands in for it) registers the environment that states are built
    // with; asking before one is registered, or from another thread, is a
    // programming error. The caller owns the state and closes it by
    // destroying it.
    void RegisterMainWindow(TScriptEnvironment* environment);
    std::unique_ptr<TScriptState> NewState();

    // Runs one line of the program's own in a state of its own (About, the
    // board inversions): the state is closed right after. Throws
    // ELuaException.
    void RunTransient(const QString& text, const QString& chunkName);

    // --- the store of named strings -----------------------------------------
    void StringSet(const QString& name, const QString& value);
    std::optional<QString> StringGet(const QString& name) const;

    // --- plug-in data ------------------------------------------------------------
    const TPluginData& PluginData() const { return m_pluginData; }

    // A number from 0 up to but not 1, from a generator seeded at start-up.
    double Random();

    // "StartTime": year-month-day hour:minute:second, the hour not padded.
    static QString StartTimeText(const QDateTime& time);

private:
    TScriptEnvironment* m_environment = nullptr;
    QThread* m_thread;
    QHash<QString, QString> m_strings;
    TPluginData m_pluginData;
    std::mt19937_64 m_random;
    std::uint16_t m_nextSerial = 1;
};

} // namespace dv
