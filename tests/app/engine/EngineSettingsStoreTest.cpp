/*
 * Checks the engine settings store against a real TRegData kept in a temporary folder. Values are
 * written through one TRegData and read through a new one on the same folder, so a test can pass
 * only on what was persisted. The first test covers both engine roles, and the second covers the
 * trainer settings and the bounds applied when they are read.
 */
#include "app/RegData.h"
#include "app/engine/EngineSettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Equality over all seven fields, defined here so whole settings can be compared with EXPECT_TRUE.
bool operator==(const TEngineSettings& a, const TEngineSettings& b)
{
    return a.path == b.path && a.openBook == b.openBook && a.add == b.add && a.useDeep == b.useDeep &&
           a.deep == b.deep && a.time == b.time && a.protocol == b.protocol;
}

} // namespace

// Each role has its own keys; a fresh settings object reads back what was
// stored, extra commands with their line breaks.
TEST(EngineSettingsStore, EachRoleKeepsItsOwnKeys)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TEngineSettings defaults;
    {
        TRegData settings(dir.path());
        EXPECT_TRUE(ReadEngineSettings(settings, 0) == defaults);
        EXPECT_TRUE(ReadEngineSettings(settings, 1) == defaults);
    }
    // A non-ASCII path and CR-LF line breaks in the extra commands must survive the round trip.
    const TEngineSettings master{QStringLiteral("/opt/引擎/eleeye"), QStringLiteral("BOOK.DAT"),
                                 QStringLiteral("setoption a 1\r\nsetoption b 2"), false, 12, 45, epUCI};
    const TEngineSettings slave{QStringLiteral("engines/second"), QString(), QString(), true, 0, 9999, epUCCI};
    {
        TRegData settings(dir.path());
        WriteEngineSettings(settings, 0, master);
        WriteEngineSettings(settings, 1, slave);
    }
    TRegData settings(dir.path());
    EXPECT_TRUE(ReadEngineSettings(settings, 0) == master);
    EXPECT_TRUE(ReadEngineSettings(settings, 1) == slave);
}

TEST(EngineSettingsStore, TrainerSettingsComeInRange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TRegData settings(dir.path());
        const TTrainerSettings t = ReadTrainerSettings(settings);
        EXPECT_EQ(t.type, 0);
        EXPECT_EQ(t.timeMs, 1000);
        EXPECT_TRUE(t.branch);
        EXPECT_TRUE(t.hideList);
        // Raw writes store a type of 7 and 9000 ms; reading them back gives type 0 and the 5000 ms
        // bound, while the flag written as false stays false.
        settings.WriteInteger(rkSimType.key, 7);
        settings.WriteInteger(rkSimTime.key, 9000);
        settings.Write(rkSimBranch, false);
    }
    TRegData settings(dir.path());
    const TTrainerSettings t = ReadTrainerSettings(settings);
    EXPECT_EQ(t.type, 0);
    EXPECT_EQ(t.timeMs, 5000);
    EXPECT_FALSE(t.branch);
    EXPECT_TRUE(t.hideList);
}
