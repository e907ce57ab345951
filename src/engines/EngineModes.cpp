/*
 * Maps each of the nine play modes to a table row holding the engine role for red, the role for
 * black, and the menu caption. Every query reaches the table through CheckedEngineMode, so an
 * out-of-range mode reads as row 0, where no engine plays. The command states depend only on each
 * engine's availability and on whether either one is busy.
 */
#include "EngineModes.h"

#include <array>

namespace dv {

namespace {

struct TModeRow {
    int red;
    int black;
    const char16_t* caption;
};

// The row index is the mode number, and each caption's accelerator digit matches it.
constexpr std::array<TModeRow, EngineModeCount> Modes{{
    {NoEngine, NoEngine, u"引擎关闭(&0)"},
    {MasterEngine, NoEngine, u"主引擎执红(&1)"},
    {SlaveEngine, NoEngine, u"副引擎执红(&2)"},
    {NoEngine, MasterEngine, u"主引擎执黑(&3)"},
    {NoEngine, SlaveEngine, u"副引擎执黑(&4)"},
    {MasterEngine, SlaveEngine, u"主引擎执红副引擎执黑(&5)"},
    {SlaveEngine, MasterEngine, u"主引擎执黑副引擎执红(&6)"},
    {MasterEngine, MasterEngine, u"红黑皆由主引擎(&7)"},
    {SlaveEngine, SlaveEngine, u"红黑皆由副引擎(&8)"},
}};

const TModeRow& row(int mode)
{
    return Modes[std::size_t(CheckedEngineMode(mode))];
}

bool uses(const TModeRow& r, int role)
{
    return r.red == role || r.black == role;
}

} // namespace

int EngineForSide(int mode, TPieceColor side)
{
    const TModeRow& r = row(mode);
    if (side == pcRed)
        return r.red;
    if (side == pcBlack)
        return r.black;
    return NoEngine;
}

// For example, -1 or 9 both give 0.
int CheckedEngineMode(int mode)
{
    return mode >= 0 && mode < EngineModeCount ? mode : 0;
}

bool IsTwoSidedMode(int mode)
{
    const TModeRow& r = row(mode);
    return r.red != NoEngine && r.black != NoEngine;
}

bool ModeTurnsBoard(int mode)
{
    const TModeRow& r = row(mode);
    // True only in modes 1 and 2, where an engine plays red and nobody plays black.
    return r.red != NoEngine && r.black == NoEngine;
}

bool EngineModeEnabled(int mode, bool masterAvailable, bool slaveAvailable)
{
    const TModeRow& r = row(mode);
    // Mode 5 needs both engines, so it is false while the slave is unavailable; mode 0 is always
    // enabled.
    return (masterAvailable || !uses(r, MasterEngine)) && (slaveAvailable || !uses(r, SlaveEngine));
}

QString EngineModeCaption(int mode)
{
    return QString::fromUtf16(row(mode).caption);
}

TEngineCommandStates EngineCommandStates(bool masterAvailable, bool masterBusy, bool slaveAvailable,
                                         bool slaveBusy)
{
    // While either engine is busy, only stop is offered. Moves and settings wait until both
    // engines are idle.
    const bool idle = !masterBusy && !slaveBusy;
    return {masterAvailable && idle, slaveAvailable && idle, !idle, idle};
}

} // namespace dv
