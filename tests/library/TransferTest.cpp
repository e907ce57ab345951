// Records between libraries, folders and files: copy and move, the merge
// copy, the copy without duplicates and its report, folder import into
// mirrored libraries, library file import, and export of records as files
// whose names come from untrusted titles.

#include "LibraryTestSupport.h"
#include "support/QStringPrinter.h"

#include "library/CommentText.h"
#include "library/CopyWithoutDuplicates.h"
#include "library/DVALibV2.h"
#include "library/LegacyRecord.h"
#include "library/DVLRecordStore.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryFileImport.h"
#include "library/LibraryPaths.h"
#include "library/LibraryRecordImport.h"
#include "library/MergeCopy.h"
#include "library/RecordExport.h"
#include "library/RecordFolderImport.h"
#include "library/RecordHeaderEdit.h"
#include "library/ResourceTransfer.h"
#include "library/RecordTransfer.h"
#include "library/TransferProgress.h"

#include "core/HeaderMacros.h"
#include "formats/FileCtrlManage.h"
#include "formats/XQDVRFile.h"
#include "record/MoveManage.h"

#include <QDirIterator>

using namespace dv;
using namespace dvtest;

namespace {

// One move given as source column and row, then destination column and row, in the order that
// TMoveManage::move takes them.
struct Move {
    int fx, fy, tx, ty;
};
// 炮二平五 马８进７ 马二进三 车９平８
const std::vector<Move> Opening{{7, 7, 4, 7}, {7, 0, 6, 2}, {7, 9, 6, 7}, {8, 0, 7, 0}};
// Its first move differs from Opening's, so a record built from it never duplicates one built from
// Opening.
const std::vector<Move> OtherOpening{{1, 7, 4, 7}, {1, 0, 2, 2}};

// A header with its own copy of the move tree. makeRecord fills both, and makeLibrary hands them
// to AddRecord.
struct Recorded {
    TXQDataHeader header;
    std::shared_ptr<TMoveNode> root; // shared, so that a record can sit in several lists
};

// A checked record with the moves; `comment` on the last one; a variation
// at the first move when asked.
Recorded makeRecord(const QString& title, const std::vector<Move>& moves, const QString& comment = {},
                    bool variation = false)
{
    // Each move goes through TMoveManage::move, which checks it, so a move the rules refuse fails
    // the test here rather than producing a record. With no moves, the comment lands on the root.
    TMoveManage record;
    record.KeepsUndo = false;
    record.NewRecord();
    // Each call gets a fresh guid, so two makeRecord results are different records even with equal
    // moves. Tests that need one record in two libraries reuse the same Recorded, as with shared
    // and again.
    newguid(record.header);
    record.header.name = title;
    for (const Move& m : moves)
        EXPECT_TRUE(record.move(m.fx, m.fy, m.tx, m.ty));
    record.currmovenode().comment = comment;
    if (variation) {
        record.First();
        // First() goes back to the start, so this second first move becomes a sibling of the
        // line's first move rather than a continuation.
        EXPECT_TRUE(record.move(1, 7, 4, 7));
    }
    // The tree is copied out of the local TMoveManage, so the Recorded stays valid after record
    // goes out of scope.
    Recorded r{record.header, NewRootNode()};
    CopyTree(*r.root, record.rootmovenode());
    return r;
}

// Opens read-only and returns an empty string when the library fails to open or holds no records.
// The move test uses it to delete the target's first record by guid.
QString firstGuid(const QString& file)
{
    TDVL library;
    library.FileName = file;
    library.ReadOnly = true;
    return library.Open(false) == lsOK && library.RecordCount() > 0 ? library.RecordGuid(0) : QString();
}

// Helpers that build and read libraries as files under the fixture's folder; path() places a name
// there.
class TransferTest : public LibraryFixture {
protected:
    // Open(true) creates the file, and each AddRecord must succeed. The name is returned so tests
    // can reopen the library after this TDVL is gone.
    QString makeLibrary(const QString& name, const std::vector<Recorded>& records)
    {
        TDVL library;
        library.FileName = path(name);
        EXPECT_EQ(library.Open(true), lsOK);
        for (const Recorded& r : records)
            EXPECT_TRUE(library.AddRecord(r.header, *r.root));
        return library.FileName;
    }

    // A library that fails to open yields an empty list, so a target that was never created
    // compares as having no records.
    static QStringList titles(const QString& file)
    {
        TDVL library;
        library.FileName = file;
        library.ReadOnly = true;
        QStringList names;
        if (library.Open(false) == lsOK)
            for (int i = 0; i < library.RecordCount(); ++i)
                names << library.RecordTitle(i);
        return names;
    }

    // Hidden and System files are included so that leftovers and broken links, such as the
    // dangling _.pgn in the export test, show up. The relative paths are sorted so comparisons do
    // not depend on iteration order.
    QStringList filesBelow(const QString& folder) const
    {
        QStringList files;
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
             it.hasNext();)
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }
};

// --- copy without duplicates --------------------------------------------------

