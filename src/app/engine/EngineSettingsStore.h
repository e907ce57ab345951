#pragma once

#include "engines/EngineSettings.h"
#include "engines/Trainer.h"

namespace dv {

class TRegData;

// The engines' keys of EngineSet.dat: the master's (role 0) or the slave's.
TEngineSettings ReadEngineSettings(TRegData& settings, int role);
void WriteEngineSettings(TRegData& settings, int role, const TEngineSettings& engine);

// The trainer's keys of Set.dat.
TTrainerSettings ReadTrainerSettings(TRegData& settings);

} // namespace dv
