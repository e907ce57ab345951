// The search runner: the engine off the interface thread, one request at a
// time, the newest one reported.

#include "SearchPageFixture.h"

#include "catalog/SearchRunner.h"
#include "core/Rules.h"

using namespace dv;
using namespace dv::test;

using SearchRunnerTest = SearchPageFixture;

TEST_F(SearchRunnerTest, ANewSearchSupersedesTheRunningOne)
{
    engine = std::make_unique<TDVASearchImpl>(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
    engine->Initialize(folder.Root());
    TSearchRunner runner(*engine);
    QSignalSpy finished(&runner, &TSearchRunner::finished);
    QSignalSpy loading(&runner, &TSearchRunner::indexLoading);

    TDVASearchData all;
    TDVASearchData knight;
    knight.board = InitialBoard;
    move(knight.board, KnightUp.fx, KnightUp.fy, KnightUp.tx, KnightUp.ty);
    runner.Start({false, false, {all}});
    EXPECT_TRUE(runner.Busy());
    const int last = runner.Start({false, false, {knight}});
    ASSERT_TRUE(finished.wait(20000));
    QTest::qWait(50); // nothing else is reported
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), last);
    EXPECT_TRUE(finished.at(0).at(1).toBool());
    EXPECT_FALSE(runner.Busy());
    EXPECT_EQ(engine->GetResultCount(), 1) << "the engine holds the newest search's results";
    // The first search loaded the index: the wait window was asked for and closed.
    ASSERT_EQ(loading.count(), 2);
    EXPECT_TRUE(loading.at(0).at(0).toBool());
    EXPECT_FALSE(loading.at(1).at(0).toBool());
    EXPECT_EQ(runner.IndexProgress(), 7) << "records read while the index was built";

    // A cancelled request is not reported.
    runner.Start({false, false, {all}});
    runner.Cancel();
    runner.WaitIdle();
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 1);

    // The search superseded by one that is then dropped may have been
    // stopped; the engine's next user still searches in full.
    runner.Start({false, false, {all}});
    runner.Start({false, false, {knight}});
    runner.WaitIdle();
    engine->Search(all);
    EXPECT_FALSE(engine->LastSearchStopped());
    EXPECT_EQ(engine->GetResultCount(), 7);
}

TEST_F(SearchRunnerTest, ALibraryWrittenWhileASearchRunsIsTakenOnceItEnds)
{
    engine = std::make_unique<TDVASearchImpl>(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
    engine->Initialize(folder.Root());
    TSearchRunner runner(*engine);
    QSignalSpy finished(&runner, &TSearchRunner::finished);
    runner.Start({false, false, {TDVASearchData{}}}); // loads the index
    ASSERT_TRUE(finished.wait(20000));
    runner.Start({false, false, {TDVASearchData{}}});
    ASSERT_TRUE(runner.Busy()); // until its report is handled
    {
        TDVL library;
        library.FileName = folder.Path(QStringLiteral("a.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.DeleteRecordByGuid(mainGuids[0], true));
    }
    runner.LibraryChanged(folder.Path(QStringLiteral("a.dvl"))); // the engine is busy: kept for later
    ASSERT_TRUE(finished.wait(20000));
    runner.Start({false, false, {TDVASearchData{}}});
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(engine->GetResultCount(), 6) << "the next search read the library again";
}