TEST_F(TransferTest, CopyWithoutDuplicatesKeepsTheRichestOfEachGroupAndReportsTheRest)
{
    // A record whose stored tree is damaged reads its header only; one with
    // a move the rules refuse does not check out.
    const Recorded damaged = makeRecord(QStringLiteral("damaged"), Opening);
    // The raw stored form of a sound record. It is added with AddRecordBytes and damaged further
    // down by shortening its entry.
    const QByteArray damagedBytes = TXQDVRFile().SaveToBytes(damaged.header, *damaged.root);
    // An empty checked record with one node appended by hand from (0,0) to (5,5), bypassing move's
    // checks.
    Recorded illegal = makeRecord(QStringLiteral("illegal"), {});
    auto bad = NewMoveNode();
    bad->from = {0, 0};
    bad->to = {5, 5};
    AppendChild(*illegal.root, std::move(bad));

    // Created empty, then reopened for writing and filled in order plain, branched, damaged,
    // illegal, other. The report numbers these 1 to 5.
    const QString a = makeLibrary(QStringLiteral("a.dvl"), {});
    {
        TDVL lib;
        lib.FileName = a;
        ASSERT_EQ(lib.Open(false), lsOK);
        const Recorded plain = makeRecord(QStringLiteral("plain"), Opening);
        const Recorded branched = makeRecord(QStringLiteral("branched"), Opening, {}, true);
        const Recorded other = makeRecord(QStringLiteral("other"), OtherOpening);
        ASSERT_TRUE(lib.AddRecord(plain.header, *plain.root));
        ASSERT_TRUE(lib.AddRecord(branched.header, *branched.root));
        ASSERT_TRUE(lib.AddRecordBytes(damagedBytes));
        ASSERT_TRUE(lib.AddRecord(illegal.header, *illegal.root));
        ASSERT_TRUE(lib.AddRecord(other.header, *other.root));
    }
    // The entry of the third record (slot 2) says its data ends inside the tree.
    QByteArray file = readFile(a);
    // This confirms that slot 2's entry size equals the bytes stored. The next line overwrites the
    // 64-bit value 12 bytes into that entry with a size 30 bytes short.
    ASSERT_EQ(storedEntry(file, 2).size, damagedBytes.size());
    PutI64(file.data() + DVLEntryOffset(2) + 12, damagedBytes.size() - 30);
    writeFile(a, file);
    // Same moves as plain, plus a comment. Of the two duplicates, this is the one copied.
    const QString b = makeLibrary(QStringLiteral("b.dvl"), {makeRecord(QStringLiteral("commented"), Opening,
                                                                       QStringLiteral("十个字的一条注释。"))});
    // The target is also listed among the sources; it contributes nothing to itself.
    const QString target = path(QStringLiteral("t.dvl"));
    const TCopyWithoutDuplicatesResult result = CopyWithoutDuplicates({a, b, target}, target);
    ASSERT_TRUE(result.targetOpened);
    // Plain is dropped as a duplicate of commented. Branched, damaged and illegal are removed
    // before duplicates are compared.
    EXPECT_EQ(titles(target), (QStringList{QStringLiteral("commented"), QStringLiteral("other")}));
    EXPECT_EQ(result.copied, 2);
    // Only one is counted: plain, the dropped duplicate. The three records removed in preselection
    // are listed in the report but not counted here.
    EXPECT_EQ(result.rejected, 1);
    // Report lines end in CRLF. Each entry reads title[file:1-based number], with the reason in
    // parentheses. The damaged record appears under a fixed title rather than its own, and in each
    // duplicate group the copied record is marked.
    const QString crlf = QStringLiteral("\r\n");
    const QString expected =
        QStringLiteral("复制完成.") + crlf + crlf + crlf
        + QStringLiteral("下列棋谱在预选阶段被剔除, 方括号内为棋谱文件名和棋谱序号, 圆括号内为剔除原因:") + crlf + crlf
        + QStringLiteral("branched[%1:2] (含有变着)").arg(a) + crlf + QStringLiteral("未知标题[%1:3] (棋谱获取失败)").arg(a)
        + crlf + QStringLiteral("illegal[%1:4] (数据校验失败)").arg(a) + crlf + crlf + crlf + crlf
        + QStringLiteral("下面清单中每一段的棋谱为重复棋谱, 如果没有标记为被复制, 则被剔除.") + crlf + crlf
        + QStringLiteral("plain[%1:1]").arg(a) + crlf + QStringLiteral("commented[%1:1] (被复制)").arg(b) + crlf + crlf;
    EXPECT_EQ(result.report, expected);
}

