// The import of a folder of text files and pages into a library: which
// files in which order, every game of a file, encodings, the titles of
// records without one, files without a game, progress and cancelling.

#include "ImportTestSupport.h"

#include "formats/ChineseCodec.h"
#include "importexport/ImportFiles.h"
#include "importexport/XQDongPingImport.h"
#include "importexport/XQTextImport.h"
#include "library/DVLrw.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Each test gets its own temporary folder. Files are written into it, and every import goes into a
// library file created in the same folder.
class FolderImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The conversions go into the shared core services before any importer runs. A failed
        // ASSERT here ends the test when the temporary folder could not be made.
        installConversions();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes)
    {
        // Names may contain subfolders such as "sub/deeper/y.htm", so the parent folders are made
        // first. A failed ASSERT in this helper returns only from the helper, not from the calling
        // test.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        ASSERT_TRUE(writeBytes(path(name), bytes));
    }

    struct Imported {
        TRecordImportCounts counts;
        std::vector<TRecordImportProblem> problems;
        std::vector<TXQDataHeader> headers;
        std::vector<QStringList> moves;
    };

    // With cancelAfter at -1 the import runs to the end; otherwise cancellation is reported once
    // the progress callback has been called cancelAfter times. The caller's file list is evaluated
    // before this body runs, so target.dvl, created here, cannot appear in it.
    Imported import(TXQImport& importer, const QStringList& files, int cancelAfter = -1)
    {
        Imported result;
        TDVL library;
        library.FileName = path(QStringLiteral("target.dvl"));
        EXPECT_EQ(library.Open(true), lsOK);
        TImportFileSource source(importer);
        TRecordImportOptions options;
        // With this option, a record without a title is named after its file including the
        // extension, as the second test checks with "big5.txt".
        options.titleWithExtension = true;
        int steps = 0;
        options.progress = [&](int, int) { ++steps; };
        options.cancelled = [&] { return cancelAfter >= 0 && steps >= cancelAfter; };
        options.report = [&](const TRecordImportProblem& p) { result.problems.push_back(p); };
        result.counts = ImportRecordFiles(library, source, files, options);
        // Records are read back in library order, validated, and reduced to their header and main
        // line, so the tests compare plain ICCS strings.
        for (int i = 0; i < library.RecordCount(); ++i) {
            TMoveManage record;
            EXPECT_TRUE(library.ReadRecord(i, record.header, record.rootmovenode()));
            record.ValidateTree();
            result.headers.push_back(record.header);
            result.moves.push_back(mainLineIccs(record.rootmovenode()));
        }
        library.Close();
        // Removing the library file leaves the folder holding only what the test wrote.
        QFile::remove(library.FileName);
        return result;
    }

    QTemporaryDir m_dir;
};

TEST_F(FolderImportTest, TheFilesOfAFolderInOrder)
{
    // Nine one-move files spread over the root, two subfolders and a nested one, with extensions
    // in mixed case.
    for (const char* name : {"b.txt", "a.TXT", "c.html", "d.htm", "e.pgn", "sub/z.txt", "sub/deeper/y.htm", "sub/x.HTML",
                             "another/w.txt"})
        write(QLatin1String(name), "1. 炮二平五");
    QStringList relative;
    for (const QString& file : ImportFolderFiles(m_dir.path()))
        relative << QDir(m_dir.path()).relativeFilePath(file);
    // In the expected list e.pgn is left out and upper-case extensions still count. Within a
    // folder the .txt files come first, then .htm, then .html, each group by name. A folder's own
    // files precede its subfolders, which follow in name order.
    EXPECT_EQ(relative, (QStringList{"a.TXT", "b.txt", "d.htm", "c.html", "another/w.txt", "sub/z.txt", "sub/x.HTML",
                                     "sub/deeper/y.htm"}));
}

