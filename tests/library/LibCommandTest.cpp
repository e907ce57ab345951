// dvtool lib as a user runs it: records of other programs into a library,
// out again in any writable format, resources, deletion, compaction, checks.

#include "LibraryTestSupport.h"

#include "core/PgnMoveText.h"
#include "tools/DvtoolRun.h"

#include "formats/XQDVFFile.h"
#include "library/DVLReaders.h"

#include <cstdio>

using namespace dv;
using namespace dvtest;

namespace {

class LibCommandTest : public LibraryFixture {
protected:
    // A library with the three records of other programs in it.
    void SetUp() override
    {
        // Adds two XQF records and one GBK-encoded PGN into the library at path(). Every test of
        // this fixture starts from these three records, in this order.
        const DvtoolRun added = runDvtool({QStringLiteral("lib"), QStringLiteral("add"), path(),
                                           dataFile("030-huang-vs-feng.xqf"), dataFile("game_varations.xqf"),
                                           dataFile("xqbase-gbk-2.pgn")});
        ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
        // The summary gives the added, replaced and failed counts, then the total number of
        // records.
        EXPECT_TRUE(added.out.contains(QStringLiteral("3 added, 0 replaced, 0 failed; 3 records")))
            << added.out.toStdString();
        EXPECT_FALSE(added.err.contains(u'\r')); // no progress line outside a terminal
    }

