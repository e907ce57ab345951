// A stand-in for the opening classifier library, just enough to show that
// the loader finds it, initialises it and calls it. It has no variation call.

#include <cstdint>
#include <cstring>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {
int initArgument = -1;
constexpr std::int32_t C00 = 0x00303043;
} // namespace

EXPORTED void EccoInitOpenVar(std::int32_t value) { initArgument = value; }

EXPORTED std::int32_t EccoIndex(const char* moves) { return std::strncmp(moves, "C2.5", 4) == 0 ? C00 : 0; }

// 中炮 in GBK.
EXPORTED const char* EccoOpening(std::int32_t code) { return code == C00 ? "\xd6\xd0\xc5\xda" : ""; }

EXPORTED const char* EccoVersion() { return initArgument == 0 ? "fake 1, initialised" : "fake 1"; }