// Listing one source twice means every record of the second pass duplicates one from the first.
TEST_F(TransferTest, CopyWithoutDuplicatesOfOneSourceTwiceCopiesEachOnce)
{
    const QString a = makeLibrary(QStringLiteral("a.dvl"), {makeRecord(QStringLiteral("x"), Opening),
                                                            makeRecord(QStringLiteral("y"), OtherOpening)});
    const QString target = path(QStringLiteral("t.dvl"));
    const TCopyWithoutDuplicatesResult result = CopyWithoutDuplicates({a, a}, target);
    EXPECT_EQ(titles(target), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // Two, the second sightings of x and y.
    EXPECT_EQ(result.rejected, 2);
    // Within a group, the copied first sighting is listed before the dropped one.
    EXPECT_TRUE(result.report.contains(QStringLiteral("x[%1:1] (被复制)\r\nx[%1:1]\r\n").arg(a)));

    // Records of different openings that end alike after as many moves,
    // with the same last ten moves, are duplicates too.
    std::vector<Move> longLine{{1, 9, 2, 7}, {1, 0, 2, 2}, {2, 7, 1, 9}, {2, 2, 1, 0}};
    // Both lines bring their horses out and back in four moves, ending at the start position. Then
    // 5 × 4 equal moves follow, so each has 24 moves, the same final position and the same last
    // twenty moves. That makes one copy out of two.
    std::vector<Move> longOther{{7, 9, 6, 7}, {7, 0, 6, 2}, {6, 7, 7, 9}, {6, 2, 7, 0}};
    for (int i = 0; i < 5; ++i)
        for (auto* line : {&longLine, &longOther})
            line->insert(line->end(), {{1, 9, 2, 7}, {1, 0, 2, 2}, {2, 7, 1, 9}, {2, 2, 1, 0}});
    const QString c = makeLibrary(QStringLiteral("c.dvl"), {makeRecord(QStringLiteral("l1"), longLine),
                                                            makeRecord(QStringLiteral("l2"), longOther)});
    EXPECT_EQ(CopyWithoutDuplicates({c}, path(QStringLiteral("t2.dvl"))).copied, 1);
}

// holder keeps the target open for writing for the whole test, so neither bulk copy can open it.
TEST_F(TransferTest, BulkCopiesIntoALockedTargetReportFailure)
{
    const QString a = makeLibrary(QStringLiteral("a.dvl"), {makeRecord(QStringLiteral("x"), Opening)});
    const QString target = makeLibrary(QStringLiteral("t.dvl"), {});
    TDVL holder;
    holder.FileName = target;
    ASSERT_EQ(holder.Open(false), lsOK);

    const TCopyWithoutDuplicatesResult dedupe = CopyWithoutDuplicates({a}, target);
    EXPECT_FALSE(dedupe.targetOpened);
    EXPECT_EQ(dedupe.copied, 0);
    // The report lacks the completion line that starts a successful report.
    EXPECT_FALSE(dedupe.report.contains(QStringLiteral("复制完成")));
    const TMergeCopyResult merge = MergeCopy({a}, target);
    EXPECT_FALSE(merge.targetOpened);
    EXPECT_EQ(merge.copied, 0);
    // The open holder still sees no records, so nothing was written past the refusal.
    EXPECT_EQ(holder.RecordCount(), 0);
}

// --- merge copy, copy and move ---------------------------------------------------

struct Cancelling : TTransferProgress {
    // Cancelled returns false for the first `allowed` calls, then true. With Cancelling(1), the
    // first call gives false (1 becomes 0) and the second gives true.
    int allowed;
    QString caption;
    explicit Cancelling(int n) : allowed(n) {}
    void SetCaption(const QString& c) override { caption = c; }
    bool Cancelled() override { return allowed-- <= 0; }
};

TEST_F(TransferTest, MergeCopyTakesEveryRecordAndLeavesTheTargetOut)
{
    // Added to both a and b, so both sources hold one record with one guid.
    const Recorded shared = makeRecord(QStringLiteral("shared"), Opening);
    const QString a = makeLibrary(QStringLiteral("a.dvl"), {shared, makeRecord(QStringLiteral("a2"), Opening)});
    const QString b = makeLibrary(QStringLiteral("b.dvl"), {shared, makeRecord(QStringLiteral("b2"), OtherOpening)});
    const QString target = makeLibrary(QStringLiteral("t.dvl"), {makeRecord(QStringLiteral("t1"), Opening)});
    // The target under an upper-case spelling. Like target itself, it adds nothing: 4 counts a's
    // two records and b's two.
    const QString targetOtherCase = path(QStringLiteral("T.DVL"));
    const TMergeCopyResult result = MergeCopy({a, targetOtherCase, b, target}, target);
    EXPECT_TRUE(result.targetOpened);
    EXPECT_EQ(result.copied, 4);
    // The record both sources hold is there once, where it was last copied.
    EXPECT_EQ(titles(target), (QStringList{QStringLiteral("t1"), QStringLiteral("a2"), QStringLiteral("shared"),
                                           QStringLiteral("b2")}));

    // One poll is allowed, so exactly one record is copied before the stop.
    Cancelling cancel(1);
    const TMergeCopyResult stopped = MergeCopy({a, b}, path(QStringLiteral("c.dvl")), &cancel);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.copied, 1);
    EXPECT_EQ(cancel.caption, QStringLiteral("合并复制棋谱"));
}