    QStringList listed()
    {
        // listed returns one line per record from "lib list", with empty lines dropped.
        const DvtoolRun r = runDvtool({QStringLiteral("lib"), QStringLiteral("list"), path()});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(LibCommandTest, AddedRecordsAreListedAndExportedAsStored)
{
    const QStringList rows = listed();
    ASSERT_EQ(rows.size(), 3);
    TDVL library;
    library.FileName = path();
    library.ReadOnly = true;
    ASSERT_EQ(library.Open(false), lsOK);
    for (int i = 0; i < 3; ++i) {
        TXQDataHeader header;
        ASSERT_TRUE(library.ReadRecordHeader(i, header));
        // Each row has five tab-separated columns: index, GUID, title, "red - black" and stored
        // size. Each must match what TDVL reads for the same index.
        const QStringList columns = rows[i].split(u'\t');
        ASSERT_EQ(columns.size(), 5) << rows[i].toStdString();
        EXPECT_EQ(columns[0], QString::number(i));
        EXPECT_EQ(columns[1], header.guid);
        EXPECT_EQ(columns[2], header.name);
        EXPECT_EQ(columns[3], header.red + QStringLiteral(" - ") + header.black);
        EXPECT_EQ(columns[4], QString::number(library.RecordSize(i)));
    }
    // The third record, from the GBK PGN, must show its Chinese player names decoded.
    EXPECT_EQ(rows[2].split(u'\t')[3], QStringLiteral("永远在路上(北斗) - 奕天下棋手(北斗)"));

    // Exported by index and by GUID, the record is the stored one.
    TXQDataHeader stored;
    auto storedRoot = NewRootNode();
    // The stored record is read before closing, so both exports can be compared with it.
    ASSERT_TRUE(library.ReadRecord(2, stored, *storedRoot));
    library.Close();
    struct Export {
        QString which, file;
    } exports[] = {{QStringLiteral("2"), path(QStringLiteral("out.dvf"))}, {stored.guid, path(QStringLiteral("out.dvr"))}};
    for (const Export& e : exports) {
        const DvtoolRun r = runDvtool({QStringLiteral("lib"), QStringLiteral("get"), path(), e.which, e.file});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        TXQDataHeader exported;
        auto root = NewRootNode();
        const bool dvr = e.file.endsWith(QLatin1String(".dvr"));
        // Each exported file is read back with the reader that matches its extension.
        ASSERT_EQ(dvr ? TXQDVRFile().LoadFromFile(e.file, exported, *root)
                      : TXQDVFFile().LoadFromFile(e.file, exported, *root),
                  xrOK);
        if (dvr) { // DVF does not carry the GUID
            EXPECT_EQ(exported.guid, stored.guid);
        }
        EXPECT_EQ(exported.red, stored.red);
        // Counting every node of both trees checks that the variations were written as well as the
        // main line. The lower bound of 100 keeps a near-empty tree from passing.
        int storedNodes = 0, exportedNodes = 0;
        ForEachNode(*storedRoot, [&](const TMoveNode&) { ++storedNodes; });
        ForEachNode(*root, [&](const TMoveNode&) { ++exportedNodes; });
        EXPECT_EQ(exportedNodes, storedNodes);
        EXPECT_GT(storedNodes, 100);
    }
    // A PGN export of record 0 must carry the Game tag.
    const DvtoolRun pgn = runDvtool({QStringLiteral("lib"), QStringLiteral("get"), path(), QStringLiteral("0"),
                                     path(QStringLiteral("out.pgn"))});
    EXPECT_EQ(pgn.exitCode, 0) << pgn.err.toStdString();
    EXPECT_TRUE(readFile(path(QStringLiteral("out.pgn"))).contains("[Game \"Chinese Chess\"]"));
}

TEST_F(LibCommandTest, RefusesWhatItCannotDo)
{
    // A text file with a .dvl name, for the check case.
    writeFile(path(QStringLiteral("text.dvl")), "not a library");
    const QString lib = QStringLiteral("lib");
    // Each case gives arguments, exit code, text expected on standard output and text expected on
    // standard error. In these cases 2 goes with refused arguments and 1 with a file that cannot
    // be used. Indexes count from 0, so record 3 is past the three stored. One missing input
    // beside a good one still adds the good one, giving 4 records, but exits 1.
    const DvtoolCase cases[] = {
        {{lib}, 2, {}, QStringLiteral("usage: dvtool lib")},
        {{lib, QStringLiteral("frobnicate"), path()}, 2, {}, QStringLiteral("usage: dvtool lib")},
        {{lib, QStringLiteral("create"), path()}, 1, {}, QStringLiteral("already exists")},
        {{lib, QStringLiteral("get"), path(), QStringLiteral("3"), path(QStringLiteral("x.dvr"))}, 2, {},
         QStringLiteral("no record 3 (the library holds 3)")},
        {{lib, QStringLiteral("get"), path(), QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
          path(QStringLiteral("x.dvr"))},
         2, {}, QStringLiteral("no record with GUID")},
        {{lib, QStringLiteral("get"), path(), QStringLiteral("0"), path(QStringLiteral("x.che"))}, 2, {},
         QStringLiteral("no record format writes")},
        {{lib, QStringLiteral("rm"), path(), QStringLiteral("-1")}, 2, {}, QStringLiteral("no record -1")},
        {{lib, QStringLiteral("list"), path(QStringLiteral("missing.dvl"))}, 1, {}, QStringLiteral("does not exist")},
        {{lib, QStringLiteral("check"), path(QStringLiteral("text.dvl"))}, 1,
         path(QStringLiteral("text.dvl")) + QStringLiteral(": not a library file, or cut short"), {}},
        {{lib, QStringLiteral("add"), path(), path(QStringLiteral("missing.xqf")), dataFile("game_varations.xqf")}, 1,
         path() + QStringLiteral(": 1 added, 0 replaced, 1 failed; 4 records"), QStringLiteral("missing.xqf")},
        {{lib, QStringLiteral("res"), QStringLiteral("get"), path(), QStringLiteral("none"), QStringLiteral("-")}, 1,
         {}, QStringLiteral("no resource none")},
    };
    expectDvtoolRuns(cases);
}

TEST_F(LibCommandTest, HeaderTextsAreShownAndSetWithANewGuid)
{
    // before is read in its own block, so the library is closed again before dvtool opens it.
    TXQDataHeader before;
    {
        TDVL library;
        library.FileName = path();
        library.ReadOnly = true;
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.ReadRecordHeader(1, before));
    }
    const QString lib = QStringLiteral("lib"), header = QStringLiteral("header");
    // With an index only, "lib header" prints one "field: value" line per field; the script line
    // appears even when empty.
    const DvtoolRun shown = runDvtool({lib, header, path(), QStringLiteral("1")});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.split(u'\n').contains(QStringLiteral("guid: ") + before.guid)) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.split(u'\n').contains(QStringLiteral("red: ") + before.red));
    EXPECT_TRUE(shown.out.split(u'\n').contains(QStringLiteral("script: ")));

