// Record files into a library: every game of a collection, records that
// replace stored ones counted apart from new ones, failures counted and
// reported, progress and cancelling; and opening a library that another
// opener holds for a while.

#include "LibraryTestSupport.h"

#include "formats/FileCtrlManage.h"
#include "formats/XQDVRFile.h"
#include "library/LibraryOpenWait.h"
#include "library/RecordImport.h"

using namespace dv;
using namespace dvtest;

namespace {

class RecordImportTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        // A record with a GUID, a PGN file of three games (the second marked
        // as another game) and a PGN file without a title.
        TXQDataHeader header;
        InitHeader(header);
        header.guid = QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}");
        header.name = QStringLiteral("有标题");
        header.board = InitialBoard;
        auto root = NewRootNode();
        ASSERT_EQ(TXQDVRFile().SaveToFile(path(QStringLiteral("one.dvr")), header, *root), xrOK);
        writeFile(path(QStringLiteral("three.pgn")), "[Event \"A\"]\n1. h2e2 h9g7\n"
                                                     "[Event \"B\"]\n[Game \"Chess\"]\n1. e4 e5\n"
                                                     "[Event \"C\"]\n1. c3c4\n");
        writeFile(path(QStringLiteral("untitled.PGN")), "1. h2e2\n");
    }

    struct Imported {
        TRecordImportCounts counts;
        std::vector<TRecordImportProblem> problems;
        std::vector<std::pair<int, int>> progress;
    };

    Imported import(const QStringList& files, TRecordImportOptions options = {}, int cancelAfter = -1)
    {
        Imported result;
        options.report = [&](const TRecordImportProblem& p) { result.problems.push_back(p); };
        options.progress = [&](int done, int total) { result.progress.emplace_back(done, total); };
        if (cancelAfter >= 0)
            options.cancelled = [&] { return int(result.progress.size()) >= cancelAfter; };
        TDVL library;
        library.FileName = path();
        EXPECT_EQ(library.Open(true), lsOK);
        TFileCtrlManage registry;
        result.counts = ImportRecordFiles(library, registry, files, options);
        return result;
    }

    std::vector<TXQDataHeader> storedHeaders()
    {
        TDVL library;
        library.FileName = path();
        library.ReadOnly = true;
        EXPECT_EQ(library.Open(false), lsOK);
        std::vector<TXQDataHeader> headers(size_t(library.RecordCount()));
        for (int i = 0; i < library.RecordCount(); ++i)
            EXPECT_TRUE(library.ReadRecordHeader(i, headers[size_t(i)]));
        return headers;
    }
};

TEST_F(RecordImportTest, CountsAddedReplacedAndFailedGames)
{
    const QString dvr = path(QStringLiteral("one.dvr"));
    const QString three = path(QStringLiteral("three.pgn"));
    const QString missing = path(QStringLiteral("missing.xqf"));
    const QString text = path(QStringLiteral("notes.txt")); // a format we write but cannot read
    const Imported r = import({dvr, three, missing, text, path(QStringLiteral("untitled.PGN")), dvr});

    EXPECT_EQ(r.counts.added, 4);    // one.dvr, games A and C, untitled
    EXPECT_EQ(r.counts.replaced, 1); // one.dvr again
    EXPECT_EQ(r.counts.failed, 3);   // game B, the missing file, the text file
    EXPECT_FALSE(r.counts.cancelled);

    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0].kind, TRecordImportProblem::NotRead);
    EXPECT_EQ(r.problems[0].file, three);
    EXPECT_EQ(r.problems[0].game, 1);
    EXPECT_EQ(r.problems[0].games, 3);
    EXPECT_EQ(r.problems[0].result, xrFormatError);
    EXPECT_TRUE(r.problems[0].detail.contains(QStringLiteral("Chess"))) << r.problems[0].detail.toStdString();
    EXPECT_EQ(r.problems[1].kind, TRecordImportProblem::NotRead);
    EXPECT_EQ(r.problems[1].result, xrFileReadError);
    EXPECT_EQ(r.problems[2].kind, TRecordImportProblem::NoFormat);
    EXPECT_EQ(r.problems[2].file, text);

    const std::vector<std::pair<int, int>> progress = {{1, 8}, {2, 8}, {3, 8}, {4, 8},
                                                       {5, 8}, {6, 8}, {7, 8}, {8, 8}};
    EXPECT_EQ(r.progress, progress);

    // Stored in order, the replaced record at the end; titles and sources
    // from the file where it gives none; no navigation state.
    const std::vector<TXQDataHeader> stored = storedHeaders();
    ASSERT_EQ(stored.size(), 4u);
    const QStringList names = {stored[0].name, stored[1].name, stored[2].name, stored[3].name};
    EXPECT_EQ(names, QStringList({"A", "C", "untitled", "有标题"}));
    EXPECT_EQ(stored[1].from, QStringLiteral("three.pgn"));
    EXPECT_EQ(stored[2].from, QStringLiteral("untitled.PGN"));
    for (const TXQDataHeader& h : stored)
        EXPECT_EQ(h.lastpos, -1);
}