TEST_F(TransferTest, MoveKeepsWhatTheTargetDidNotTakeAndRefusesItsOwnSource)
{
    // Present in the source and in the target under the same guid.
    const Recorded again = makeRecord(QStringLiteral("again"), Opening);
    const QString source = makeLibrary(QStringLiteral("s.dvl"), {makeRecord(QStringLiteral("one"), Opening), again,
                                                                 makeRecord(QStringLiteral("three"), OtherOpening)});
    const QString target = makeLibrary(QStringLiteral("t.dvl"), {again});
    // Indices 0 and 1 exist; 7 does not. again is written to the target again and ends up after
    // one.
    const TRecordTransferResult moved = MoveRecords(source, {0, 1, 7}, target);
    EXPECT_TRUE(moved.opened);
    EXPECT_EQ(moved.copied, 2);
    EXPECT_EQ(moved.failed, 1); // index 7 does not exist
    // Only records the target took are deleted from the source, so the failed index removes
    // nothing.
    EXPECT_EQ(moved.deleted, 2);
    EXPECT_EQ(titles(source), QStringList{QStringLiteral("three")});
    EXPECT_EQ(titles(target), (QStringList{QStringLiteral("one"), QStringLiteral("again")}));

    // The source itself, a link to it and an upper-case spelling all name the source. Each is
    // refused with nothing deleted.
    const QString link = path(QStringLiteral("link.dvl"));
    ASSERT_TRUE(QFile::link(source, link));
    for (const QString& same : {source, link, path(QStringLiteral("S.DVL"))}) {
        const TRecordTransferResult refused = MoveRecords(source, {0}, same);
        EXPECT_TRUE(refused.sameLibrary);
        EXPECT_EQ(refused.deleted, 0);
    }
    EXPECT_EQ(titles(source), QStringList{QStringLiteral("three")});

    // Copy, unlike move, leaves the source untouched.
    EXPECT_EQ(CopyRecords(source, {0}, target).copied, 1);
    EXPECT_EQ(titles(source), QStringList{QStringLiteral("three")});
    // The first record of the target is one, so again and the copied three remain.
    EXPECT_EQ(DeleteRecords(target, {firstGuid(target)}), 1);
    EXPECT_EQ(titles(target), (QStringList{QStringLiteral("again"), QStringLiteral("three")}));
}

// --- library file import ----------------------------------------------------------

TEST_F(TransferTest, LibraryFileImportRefusesItsOwnSourceAndReplacesOnlyWithACompleteFile)
{
    const QString source = makeLibrary(QStringLiteral("s.dvl"), {makeRecord(QStringLiteral("x"), Opening),
                                                                 makeRecord(QStringLiteral("y"), Opening)});
    {
        TDVL lib;
        lib.FileName = source;
        ASSERT_EQ(lib.Open(false), lsOK);
        // Deleting x with the flag set leaves a gap in the source; the import below has to copy
        // past it.
        ASSERT_TRUE(lib.DeleteRecord(0, true));
    }
    const QByteArray before = readFile(source);
    const QString link = path(QStringLiteral("link.dvl"));
    ASSERT_TRUE(QFile::link(source, link));
    // Plain path, link and a path with a dot segment all name the source, so each is refused and
    // the file is unchanged.
    for (const QString& same : {source, link, m_dir.path() + QStringLiteral("/./s.dvl")})
        EXPECT_EQ(ImportLibraryFile(source, same), TLibraryImport::SameFile);
    EXPECT_EQ(readFile(source), before);

    QDir(m_dir.path()).mkdir(QStringLiteral("in"));
    const QString target = path(QStringLiteral("in/s.dvl"));
    EXPECT_EQ(ImportLibraryFile(source, target), TLibraryImport::Copied);
    EXPECT_EQ(titles(target), QStringList{QStringLiteral("y")});
    // The imported copy's stored compact flag reads 0, even though the source held a deleted
    // record.
    EXPECT_EQ(storedCompactFlag(readFile(target)), 0);
    EXPECT_EQ(readFile(source), before);

    writeFile(path(QStringLiteral("junk.dvl")), "not a library at all");
    EXPECT_EQ(ImportLibraryFile(path(QStringLiteral("junk.dvl")), target), TLibraryImport::NotALibrary);
    EXPECT_EQ(titles(target), QStringList{QStringLiteral("y")});
    // Begins with text about the format but is not a valid library, padded to 200 bytes. It
    // reports Failed rather than NotALibrary.
    writeFile(path(QStringLiteral("badold.dvl")), QByteArray("Dorvanta but not of version 21").leftJustified(200, ' '));
    EXPECT_EQ(ImportLibraryFile(path(QStringLiteral("badold.dvl")), target), TLibraryImport::Failed);
    EXPECT_EQ(titles(target), QStringList{QStringLiteral("y")});
    // Neither failed import leaves a second file beside the library in "in".
    EXPECT_EQ(QDir(path(QStringLiteral("in"))).entryList(QDir::Files), QStringList{QStringLiteral("s.dvl")});
}

// --- folder import ----------------------------------------------------------------

