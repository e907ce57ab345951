#pragma once

// A library folder whose records open with chosen moves and end with chosen
// results, and the search page over it, offscreen.

#include "LibraryFolderFixture.h"
#include "SearchCorpus.h"

#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/PinyinFirst.h"
#include "catalog/gui/SearchPage.h"

#include "app/InstallCoreServices.h"
#include "presentation/TestApplication.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace dv::test {

inline constexpr TMove CannonCentre{7, 7, 4, 7}; // 炮二平五
inline constexpr TMove KnightUp{7, 9, 6, 7};     // 马二进三

struct TOpening {
    TMove move;
    int result; // 1 red win, 2 black win, 3 draw
};

// Records that open with the move, titled "Game i", at a library path.
inline QStringList MakeOpeningLibrary(const QString& path, const std::vector<TOpening>& games)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TDVL library;
    library.FileName = path;
    EXPECT_EQ(library.Open(true), lsOK);
    QStringList guids;
    for (std::size_t i = 0; i < games.size(); ++i) {
        TXQDataHeader header;
        NewRecordHeader(header, lgSimplified);
        header.name = QStringLiteral("Game %1").arg(i);
        header.red = QStringLiteral("Red %1").arg(i);
        header.recordresult = games[i].result;
        newguid(header);
        auto root = NewRootNode();
        addMove(*root, games[i].move);
        EXPECT_TRUE(library.AddRecord(header, *root));
        guids << header.guid;
    }
    return guids;
}

class SearchPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        installCoreServices();
        // Three red wins, a black win and two draws after 炮二平五; one red
        // win after 马二进三, in a library of a subfolder.
        mainGuids = MakeOpeningLibrary(folder.Path(QStringLiteral("a.dvl")),
                                       {{CannonCentre, 1}, {CannonCentre, 1}, {CannonCentre, 1},
                                        {CannonCentre, 2}, {CannonCentre, 3}, {CannonCentre, 3}});
        otherGuids = MakeOpeningLibrary(folder.Path(QStringLiteral("sub/b.dvl")), {{KnightUp, 1}});
    }

    void TearDown() override
    {
        page.reset();
        if (engine)
            engine->Finalize();
    }

    // The page over the folder, with an engine of `threads` workers.
    TSearchPage& MakePage(int threads = 2, std::shared_ptr<TSearchLibraryAccess> access = {})
    {
        if (!access)
            access = std::make_shared<TDVLSearchAccess>();
        engine = std::make_unique<TDVASearchImpl>(access, [](const QString& s) { return s; }, false, threads);
        engine->Initialize(folder.Root());
        page = std::make_unique<TSearchPage>(*engine, pinyin, lgSimplified, [](const QString& s) { return s; });
        TSearchPage::THandlers h;
        h.cumulative = [this] { return cumulative; };
        h.setCumulative = [this](bool on) { cumulative = on; };
        h.confirm = [this](const QString&, const QString&) { return confirmAnswer; };
        h.libraryChanged = [this](const QString& library) { announced << library; };
        h.sound = [this](bool ok) { sounds << ok; };
        h.clipboardText = [this] { return clipboard; };
        h.openResult = [this](int row, const TDVASearchResult& r, const QString& fen) {
            opened << QStringLiteral("%1 %2 %3").arg(row).arg(r.guid, fen);
            return true;
        };
        page->SetHandlers(h);
        page->SetRootFolder(folder.Root());
        page->SetSkins(SkinDir(QStringLiteral("DefaultProperty")), SkinDir(QStringLiteral("DefaultPreview")));
        page->resize(1200, 800);
        page->show();
        return *page;
    }

    // Presses a button and waits for the search to finish.
    bool Finish(const std::function<void()>& start)
    {
        QSignalSpy spy(page.get(), &TSearchPage::searchFinished);
        start();
        return spy.count() > 0 || spy.wait(20000);
    }

    LibraryFolder folder;
    TPinyinFirst pinyin;
    std::unique_ptr<TDVASearchImpl> engine;
    std::unique_ptr<TSearchPage> page;
    QStringList mainGuids, otherGuids;
    bool cumulative = false;
    bool confirmAnswer = true;
    QStringList announced, opened;
    QList<bool> sounds;
    QString clipboard;
};

} // namespace dv::test