    // Fields are set through the record's GUID. The blanks around the script name are trimmed
    // before it is stored.
    const DvtoolRun set = runDvtool({lib, header, path(), before.guid, QStringLiteral("--script"),
                                     QStringLiteral(" 讲解.dvs "), QStringLiteral("--name"), QStringLiteral("讲解局")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_TRUE(set.out.split(u'\n').contains(QStringLiteral("script: 讲解.dvs"))) << set.out.toStdString();
    TDVL library;
    library.FileName = path();
    library.ReadOnly = true;
    ASSERT_EQ(library.Open(false), lsOK);
    ASSERT_EQ(library.RecordCount(), 3);
    TXQDataHeader after;
    auto root = NewRootNode();
    ASSERT_TRUE(library.ReadRecord(1, after, *root));
    EXPECT_EQ(after.script, QStringLiteral("讲解.dvs"));
    EXPECT_EQ(after.name, QStringLiteral("讲解局"));
    EXPECT_EQ(after.red, before.red);
    EXPECT_NE(after.guid, before.guid); // a changed record is told apart from its copies
    // The library's entry for the record must carry the new GUID and the new title too.
    EXPECT_EQ(library.RecordGuid(1), after.guid);
    EXPECT_EQ(library.RecordTitle(1), QStringLiteral("讲解局"));
    library.Close();

    // Refused before anything is written: the record keeps its header.
    const DvtoolCase refused[] = {
        {{lib, header, path(), QStringLiteral("1"), QStringLiteral("--script"), QStringLiteral("../Plugins/x.dvs")}, 2,
         {}, QStringLiteral("--script takes a bare file name")},
        {{lib, header, path(), QStringLiteral("1"), QStringLiteral("--script"), QStringLiteral("/tmp/x.dvs")}, 2, {},
         QStringLiteral("--script takes a bare file name")},
        {{lib, header, path(), QStringLiteral("1"), QStringLiteral("--script"), QStringLiteral("res\\x.dvs")}, 2, {},
         QStringLiteral("--script takes a bare file name")},
        {{lib, header, path(), QStringLiteral("1"), QStringLiteral("--script"), QString(64, u'a')}, 2, {},
         QStringLiteral("--script holds at most 63 characters")},
        {{lib, header, path(), QStringLiteral("1"), QStringLiteral("--guid"), QStringLiteral("x")}, 2, {},
         QStringLiteral("no header field --guid")},
        {{lib, header, path(), QStringLiteral("1"), QStringLiteral("--red")}, 2, {}, QStringLiteral("usage: dvtool lib")},
        {{lib, header, path(), QStringLiteral("7")}, 2, {}, QStringLiteral("no record 7")},
    };
    // The script must be a bare name. A relative path, an absolute path or a backslash is refused,
    // as is a 64-character name. The GUID cannot be set, a flag without a value is a usage error,
    // and index 7 does not exist.
    expectDvtoolRuns(refused);
    // Reopened after the refused runs, the header must be as the successful run left it.
    ASSERT_EQ(library.Open(false), lsOK);
    TXQDataHeader kept;
    ASSERT_TRUE(library.ReadRecordHeader(1, kept));
    EXPECT_EQ(kept.script, QStringLiteral("讲解.dvs"));
    EXPECT_EQ(kept.guid, after.guid);
}

TEST_F(LibCommandTest, ResourcesGoInAndOutByTheirNames)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("site/pics")));
    writeFile(path(QStringLiteral("site/index.htm")), "<html>");
    writeFile(path(QStringLiteral("site/pics/board.gif")), "GIF89a");
    // --base strips the site folder, so the names are stored relative to it.
    const DvtoolRun added = runDvtool({QStringLiteral("lib"), QStringLiteral("res"), QStringLiteral("add"), path(),
                                       path(QStringLiteral("site/index.htm")), path(QStringLiteral("site/pics/board.gif")),
                                       QStringLiteral("--base"), path(QStringLiteral("site"))});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    const DvtoolRun list = runDvtool({QStringLiteral("lib"), QStringLiteral("res"), QStringLiteral("list"), path()});
    // Columns are index, stored name and size. The separator is stored as a backslash, and both
    // files hold 6 bytes.
    EXPECT_EQ(list.out.split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("0\tindex.htm\t6"), QStringLiteral("1\tpics\\board.gif\t6")}));
    // The name is matched regardless of letter case and slash direction.
    const DvtoolRun got = runDvtool({QStringLiteral("lib"), QStringLiteral("res"), QStringLiteral("get"), path(),
                                     QStringLiteral("PICS/Board.GIF"), path(QStringLiteral("got.gif"))});
    ASSERT_EQ(got.exitCode, 0) << got.err.toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("got.gif"))), "GIF89a");
    const DvtoolRun removed = runDvtool({QStringLiteral("lib"), QStringLiteral("res"), QStringLiteral("rm"), path(),
                                         QStringLiteral("pics/board.gif")});
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    // After rm only index.htm still reads; the removed name gives an empty text.
    EXPECT_EQ(ReadResourceText(path(), QStringLiteral("index.htm")), QStringLiteral("<html>"));
    EXPECT_EQ(ReadResourceText(path(), QStringLiteral("pics\\board.gif")), QString());
}