TEST_F(TransferTest, FolderImportMirrorsTheTreeInLibraries)
{
    QDir root(m_dir.path());
    for (const char* folder : {"games/old/deeper", "games/notes", "games/empty", "out"})
        ASSERT_TRUE(root.mkpath(QLatin1String(folder)));
    // a.pgn holds 15 records; b.xqf and c.PGN, upper-case extension included, hold one each.
    // readme.doc is not a record, Comment.txt carries library info, and loop links back to games.
    ASSERT_TRUE(QFile::copy(dataFile("wxf15-iccs.pgn"), path(QStringLiteral("games/a.pgn"))));
    ASSERT_TRUE(QFile::copy(dataFile("030-huang-vs-feng.xqf"), path(QStringLiteral("games/old/b.xqf"))));
    ASSERT_TRUE(QFile::copy(dataFile("xqbase-gbk-1.pgn"), path(QStringLiteral("games/old/c.PGN"))));
    writeFile(path(QStringLiteral("games/old/readme.doc")), "not a record");
    writeFile(path(QStringLiteral("games/notes/Comment.txt")),
              EncodeCommentFile(QStringLiteral("棋库名称：笔记\r\n创建者　：某人\r\n备注：\r\n说明")));
    ASSERT_TRUE(QFile::link(m_dir.path() + QStringLiteral("/games"), path(QStringLiteral("games/old/loop"))));

    TFileCtrlManage registry;
    // Trailing slash, subfolders on. The result is a library per folder that holds records or a
    // Comment.txt. None is made for games/empty, games/old/deeper or the loop link.
    ASSERT_TRUE(ImportRecordFolder(path(QStringLiteral("games")) + u'/', path(QStringLiteral("out")), true, registry));
    EXPECT_EQ(filesBelow(path(QStringLiteral("out"))),
              (QStringList{QStringLiteral("games.dvl"), QStringLiteral("games/notes.dvl"), QStringLiteral("games/old.dvl")}));
    EXPECT_EQ(titles(path(QStringLiteral("out/games.dvl"))).size(), 15);
    EXPECT_EQ(titles(path(QStringLiteral("out/games/old.dvl"))).size(), 2);
    TDVL notes;
    notes.FileName = path(QStringLiteral("out/games/notes.dvl"));
    ASSERT_EQ(notes.Open(false), lsOK);
    EXPECT_EQ(notes.RecordCount(), 0);
    // Name, creator and memo come from Comment.txt's labelled lines; the memo is the text after
    // the memo label's line.
    TDVLInfo info;
    notes.ReadInfo(info);
    EXPECT_EQ(info.Name, QStringLiteral("笔记"));
    EXPECT_EQ(info.Creator, QStringLiteral("某人"));
    EXPECT_EQ(info.Memo, QStringLiteral("说明"));
    notes.Close();

    TDVL games;
    games.FileName = path(QStringLiteral("out/games.dvl"));
    ASSERT_EQ(games.Open(false), lsOK);
    games.ReadInfo(info);
    EXPECT_EQ(info.Name, QStringLiteral("games"));
    // Renamed, so that the second import below can show it keeps an existing library's info.
    TDVLInfo renamed = info;
    renamed.Name = QStringLiteral("mine");
    ASSERT_TRUE(games.WriteInfo(renamed));
    games.Close();

    // Again, without subfolders: the existing library keeps its name and takes the records again.
    ASSERT_TRUE(ImportRecordFolder(path(QStringLiteral("games")), path(QStringLiteral("out")), false, registry));
    games.Open(false);
    games.ReadInfo(info);
    EXPECT_EQ(info.Name, QStringLiteral("mine"));
    // 30 = a.pgn's 15 records imported twice.
    EXPECT_EQ(games.RecordCount(), 30);

    // An empty source or target folder makes the import fail.
    EXPECT_FALSE(ImportRecordFolder(QString(), path(QStringLiteral("out")), true, registry));
    EXPECT_FALSE(ImportRecordFolder(path(QStringLiteral("games")), QString(), true, registry));
}

// --- export -------------------------------------------------------------------------

