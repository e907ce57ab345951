/*
 * Checks the pure functions that turn an engine-mode number into the engine playing each side,
 * whether the board turns, the menu caption and whether the mode can be chosen, plus the command
 * states that follow from each engine being available and busy. Each test walks a table of
 * expected values, so a change to the modes must be mirrored in every table here.
 */
#include "engines/EngineModes.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Short aliases so each table row reads as the engine for red, then the engine for black.
constexpr int M = MasterEngine, S = SlaveEngine, N = NoEngine;

} // namespace

// The whole mode table: who answers on each side, and what follows from it.
TEST(EngineModes, TableSaysWhoPlaysEachSide)
{
    struct Row {
        int red, black;
        bool twoSided, turnsBoard;
        const char16_t* caption;
    };
    // Indexed by mode number, so row order must follow the mode values; only modes 1 and 2, where
    // one engine plays red alone, turn the board.
    const Row rows[EngineModeCount] = {
        {N, N, false, false, u"引擎关闭(&0)"},
        {M, N, false, true, u"主引擎执红(&1)"},
        {S, N, false, true, u"副引擎执红(&2)"},
        {N, M, false, false, u"主引擎执黑(&3)"},
        {N, S, false, false, u"副引擎执黑(&4)"},
        {M, S, true, false, u"主引擎执红副引擎执黑(&5)"},
        {S, M, true, false, u"主引擎执黑副引擎执红(&6)"},
        {M, M, true, false, u"红黑皆由主引擎(&7)"},
        {S, S, true, false, u"红黑皆由副引擎(&8)"},
    };
    for (int mode = 0; mode < EngineModeCount; ++mode) {
        SCOPED_TRACE(mode);
        const Row& r = rows[mode];
        EXPECT_EQ(EngineForSide(mode, pcRed), r.red);
        EXPECT_EQ(EngineForSide(mode, pcBlack), r.black);
        // pcNone is no side, so every mode gives no engine for it.
        EXPECT_EQ(EngineForSide(mode, pcNone), N);
        EXPECT_EQ(IsTwoSidedMode(mode), r.twoSided);
        EXPECT_EQ(ModeTurnsBoard(mode), r.turnsBoard);
        EXPECT_EQ(EngineModeCaption(mode), QString::fromUtf16(r.caption));
        EXPECT_EQ(CheckedEngineMode(mode), mode);
    }
    // Values that no menu item has act as "engines off".
    for (const int odd : {-1, 9, 1000}) {
        // 9 is one past the last mode, since the table holds modes 0 to 8.
        EXPECT_EQ(CheckedEngineMode(odd), 0);
        EXPECT_EQ(EngineForSide(odd, pcRed), N);
        EXPECT_EQ(EngineForSide(odd, pcBlack), N);
        EXPECT_FALSE(ModeTurnsBoard(odd));
    }
}

TEST(EngineModes, ModesNeedTheirEngines)
{
    struct Case {
        bool master, slave;
        const char* enabled; // one digit per mode
    };
    // The digit at index mode is the expected answer: with only the master, mode 7 (master on both
    // sides) reads '1' at index 7 of "110100010"; mode 0 needs no engine and is always '1'.
    const Case cases[] = {
        {true, true, "111111111"},
        {true, false, "110100010"},  // modes 2, 4, 5, 6 and 8 need the slave
        {false, true, "101010001"},  // modes 1, 3, 5, 6 and 7 need the master
        {false, false, "100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        for (int mode = 0; mode < EngineModeCount; ++mode)
            EXPECT_EQ(EngineModeEnabled(mode, c.master, c.slave), c.enabled[mode] == '1') << "mode " << mode;
    }
}

TEST(EngineModes, CommandsFollowAvailabilityAndThinking)
{
    struct Case {
        bool masterAvailable, masterBusy, slaveAvailable, slaveBusy;
        TEngineCommandStates states; // master move, slave move, stop, settings
    };
    // While either engine thinks, only stop is on, for the idle engine too; with both idle,
    // settings stays on, stop is off and each move command follows its engine's availability.
    const Case cases[] = {
        {true, false, true, false, {true, true, false, true}},
        {true, false, false, false, {true, false, false, true}},
        {false, false, false, false, {false, false, false, true}},
        {true, true, true, false, {false, false, true, false}},
        {true, false, true, true, {false, false, true, false}},
        {true, true, true, true, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        const TEngineCommandStates s =
            EngineCommandStates(c.masterAvailable, c.masterBusy, c.slaveAvailable, c.slaveBusy);
        EXPECT_EQ(s, c.states) << c.masterAvailable << c.masterBusy << c.slaveAvailable << c.slaveBusy;
    }
}