// Records and resources taken out over files that exist: a write that fails
// part-way (disk full, file-size limit) is reported and the file stays.
TEST_F(LibCommandTest, ExportsThatCannotBeWrittenKeepTheOldFile)
{
    const QString lib = QStringLiteral("lib");
    // A 2006-byte picture: six header bytes plus 2000 filler bytes.
    writeFile(path(QStringLiteral("picture.gif")), "GIF89a" + QByteArray(2000, 'p'));
    ASSERT_EQ(runDvtool({lib, QStringLiteral("res"), QStringLiteral("add"), path(), path(QStringLiteral("picture.gif"))})
                  .exitCode,
              0);
    const QString record = path(QStringLiteral("old.dvr"));
    const QString resource = path(QStringLiteral("old.gif"));
    // old.dvr is written from record 0 first, so the later exports of record 2 have an existing
    // file to replace.
    ASSERT_EQ(runDvtool({lib, QStringLiteral("get"), path(), QStringLiteral("0"), record}).exitCode, 0);
    writeFile(resource, "an older picture");
    const QByteArray recordBefore = readFile(record);
    const QByteArray resourceBefore = readFile(resource);
    // Each limit in FileSizeLimits caps the size of files the dvtool run may write. The export of
    // record 2 and of the picture must each exit 1 and leave the earlier bytes untouched.
    for (const rlim_t limit : dv::test::FileSizeLimits) {
        SCOPED_TRACE(limit);
        const DvtoolRun got =
            runDvtoolWithFileSizeLimit({lib, QStringLiteral("get"), path(), QStringLiteral("2"), record}, limit);
        EXPECT_EQ(got.exitCode, 1) << got.out.toStdString();
        EXPECT_EQ(readFile(record), recordBefore);
        const DvtoolRun res = runDvtoolWithFileSizeLimit(
            {lib, QStringLiteral("res"), QStringLiteral("get"), path(), QStringLiteral("picture.gif"), resource}, limit);
        EXPECT_EQ(res.exitCode, 1) << res.out.toStdString();
        // For a resource the message must say that the file cannot be written.
        EXPECT_TRUE(res.err.contains(QStringLiteral("cannot be written"))) << res.err.toStdString();
        EXPECT_EQ(readFile(resource), resourceBefore);
    }
}

TEST_F(LibCommandTest, DeletingMarksTheLibraryAndCompactingShrinksIt)
{
    // full is the file size with all three records stored.
    const qint64 full = readFile(path()).size();
    // Before any deletion, compact has nothing to do.
    const DvtoolRun unmarked = runDvtool({QStringLiteral("lib"), QStringLiteral("compact"), path()});
    EXPECT_TRUE(unmarked.out.contains(QStringLiteral("nothing to compact"))) << unmarked.out.toStdString();
    // The first record is removed through its GUID, the second column of the listing.
    const QString first = listed()[0].split(u'\t')[1];
    const DvtoolRun removed = runDvtool({QStringLiteral("lib"), QStringLiteral("rm"), path(), first});
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_EQ(listed().size(), 2);
    const DvtoolRun check = runDvtool({QStringLiteral("lib"), QStringLiteral("check"), path()});
    EXPECT_EQ(check.exitCode, 0);
    // Deleting leaves the space in the file. check still passes but says the library wants
    // compacting.
    EXPECT_TRUE(check.out.contains(QStringLiteral("wants compacting"))) << check.out.toStdString();
    const DvtoolRun compacted = runDvtool({QStringLiteral("lib"), QStringLiteral("compact"), path()});
    ASSERT_EQ(compacted.exitCode, 0) << compacted.err.toStdString();
    // Only after compacting is the file smaller than it was with all three records.
    EXPECT_LT(readFile(path()).size(), full);
    EXPECT_EQ(runDvtool({QStringLiteral("lib"), QStringLiteral("check"), path()}).exitCode, 0);
}

TEST_F(LibCommandTest, CheckFindsRecordsThatNoLongerRead)
{
    // The last record's blocks are cut off.
    const QByteArray bytes = readFile(path());
    // Dropping the last 4096 bytes leaves record 2 unreadable while records 0 and 1 still read.
    writeFile(path(), bytes.left(bytes.size() - 4096));
    const DvtoolRun r = runDvtool({QStringLiteral("lib"), QStringLiteral("check"), path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("record 2 ("))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("1 records and 0 resources cannot be read"))) << r.out.toStdString();
}