TEST_F(TransferTest, ExportWritesEveryFileInsideTheFolderAndNeverOverwritesUnasked)
{
    std::vector<Recorded> records;
    // Three "A"s that clash, titles shaped like relative, absolute and drive paths, a bare "..",
    // and one containing a newline.
    for (const char* title : {"A", "A", "../escape", "/etc/evil", "C:\\win\\evil", "..", "a\nb", "A"})
        records.push_back(makeRecord(QString::fromUtf8(title), Opening));
    const QString library = makeLibrary(QStringLiteral("lib.dvl"), records);
    QDir(m_dir.path()).mkdir(QStringLiteral("out"));
    const QString out = path(QStringLiteral("out"));
    // A link named like a record's file must not be written through.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside.pgn")), out + QStringLiteral("/_.pgn")));

    TFileCtrlManage registry;
    InstallLibraryStore(registry);
    TXQFile* pgn = registry.FormatFor(QStringLiteral("x.pgn"), false);
    ASSERT_TRUE(pgn);
    std::vector<QString> asked;
    std::vector<TOverwriteAnswer> answers;
    // Records each file asked about and answers from `answers` in order; once they run out, it
    // answers Cancel.
    const auto ask = [&](const QString& file) {
        asked.push_back(file);
        const TOverwriteAnswer answer = answers.empty() ? TOverwriteAnswer::Cancel : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return answer;
    };
    const TRecordExportResult result = ExportRecordFiles(library, {0, 1, 2, 3, 4, 5, 6, 7}, out, *pgn, registry, ask);
    ASSERT_TRUE(result.opened);
    // No question on the first export, since every clash here is settled by the "title guid" name.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(result.written.size(), 8);
    const auto guid = [&](int i) { return records[std::size_t(i)].header.guid; };
    // '/', '\\' and ':' become '-', and the newline is dropped: "C:\\win\\evil" gives
    // "C--win-evil". ".." becomes "_". The second and later "A" take "A <guid>".
    QStringList expected{QStringLiteral("A.pgn"), QStringLiteral("A %1.pgn").arg(guid(1)), QStringLiteral("..-escape.pgn"),
                         QStringLiteral("-etc-evil.pgn"), QStringLiteral("C--win-evil.pgn"),
                         QStringLiteral("_ %1.pgn").arg(guid(5)), QStringLiteral("ab.pgn"),
                         QStringLiteral("A %1.pgn").arg(guid(7)), QStringLiteral("_.pgn")};
    expected.sort();
    EXPECT_EQ(filesBelow(out).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("outside.pgn"))));
    // The "../" in a title never leaves out.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("escape.pgn"))));

    // Both names of a record taken: No skips it, Yes replaces the second
    // name's file, Cancel ends the export.
    const QString second = out + QStringLiteral("/A %1.pgn").arg(guid(1));
    writeFile(second, "user's file");
    // Record 1's names are both taken; No skips it and keeps the user's file.
    answers = {TOverwriteAnswer::No};
    TRecordExportResult again = ExportRecordFiles(library, {1}, out, *pgn, registry, ask);
    EXPECT_EQ(again.skipped, 1);
    EXPECT_EQ(readFile(second), QByteArray("user's file"));
    // Record 1 is asked twice: Yes replaces the second name's file, then Cancel stops before
    // record 2. With the earlier No, that is three questions.
    answers = {TOverwriteAnswer::Yes, TOverwriteAnswer::Cancel};
    again = ExportRecordFiles(library, {1, 1, 2}, out, *pgn, registry, ask);
    EXPECT_EQ(again.written, QStringList{second});
    EXPECT_NE(readFile(second), QByteArray("user's file"));
    EXPECT_TRUE(again.cancelled);
    EXPECT_EQ(asked.size(), 3u);

    // DVR files are the stored bytes.
    TFileCtrlManage dvrRegistry;
    TXQFile* dvr = dvrRegistry.FormatFor(QStringLiteral("x.dvr"), false);
    ASSERT_TRUE(dvr);
    QDir(m_dir.path()).mkdir(QStringLiteral("dvr"));
    const TRecordExportResult stored = ExportRecordFiles(library, {0, 2}, path(QStringLiteral("dvr")), *dvr, dvrRegistry);
    ASSERT_EQ(stored.written.size(), 2);
    TDVL lib;
    lib.FileName = library;
    lib.ReadOnly = true;
    ASSERT_EQ(lib.Open(false), lsOK);
    for (int i : {0, 1}) {
        QByteArray bytes;
        ASSERT_TRUE(lib.ReadRecordBytes(i == 0 ? 0 : 2, bytes));
        // written follows the requested order, so entry 0 is record 0 and entry 1 is record 2.
        EXPECT_EQ(readFile(stored.written[i]), bytes);
    }
}

// --- many records at once, resources, compaction ---------------------------------------

