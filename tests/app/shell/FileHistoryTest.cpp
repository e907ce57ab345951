/*
 * Tests the recent-file list: Add puts the newest entry first and keeps nine at most, Remove
 * matches by path or by GUID, Save and Load round-trip through TRegData, and HistoryMenuItems
 * builds numbered menu captions that leave out the open record.
 */
#include "app/RegData.h"
#include "app/shell/FileHistory.h"

#include <QTemporaryDir>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

TFHNode entry(int n, const QString& folder = QStringLiteral("/games/"))
{
    return {folder + QStringLiteral("g%1.dvr").arg(n), QStringLiteral("{G%1}").arg(n), QStringLiteral("T%1").arg(n)};
}

// Only the captions, for comparing whole menus at once.
QStringList captions(const QList<THistoryMenuItem>& items)
{
    QStringList list;
    for (const THistoryMenuItem& item : items)
        list << item.caption;
    return list;
}

} // namespace

TEST(FileHistory, KeepsTheNineNewestAndSurvivesARestart)
{
    QTemporaryDir dir;
    TFileHistory history;
    for (int i = 0; i < 11; ++i)
        history.Add(entry(i));
    // Eleven adds keep entries 10 down to 2; entries 0 and 1 are dropped as the oldest.
    ASSERT_EQ(history.Entries().size(), 9);
    EXPECT_EQ(history.Entries().front(), entry(10));
    EXPECT_EQ(history.Entries().back(), entry(2));

    history.Remove(QStringLiteral("/games/g5.dvr"), {});
    history.Remove(QStringLiteral("/elsewhere.dvl"), QStringLiteral("{G7}")); // by GUID, whatever the file
    // The path differs from entry 9's in case only and matches nothing, so entry 9 stays.
    history.Remove(QStringLiteral("/games/G9.DVR"), {});                      // another file on this system
    const QList<TFHNode> expected = {entry(10), entry(9), entry(8), entry(6), entry(4), entry(3), entry(2)};
    EXPECT_EQ(history.Entries(), expected);

    {
        // The first TRegData goes out of scope before a second one reads the same folder, as after
        // a restart.
        TRegData settings(dir.path());
        history.Save(settings);
    }
    TRegData restarted(dir.path());
    TFileHistory loaded;
    loaded.Load(restarted);
    EXPECT_EQ(loaded.Entries(), expected);

    // A shorter history leaves no old entries behind in the settings.
    loaded.Clear();
    loaded.Add(entry(1));
    loaded.Save(restarted);
    TFileHistory again;
    again.Load(restarted);
    EXPECT_EQ(again.Entries(), QList<TFHNode>{entry(1)});
}

TEST(FileHistory, MenuLeavesOutTheOpenRecordAndNumbersTheRest)
{
    const QList<TFHNode> entries = {
        {QStringLiteral("/lib/a.dvl"), QStringLiteral("{A}"), QStringLiteral("Game A")},
        {QStringLiteral("/lib/a.dvl"), QStringLiteral("{B}"), QStringLiteral("R&D")},
        {QStringLiteral("/games/c.dvr"), QStringLiteral("{C}"), QStringLiteral("Game C")},
    };
    // Record {A} of the library is open: the other record of it is offered.
    const auto inLibrary = HistoryMenuItems(entries, QStringLiteral("/lib/a.dvl"), QStringLiteral("{A}"), true, lgSimplified);
    // A literal & in a title is doubled so the menu shows it, and captions are numbered from &1
    // with the file name in brackets.
    EXPECT_EQ(captions(inLibrary), (QStringList{QStringLiteral("&1. R&&D [a.dvl]"), QStringLiteral("&2. Game C [c.dvr]")}));
    ASSERT_EQ(inLibrary.size(), 2);
    // entry is the item's index in the list passed in, here the second entry.
    EXPECT_EQ(inLibrary[0].entry, 1);
    EXPECT_EQ(inLibrary[1].hint, QStringLiteral("打开 /games/c.dvr"));

    // A record file is open whatever GUID it has now.
    const auto inFile = HistoryMenuItems(entries, QStringLiteral("/games/c.dvr"), QStringLiteral("{NEW}"), false,
                                         lgTraditional);
    EXPECT_EQ(captions(inFile), (QStringList{QStringLiteral("&1. Game A [a.dvl]"), QStringLiteral("&2. R&&D [a.dvl]")}));
    EXPECT_EQ(inFile[0].hint, QStringLiteral("開啟 /lib/a.dvl"));
}