// A library another program holds is waited for a few seconds, then
// refused with a message that says so; a damaged one is refused at once as
// damaged.
TEST_F(LibCommandTest, BusyAndDamagedLibrariesAreToldApart)
{
    {
        // writer keeps the library open for the whole block. The add must give up with the busy
        // message and exit 1, not report damage.
        TDVL writer;
        writer.FileName = path();
        ASSERT_EQ(writer.Open(false), lsOK);
        const DvtoolRun r =
            runDvtool({QStringLiteral("lib"), QStringLiteral("add"), path(), dataFile("game_varations.xqf")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("another program is writing or reading this library; try again")))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("damaged"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(u'\r')); // no progress line outside a terminal
        // writer still counts three records, so nothing was added while it held the library.
        EXPECT_EQ(writer.RecordCount(), 3);
    }
    // The last record's blocks are cut off: the entry table claims more than
    // the file holds.
    const QByteArray bytes = readFile(path());
    // The same truncation as in the check test. add must now report the damaged entry table and
    // not the busy message.
    writeFile(path(), bytes.left(bytes.size() - 4096));
    const DvtoolRun r = runDvtool({QStringLiteral("lib"), QStringLiteral("add"), path(), dataFile("game_varations.xqf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("its entry table is damaged"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("another program"))) << r.err.toStdString();
}

// A record whose GUID is stored already takes the stored one's place; it is
// counted as replaced, not added.
TEST_F(LibCommandTest, RecordsAddedAgainAreCountedAsReplaced)
{
    // Record 1 is exported to DVR and added back. The export carries the record's GUID, so the
    // match makes it a replacement and the count stays at three.
    const QString dvr = path(QStringLiteral("again.dvr"));
    const DvtoolRun got = runDvtool({QStringLiteral("lib"), QStringLiteral("get"), path(), QStringLiteral("1"), dvr});
    ASSERT_EQ(got.exitCode, 0) << got.err.toStdString();
    const DvtoolRun r = runDvtool({QStringLiteral("lib"), QStringLiteral("add"), path(), dvr});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.split(u'\n').contains(path() + QStringLiteral(": 0 added, 1 replaced, 0 failed; 3 records")))
        << r.out.toStdString();
}

// Whole collections from the web go in game by game: every game a record
// with every move the rules allow, as when each game is read from a file of
// its own.
TEST_F(LibCommandTest, CollectionsAddEveryGame)
{
    // Two PGN collections go into a fresh library: 1406 games give 1406 records, none failed.
    const QString collections = path(QStringLiteral("collections.dvl"));
    const DvtoolRun r = runDvtool({QStringLiteral("lib"), QStringLiteral("add"), collections,
                                   dataFile("hu-ronghua-1391-iccs.pgn"), dataFile("wxf15-chinese.pgn")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(": 1406 added, 0 replaced, 0 failed; 1406 records")))
        << r.out.toStdString();

    // The expected games come from coordinate-notation files: the same file for the first
    // collection, and the ICCS twin of the Chinese-text WXF file for the second, in the order they
    // were added.
    std::vector<dv::test::TPgnGame> games = dv::test::ReadPgnGames(dataFile("hu-ronghua-1391-iccs.pgn"));
    const std::vector<dv::test::TPgnGame> twins = dv::test::ReadPgnGames(dataFile("wxf15-iccs.pgn"));
    games.insert(games.end(), twins.begin(), twins.end());
    ASSERT_EQ(games.size(), 1406u);
    TDVL library;
    library.FileName = collections;
    library.ReadOnly = true;
    ASSERT_EQ(library.Open(false), lsOK);
    ASSERT_EQ(library.RecordCount(), 1406);
    int moves = 0;
    for (int i = 0; i < 1406; ++i) {
        SCOPED_TRACE(i);
        TXQDataHeader header;
        auto root = NewRootNode();
        ASSERT_TRUE(library.ReadRecord(i, header, *root));
        EXPECT_EQ(header.red, games[size_t(i)].tags.value(QStringLiteral("Red")));
        // LegalIccsPrefix gives the expected moves, and the stored main line is compared with
        // them.
        QStringList expected = dv::test::LegalIccsPrefix(games[size_t(i)].moves);
        // Move 36 of the second WXF game: the Chinese text has the rear pawn,
        // the coordinate twin the front one.
        if (i == 1392)
            expected[70] = QStringLiteral("E3-E4");
        QStringList stored;
        // The main line is walked by always taking the first child until a node has none.
        for (const TMoveNode* n = root.get(); !n->child.empty(); n = n->child.front().get())
            stored << GetNodeICCS(*n->child.front());
        ASSERT_EQ(stored, expected);
        moves += int(stored.size());
    }
    // The total number of moves is printed to the test log.
    std::printf("1406 games stored, %d moves\n", moves);
}

} // namespace