TEST_F(FolderImportTest, TextFilesOfEveryEncodingAndGame)
{
    // Two games, each with its own title line and separated by a blank line, are encoded as GBK.
    const QString twoGames = QStringLiteral("标题：第一局\r\n1. 炮二平五 马８进７\r\n\r\n标题：第二局\r\n1. 相三进五 炮８平５");
    write(QStringLiteral("two.txt"), EncodeChinese(twoGames, TChineseCodec::GBK));
    write(QStringLiteral("big5.txt"), EncodeChinese(QStringLiteral("1. 炮二平五 馬８進７ 2. 馬二進三"), TChineseCodec::Big5));
    // A UTF-8 byte order mark comes before the text.
    write(QStringLiteral("bom.txt"), "\xEF\xBB\xBF" + QStringLiteral("1. 兵七进一").toUtf8());
    // A UTF-16 little-endian byte order mark comes before text encoded to match it.
    write(QStringLiteral("utf16.txt"), "\xFF\xFE" + EncodeChinese(QStringLiteral("1. 马二进三"), TChineseCodec::UTF16LE));
    // No moves: no record.
    write(QStringLiteral("notes.txt"), QStringLiteral("这里没有棋谱。").toUtf8());
    // An empty file also yields no record.
    write(QStringLiteral("empty.txt"), QByteArray());
    TXQTextImport importer;
    const Imported r = import(importer, ImportFolderFiles(m_dir.path()));
    // Six files give five records, because two.txt yields two games; notes.txt and empty.txt count
    // as failures.
    EXPECT_EQ(r.counts.added, 5);
    EXPECT_EQ(r.counts.failed, 2);
    ASSERT_EQ(r.headers.size(), 5u);
    // big5.txt, bom.txt, empty.txt, notes.txt, two.txt (two games), utf16.txt
    EXPECT_EQ(r.moves[0], (QStringList{"H2-E2", "H9-G7", "H0-G2"}));
    EXPECT_EQ(r.moves[1], QStringList{QStringLiteral("C3-C4")});
    EXPECT_EQ(r.headers[2].name, QStringLiteral("第一局"));
    EXPECT_EQ(r.moves[2], (QStringList{"H2-E2", "H9-G7"}));
    EXPECT_EQ(r.headers[3].name, QStringLiteral("第二局"));
    EXPECT_EQ(r.moves[3], (QStringList{"G0-E2", "H7-E7"}));
    EXPECT_EQ(r.moves[4], QStringList{QStringLiteral("H0-G2")});
    // A record without a title is named after its file, extension and all.
    EXPECT_EQ(r.headers[0].name, QStringLiteral("big5.txt"));
    EXPECT_EQ(r.headers[0].from, QStringLiteral("big5.txt"));
    for (const TXQDataHeader& header : r.headers)
        EXPECT_EQ(header.lastpos, -1);
    // Both failures are reported. empty.txt sorts before notes.txt, so the second report belongs
    // to notes.txt, whose text contains no moves.
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[1].kind, TRecordImportProblem::NotRead);
    EXPECT_EQ(r.problems[1].detail, QStringLiteral("文本中没有找到棋步。"));
}

TEST_F(FolderImportTest, TheRealPagesIntoALibrary)
{
    const QDir pages(dataPath(QStringLiteral("dhtmlxq")));
    // The pages are copied into a subfolder so that the folder listing sees only them.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pages"))));
    for (const QString& name : pages.entryList({QStringLiteral("*.html")}))
        ASSERT_TRUE(QFile::copy(pages.filePath(name), path(QStringLiteral("pages/") + name)));
    TXQDongPingImport importer;
    const Imported r = import(importer, ImportFolderFiles(path(QStringLiteral("pages"))));
    EXPECT_EQ(r.counts.added, 15);
    EXPECT_EQ(r.counts.failed, 0);
    int moves = 0;
    for (const QStringList& line : r.moves)
        moves += int(line.size());
    // The sum of every record's main-line length over the 15 records.
    EXPECT_EQ(moves, 1378);
}

TEST_F(FolderImportTest, CancellingStopsBetweenGames)
{
    QStringList files;
    for (int i = 0; i < 6; ++i) {
        write(QStringLiteral("g%1.txt").arg(i), "1. 炮二平五");
        files << path(QStringLiteral("g%1.txt").arg(i));
    }
    TXQTextImport importer;
    // Six one-move files with cancellation after two progress calls: the flag is set and the two
    // records already added stay in the library.
    const Imported r = import(importer, files, 2);
    EXPECT_TRUE(r.counts.cancelled);
    EXPECT_EQ(r.counts.added, 2);
    EXPECT_EQ(r.headers.size(), 2u);
}

} // namespace
