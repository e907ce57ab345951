// Opening codes in libraries: records imported get the code the classifier
// gives, and a whole library's codes are worked out anew in place.

#include "LibraryTestSupport.h"

#include "core/Ecco.h"
#include "core/EccoRuleClassifier.h"
#include "formats/FileCtrlManage.h"
#include "library/LibraryEcco.h"
#include "library/RecordImport.h"

using namespace dv;
using namespace dvtest;

namespace {

class LibraryEccoTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        // The built-in classifier gives imported records their codes; TearDown sets it back to
        // nullptr so no later test inherits it. Game C starts from a FEN set-up position, and the
        // tests expect it to get no code.
        setEccoClassifier(BuiltInEccoClassifier());
        // 五七炮对屏风马进７卒 黑右炮巡河, 顺炮, and a game from a set-up position.
        writeFile(path(QStringLiteral("games.pgn")),
                  "[Event \"A\"]\n1. h2e2 h9g7 2. h0g2 i9h9 3. i0h0 b9c7 4. b0a2 g6g5 5. b2c2 b7b5\n"
                  "[Event \"B\"]\n1. h2e2 h7e7\n"
                  "[Event \"C\"]\n[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1\"]\n1. e0d0\n");
    }
    void TearDown() override { setEccoClassifier(nullptr); }

    // "code GUID" of every record, in order.
    QStringList storedCodes()
    {
        TDVL library;
        library.FileName = path();
        library.ReadOnly = true;
        EXPECT_EQ(library.Open(false), lsOK);
        QStringList codes;
        for (int i = 0; i < library.RecordCount(); ++i) {
            TXQDataHeader header;
            EXPECT_TRUE(library.ReadRecordHeader(i, header));
            // An empty code leaves only the space before the GUID, so a line starting with " {"
            // marks a record with no code.
            codes << EccoToText(header.ecco) + QLatin1Char(' ') + header.guid;
        }
        return codes;
    }

    // Each call starts a library at the fixture's default path. keepFileHeader true keeps headers
    // as the file gave them, which the second test relies on to start without codes.
    TRecordImportCounts import(bool keepFileHeader)
    {
        TDVL library;
        openNew(library);
        TFileCtrlManage registry;
        TRecordImportOptions options;
        options.keepFileHeader = keepFileHeader;
        return ImportRecordFiles(library, registry, {path(QStringLiteral("games.pgn"))}, options);
    }
};

} // namespace

TEST_F(LibraryEccoTest, ImportedRecordsCarryTheirOpeningCode)
{
    ASSERT_EQ(import(false).added, 3);
    const QStringList codes = storedCodes();
    ASSERT_EQ(codes.size(), 3);
    EXPECT_TRUE(codes[0].startsWith(QStringLiteral("C67 {")));
    EXPECT_TRUE(codes[1].startsWith(QStringLiteral("D00 {")));
    EXPECT_TRUE(codes[2].startsWith(QStringLiteral(" {"))) << "no code for a set-up position";
}

TEST_F(LibraryEccoTest, ALibrarysCodesAreWorkedOutAnewInPlace)
{
    ASSERT_EQ(import(true).added, 3); // as the files gave them: no codes
    const QStringList before = storedCodes();
    ASSERT_TRUE(before[0].startsWith(QStringLiteral(" {")));

    std::vector<std::pair<int, int>> progress;
    {
        TDVL library;
        openNew(library);
        const TLibraryEccoCounts counts =
            ClassifyLibraryRecords(library, {[&](int done, int total) { progress.emplace_back(done, total); }, {}});
        EXPECT_EQ(counts.records, 3);
        // Only two records change, because the set-up game still gets no code.
        EXPECT_EQ(counts.changed, 2);
        EXPECT_EQ(counts.failed, 0);
        EXPECT_FALSE(counts.cancelled);
    }
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    const QStringList after = storedCodes();
    ASSERT_EQ(after.size(), 3);
    // Since before[0] began with " {", prefixing the code reproduces the whole line: only the code
    // was written, at the same index and with the same GUID.
    EXPECT_EQ(after[0], QStringLiteral("C67") + before[0]) << "same record, same GUID, same place";
    EXPECT_EQ(after[1], QStringLiteral("D00") + before[1]);
    EXPECT_EQ(after[2], before[2]);

    TDVL library;
    openNew(library);
    int asked = 0;
    // The cancel callback answers true on its first call. The expected records count of 1 means
    // the record in hand is still counted before the pass stops.
    const TLibraryEccoCounts again = ClassifyLibraryRecords(library, {{}, [&] { return ++asked == 1; }});
    EXPECT_EQ(again.records, 1);
    EXPECT_EQ(again.changed, 0) << "codes already right are not rewritten";
    EXPECT_TRUE(again.cancelled);
}