TEST_F(TransferTest, HeaderEditGivesEachRecordItsOwnTitleAndANewGuid)
{
    std::vector<Recorded> records;
    // Same title "old" for all three; only the red name differs, so each expanded title is
    // distinct.
    for (const char* red : {"甲", "乙", "丙"}) {
        Recorded r = makeRecord(QStringLiteral("old"), Opening);
        r.header.red = QString::fromUtf8(red);
        r.header.black = QStringLiteral("黑");
        r.header.site = QStringLiteral("北京");
        records.push_back(r);
    }
    const QString library = makeLibrary(QStringLiteral("lib.dvl"), records);
    // The title pattern is expanded against each record's own header.
    const auto change = [](TXQDataHeader& stored) {
        stored.contest = QStringLiteral("联赛");
        stored.name = ExpandHeaderMacros(QStringLiteral("{REDNAME} 红先 {BLACKNAME}"), stored, {});
    };
    // 0 and 2 exist; 9 does not.
    const TRecordHeaderEditResult result = EditRecordHeaders(library, {0, 2, 9}, change);
    ASSERT_TRUE(result.opened);
    EXPECT_EQ(result.failed, 1); // index 9 does not exist
    ASSERT_EQ(result.renamed.size(), 2);
    // Record 1 was not asked for and keeps its title.
    EXPECT_EQ(titles(library), (QStringList{QStringLiteral("甲 红先 黑"), QStringLiteral("old"), QStringLiteral("丙 红先 黑")}));
    TDVL lib;
    lib.FileName = library;
    lib.ReadOnly = true;
    ASSERT_EQ(lib.Open(false), lsOK);
    for (int i : {0, 2}) {
        TXQDataHeader h;
        ASSERT_TRUE(lib.ReadRecordHeader(i, h));
        EXPECT_EQ(h.contest, QStringLiteral("联赛"));
        EXPECT_EQ(h.site, QStringLiteral("北京"));
        // Each pair's second member is the new guid. IndexOfGuid finds it at the record's old
        // index, so the edit kept the order.
        EXPECT_EQ(h.guid, result.renamed[i == 0 ? 0 : 1].second);
        EXPECT_NE(h.guid, records[std::size_t(i)].header.guid);
        EXPECT_EQ(lib.IndexOfGuid(h.guid), i);
    }
    lib.Close();

    // Lists old indices in their new order: old record 2 comes first. A list missing an index is
    // refused.
    ASSERT_TRUE(SaveRecordOrder(library, {2, 0, 1}));
    EXPECT_EQ(titles(library), (QStringList{QStringLiteral("丙 红先 黑"), QStringLiteral("甲 红先 黑"), QStringLiteral("old")}));
    EXPECT_FALSE(SaveRecordOrder(library, {0, 1}));
}

TEST_F(TransferTest, ResourcesComeInByTypeAndGoOutInsideTheFolder)
{
    const QString library = makeLibrary(QStringLiteral("lib.dvl"), {});
    writeFile(path(QStringLiteral("photo.GIF")), "gif");
    writeFile(path(QStringLiteral("setup.exe")), "exe");
    writeFile(path(QStringLiteral("notes.txt")), "text");
    // Taken by type: the upper-case .GIF and .txt come in; setup.exe is skipped.
    TResourceTransferResult in = ImportResourceFiles(
        library, {path(QStringLiteral("photo.GIF")), path(QStringLiteral("setup.exe")), path(QStringLiteral("notes.txt"))});
    EXPECT_EQ(in.done, (QStringList{QStringLiteral("photo.GIF"), QStringLiteral("notes.txt")}));
    EXPECT_EQ(in.skipped, 1);
    // Asked before a resource is replaced.
    int asked = 0;
    in = ImportResourceFiles(library, {path(QStringLiteral("notes.txt"))}, [&](const QString&) {
        ++asked;
        return TOverwriteAnswer::No;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(in.done.isEmpty());
    {
        TDVL lib;
        lib.FileName = library;
        ASSERT_EQ(lib.Open(false), lsOK);
        // Added directly, so these names never pass the import's type check.
        for (const char* name : {"..\\..\\escape.txt", "pics\\board.gif", "/abs.txt", "c:\\drive.txt"})
            ASSERT_TRUE(lib.AddResourceBytes(QString::fromLatin1(name), QByteArray(name)));
    }
    QDir(m_dir.path()).mkdir(QStringLiteral("out"));
    const QString out = path(QStringLiteral("out"));
    writeFile(out + QStringLiteral("/photo.GIF"), "mine");
    // No callback, so out/photo.GIF is never replaced.
    const TResourceTransferResult exported = ExportResources(
        library, {QStringLiteral("photo.GIF"), QStringLiteral("notes.txt"), QStringLiteral("..\\..\\escape.txt"),
                  QStringLiteral("pics\\board.gif"), QStringLiteral("/abs.txt"), QStringLiteral("c:\\drive.txt")},
        out);
    EXPECT_EQ(exported.skipped, 1); // photo.GIF exists and no one said to replace it
    EXPECT_EQ(readFile(out + QStringLiteral("/photo.GIF")), QByteArray("mine"));
    // Backslashes become folders, ".." becomes "_", a leading "/" is dropped and "c:" becomes
    // "c-". Every file stays inside out.
    EXPECT_EQ(filesBelow(out), (QStringList{QStringLiteral("_/_/escape.txt"), QStringLiteral("abs.txt"),
                                            QStringLiteral("c-/drive.txt"), QStringLiteral("notes.txt"),
                                            QStringLiteral("photo.GIF"), QStringLiteral("pics/board.gif")}));
    // Bytes are written as stored; only the name is mapped.
    EXPECT_EQ(readFile(out + QStringLiteral("/pics/board.gif")), QByteArray("pics\\board.gif"));
}

TEST_F(TransferTest, CompactLibrariesCompactsEveryLibraryBelowTheFolder)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("tree/sub"));
    QStringList files;
    // The upper-case extension in the subfolder must still be found.
    for (const char* name : {"tree/a.dvl", "tree/sub/b.DVL"}) {
        const QString file = makeLibrary(QLatin1String(name), {makeRecord(QStringLiteral("x"), Opening),
                                                               makeRecord(QStringLiteral("y"), Opening)});
        TDVL lib;
        lib.FileName = file;
        ASSERT_EQ(lib.Open(false), lsOK);
        // Each library keeps a deleted record, so each needs compacting.
        ASSERT_TRUE(lib.DeleteRecord(0, true));
        files << file;
    }
    // The list follows creation order here: tree/a.dvl, then tree/sub/b.DVL.
    EXPECT_EQ(ListLibraryFiles(path(QStringLiteral("tree"))), files);
    EXPECT_EQ(CompactLibraries(path(QStringLiteral("tree"))), 2);
    for (const QString& file : files) {
        EXPECT_EQ(storedCompactFlag(readFile(file)), 0);
        EXPECT_EQ(titles(file), QStringList{QStringLiteral("y")});
    }
}

