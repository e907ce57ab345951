// Splitting a record into one library record per line.

#include "LibraryTestSupport.h"

#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/Iccs.h"
#include "core/MoveName.h"
#include "library/RecordSplit.h"

#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"

using namespace dv;
using namespace dvtest;

namespace {

// Knows two openings by their first move: 中炮 (B10, with a name) and 仙人指路
// (C00, a code without a name); every other line has none.
class TwoOpenings : public TEccoClassifier {
public:
    // Matches on a prefix of the move text, comparing it with the English name of one first move
    // from the initial board. Zero means no code.
    std::int32_t EccoIndex(const QString& moves) const override
    {
        if (moves.startsWith(getmovename(InitialBoard, 7, 7, 4, 7, lgEnglish)))
            return TextToEcco(QStringLiteral("B10"));
        if (moves.startsWith(getmovename(InitialBoard, 2, 6, 2, 5, lgEnglish)))
            return TextToEcco(QStringLiteral("C00"));
        return 0;
    }
    // Only B10 has an opening name, so the C00 line is expected to take the code text "C00" as its
    // title.
    QString EccoOpening(std::int32_t code) const override
    {
        return EccoToText(code) == QStringLiteral("B10") ? QStringLiteral("中炮") : QString();
    }
    QString EccoVariation(std::int32_t) const override { return {}; }
    QString EccoVersion() const override { return QStringLiteral("test"); }
};

// Turns "h2e2" into "H2-E2" by upper-casing it and inserting a dash at index 2, which is the form
// parseiccs is given. Each move is played from the current node. A failing ASSERT returns only
// from play, not from the calling test.
void play(TMoveManage& m, const QString& line)
{
    for (const QString& name : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int fx, fy, tx, ty;
        ASSERT_TRUE(parseiccs(name.toUpper().insert(2, QLatin1Char('-')), fx, fy, tx, ty));
        ASSERT_TRUE(m.move(fx, fy, tx, ty));
    }
}

class RecordSplitTest : public LibraryFixture {
protected:
    // TwoOpenings becomes the global classifier for these tests, and TearDown clears it.
    void SetUp() override { setEccoClassifier(std::make_shared<TwoOpenings>()); }
    void TearDown() override { setEccoClassifier(nullptr); }
};

} // namespace

TEST_F(RecordSplitTest, EveryLineBecomesARecordWithItsOwnTitle)
{
    TMoveManage record;
    record.NewRecord();
    record.header.name = QStringLiteral("三变");
    record.header.recordresult = 1;
    play(record, "h2e2 h9g7");
    record.currmovenode().comment = QStringLiteral("屏风马");
    // First() goes back to the start, so the following play adds c3c4 as a second line beside
    // h2e2. The later call does the same for b0c2 b9c7, giving three lines in all.
    record.First();
    play(record, "c3c4");
    record.First();
    play(record, "b0c2 b9c7");

    // lib.dvl does not exist yet, so opened shows the split created it.
    const TSplitResult result = SplitIntoLibrary(record, path(), lgSimplified);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.failed, 0);

    TDVL library;
    library.FileName = path();
    library.ReadOnly = true;
    ASSERT_EQ(library.Open(false), lsOK);
    ASSERT_EQ(library.RecordCount(), 3);
    QStringList titles, guids;
    for (int i = 0; i < 3; ++i) {
        TXQDataHeader header;
        auto root = NewRootNode();
        ASSERT_TRUE(library.ReadRecord(i, header, *root));
        titles << header.name;
        guids << header.guid;
        // Split records drop the source's navigation position and its result of 1.
        EXPECT_EQ(header.lastpos, -1);
        EXPECT_EQ(header.recordresult, 0);
        int leaves = 0;
        // Exactly one leaf per record means each record holds a single line of the tree.
        ForEachNode(*root, [&](const TMoveNode& n) { leaves += n.child.empty(); });
        EXPECT_EQ(leaves, 1);
        if (i == 0) {
            // This is the second move of the first line, the node that was given the comment.
            EXPECT_EQ(root->child[0]->child[0]->comment, QStringLiteral("屏风马"));
        }
    }
    // The line without an opening code keeps the record's title, not the one before it.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("中炮"), QStringLiteral("C00"), QStringLiteral("三变")}));
    // With duplicates removed, three GUIDs left means the GUIDs are distinct, and none of them is
    // the source record's.
    guids.removeDuplicates();
    EXPECT_EQ(guids.size(), 3);
    EXPECT_FALSE(guids.contains(record.header.guid));
}

TEST_F(RecordSplitTest, RefusedRecordsAreCountedAndAMissingLibraryReported)
{
    TMoveManage record;
    record.NewRecord();
    play(record, "h2e2");
    // A folder where the library should be cannot be opened.
    QDir(path()).mkpath(QStringLiteral("."));
    const TSplitResult blocked = SplitIntoLibrary(record, path(), lgSimplified);
    EXPECT_FALSE(blocked.opened);
    EXPECT_EQ(blocked.added, 0);

    // A library that cannot grow (a full disk) refuses the records: counted, not called a success.
    record.First();
    // Adds two more lines, so three records are offered to the full library.
    play(record, "c3c4");
    record.First();
    play(record, "b0c2");
    const QString full = path(QStringLiteral("full.dvl"));
    {
        TDVL library;
        openNew(library, QStringLiteral("full.dvl"));
    }
    // The limit is the size of a freshly created empty library, so any growth of the file fails.
    const auto size = rlim_t(QFileInfo(full).size());
    const int outcome = dv::test::RunUnderFileSizeLimit(size, [&] {
        const TSplitResult r = SplitIntoLibrary(record, full, lgSimplified);
        // Packs added*16 + failed into one int, which fits because there are only three lines. 255
        // stands for a library that did not open.
        return r.opened ? r.added * 16 + r.failed : 255;
    });
    ASSERT_NE(outcome, 255);
    ASSERT_NE(outcome, -1);
    // For example, outcome 18 means 1 added and 2 failed, and 3 means none added and 3 failed.
    // Either way at least one failure is counted and the two counts sum to 3.
    EXPECT_GT(outcome % 16, 0);
    EXPECT_EQ(outcome / 16 + outcome % 16, 3);
}