TEST_F(RecordImportTest, CancellingStopsAfterTheGameInHand)
{
    const Imported r = import({path(QStringLiteral("three.pgn")), path(QStringLiteral("one.dvr"))}, {}, 1);
    EXPECT_TRUE(r.counts.cancelled);
    EXPECT_EQ(r.counts.added, 1);
    EXPECT_EQ(r.progress.size(), 1u);
    EXPECT_EQ(storedHeaders().size(), 1u);
}

// A record the rules partly refuse is left out, or kept with the moves they
// allow when asked; either way it is reported.
TEST_F(RecordImportTest, RecordsWithRefusedMoves)
{
    const QString bad = dataFile("BadMoveTest3.xqf");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        QFile::remove(path());
        TRecordImportOptions options;
        options.keepCutRecords = keep;
        const Imported r = import({bad}, options);
        EXPECT_EQ(r.counts.added, keep ? 1 : 0);
        EXPECT_EQ(r.counts.failed, keep ? 0 : 1);
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].kind, TRecordImportProblem::MovesDropped);
        EXPECT_EQ(r.problems[0].droppedMoves, 1);
        EXPECT_EQ(r.problems[0].stored, keep);
        EXPECT_EQ(storedHeaders().size(), keep ? 1u : 0u);
    }
}

class LibraryOpenWaitTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        TDVL library;
        openNew(library);
        ASSERT_TRUE(library.AddRecordBytes(smallRecord()));
    }
};

TEST_F(LibraryOpenWaitTest, WaitsWhileAnotherOpenerHoldsTheLibrary)
{
    TDVL holder;
    holder.FileName = path();
    ASSERT_EQ(holder.Open(false), lsOK);

    // The holder finishes while the second opener waits.
    TDVL second;
    second.FileName = path();
    int calls = 0;
    EXPECT_EQ(OpenLibraryWaiting(second, false, 60000, [&](int waited) {
                  EXPECT_GE(waited, 0);
                  ++calls;
                  holder.Close();
                  return true;
              }),
              lsOK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second.RecordCount(), 1);

    // Still held when the waiting ends: the failure says so.
    TDVL third;
    third.FileName = path();
    third.ReadOnly = true;
    EXPECT_EQ(OpenLibraryWaiting(third, false, 60000, [](int) { return false; }), lsOpenFailed);
    EXPECT_TRUE(third.HeldByAnother());
    EXPECT_EQ(OpenLibraryWaiting(third, false, 0), lsOpenFailed);
    EXPECT_TRUE(third.HeldByAnother());
}

// Damaged or missing files fail at once and are not taken for busy ones.
TEST_F(LibraryOpenWaitTest, OtherFailuresAreNotWaitedFor)
{
    const QByteArray bytes = readFile(path());
    writeFile(path(QStringLiteral("cut.dvl")), bytes.left(bytes.size() - 4096)); // the record's blocks are gone
    writeFile(path(QStringLiteral("text.dvl")), "not a library");
    struct TCase {
        const char* name;
        TDVLStatus status;
    };
    const TCase cases[] = {
        {"cut.dvl", lsOpenFailed},
        {"text.dvl", lsNotLibrary},
        {"missing.dvl", lsNotFound},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDVL library;
        library.FileName = path(QString::fromLatin1(c.name));
        bool waited = false;
        EXPECT_EQ(OpenLibraryWaiting(library, false, 60000, [&](int) { return waited = true; }), c.status);
        EXPECT_FALSE(waited);
        EXPECT_FALSE(library.HeldByAnother());
    }
}

} // namespace
