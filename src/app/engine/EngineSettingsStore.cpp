/*
 * Reads and writes one engine's settings through TRegData, picking the master's or the slave's set
 * of keys by role, and reads the trainer's settings from their own fixed keys. keysOf bundles the
 * seven keys of a role, so the read and the write go through the same fields, one key per field of
 * TEngineSettings.
 */
#include "EngineSettingsStore.h"

#include "app/RegData.h"

namespace dv {

namespace {

// Holds references to the key objects declared in RegData.h, not copies, so a bundle stays valid
// only as long as those keys do.
struct TEngineKeys {
    const TRegTextKey& path;
    const TRegTextKey& openBook;
    const TRegTextKey& add;
    const TRegBoolKey& useDeep;
    const TRegIntKey& deep;
    const TRegIntKey& time;
    const TRegIntKey& protocol;
};

TEngineKeys keysOf(int role)
{
    // Only role 0 picks the master's keys; any other value, not just 1, falls through to the
    // slave's.
    if (role == 0)
        return {rkMaster, rkMasterOpenBook, rkMasterAdd, rkMasterUseDeep, rkMasterDeep, rkMasterTime, rkMasterProtocol};
    return {rkSlave, rkSlaveOpenBook, rkSlaveAdd, rkSlaveUseDeep, rkSlaveDeep, rkSlaveTime, rkSlaveProtocol};
}

} // namespace

TEngineSettings ReadEngineSettings(TRegData& settings, int role)
{
    const TEngineKeys k = keysOf(role);
    TEngineSettings e;
    e.path = settings.Read(k.path);
    e.openBook = settings.Read(k.openBook);
    e.add = settings.Read(k.add);
    e.useDeep = settings.Read(k.useDeep);
    e.deep = settings.Read(k.deep);
    e.time = settings.Read(k.time);
    e.protocol = TEngineProtocol(settings.Read(k.protocol)); // the key keeps it within 0..2
    return e;
}

void WriteEngineSettings(TRegData& settings, int role, const TEngineSettings& engine)
{
    const TEngineKeys k = keysOf(role);
    settings.Write(k.path, engine.path);
    settings.Write(k.openBook, engine.openBook);
    settings.Write(k.add, engine.add);
    settings.Write(k.useDeep, engine.useDeep);
    settings.Write(k.deep, engine.deep);
    settings.Write(k.time, engine.time);
    // The protocol is stored as its int value, the form ReadEngineSettings casts back from.
    settings.Write(k.protocol, int(engine.protocol));
}

TTrainerSettings ReadTrainerSettings(TRegData& settings)
{
    TTrainerSettings t;
    t.type = settings.Read(rkSimType);
    t.timeMs = settings.Read(rkSimTime);
    t.branch = settings.Read(rkSimBranch);
    t.hideList = settings.Read(rkSimHideList);
    return t;
}

} // namespace dv