TEST_F(TransferTest, LibraryFileCopyAndMoveNeverReplaceTheSourceWithItself)
{
    const QString source = makeLibrary(QStringLiteral("s.dvl"), {makeRecord(QStringLiteral("x"), Opening)});
    const QByteArray before = readFile(source);
    const auto yes = [] { return TOverwriteAnswer::Yes; };
    // Into its own folder, even when the user agrees to replace "the other" library.
    for (const bool move : {false, true}) {
        // The destination is the source's own folder, and the target file is the source itself. It
        // is refused even though yes agrees to replace it.
        EXPECT_EQ(CopyLibraryFile(source, m_dir.path(), move, yes, true), TLibraryFileCopy::SameFile);
        EXPECT_EQ(CopyLibraryFile(source, m_dir.path() + QStringLiteral("/."), move, yes, true), TLibraryFileCopy::SameFile);
        EXPECT_EQ(readFile(source), before);
    }

    QDir(m_dir.path()).mkdir(QStringLiteral("to"));
    const QString copy = path(QStringLiteral("to/s.dvl"));
    // With no callback, the first copy is Done and the second is Declined, leaving the existing
    // copy alone.
    EXPECT_EQ(CopyLibraryFile(source, path(QStringLiteral("to")), false), TLibraryFileCopy::Done);
    EXPECT_EQ(readFile(copy), before);
    EXPECT_EQ(CopyLibraryFile(source, path(QStringLiteral("to")), false), TLibraryFileCopy::Declined);
    writeFile(copy, "older");
    // A move with yes replaces the changed copy and removes the source.
    EXPECT_EQ(CopyLibraryFile(source, path(QStringLiteral("to")), true, yes, true), TLibraryFileCopy::Done);
    EXPECT_EQ(readFile(copy), before);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_TRUE(DeleteLibraryFile(copy, true));
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(TransferTest, LibraryFileImportConvertsAnOlderLibraryLargerThanANewTable)
{
    // More records than a new library's entry table holds, so that the
    // library grows while it is being made.
    const Recorded game = makeRecord(QStringLiteral("old"), Opening);
    // An older-format library of 130 copies of one record, at compression level 1.
    TDVALib old;
    old.LibName = path(QStringLiteral("old.dvl"));
    old.CompressLevel = 1;
    ASSERT_TRUE(old.Create());
    for (int i = 0; i < 130; ++i)
        ASSERT_TRUE(old.AppendRecord(RecordToLegacy(game.header, *game.root, QString())));
    ASSERT_TRUE(old.Save());
    const QByteArray before = readFile(old.LibName);

    const QString target = makeLibrary(QStringLiteral("new.dvl"), {makeRecord(QStringLiteral("replaced"), Opening)});
    // The target's own record "replaced" is gone; it holds the 130 converted records only.
    EXPECT_EQ(ImportLibraryFile(old.LibName, target), TLibraryImport::Converted);
    EXPECT_EQ(titles(target), QStringList(130, QStringLiteral("old")));
    EXPECT_EQ(readFile(old.LibName), before);
    // Hidden files are listed too, so no work file remains beside the two libraries.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("new.dvl"), QStringLiteral("old.dvl")}));
}

TEST_F(TransferTest, RecordImportIntoALibraryStopsWhenCancelledAndNeverCreatesOne)
{
    TFileCtrlManage registry;
    const QStringList files{dataFile("wxf15-iccs.pgn"), dataFile("030-huang-vs-feng.xqf")};
    // The library file does not exist; the import fails and does not create it.
    EXPECT_FALSE(ImportRecordFilesToLibrary(path(QStringLiteral("missing.dvl")), registry, files).opened);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing.dvl"))));

    const QString library = makeLibrary(QStringLiteral("lib.dvl"), {});
    // With four polls allowed, the import stops having added five records.
    Cancelling cancel(4);
    const TLibraryRecordImport stopped = ImportRecordFilesToLibrary(library, registry, files, &cancel);
    EXPECT_TRUE(stopped.counts.cancelled);
    EXPECT_EQ(titles(library).size(), 5);
    const TLibraryRecordImport all = ImportRecordFilesToLibrary(library, registry, files);
    // 16 = the 15 records of the PGN file + the 1 record of the XQF file.
    EXPECT_EQ(all.counts.added, 16);
}

} // namespace
