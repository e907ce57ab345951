// Modify mode on three records of a real library at once: only the fields
// the user marked change, each record keeps its own moves and values, and
// a title pattern gives each record its own title.

#include "app/InstallCoreServices.h"
#include "app/RegData.h"
#include "app/shell/HeaderEditState.h"

#include "support/QStringPrinter.h"
#include "support/SampleLibrary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

int field(const char* name)
{
    return HeaderEditFieldIndex(QLatin1String(name));
}

int nodeCount(const TMoveNode& root)
{
    int n = 0;
    ForEachNode(root, [&](const TMoveNode&) { ++n; });
    return n;
}

} // namespace

TEST(HeaderChanges, MarkedFieldsOfThreeLibraryRecords)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TRegData settings(folder.path() + u'/');
    installCoreServices(settings);
    const QString library = folder.filePath(QStringLiteral("masters.dvl"));
    const QStringList guids = MakeSampleLibrary(library, QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr"), 3);

    TDVL file;
    file.FileName = library;
    ASSERT_EQ(file.Open(false), lsOK);
    std::vector<TXQDataHeader> before(3);
    std::vector<int> nodes(3);
    for (int i = 0; i < 3; ++i) {
        auto root = NewRootNode();
        ASSERT_TRUE(file.ReadRecord(i, before[size_t(i)], *root));
        nodes[size_t(i)] = nodeCount(*root);
    }

    // Several records: the editor starts from an empty header. The user
    // types a title pattern, a black player and a red team, picks a result,
    // then takes the red team back by double-clicking its label.
    THeaderEditState state;
    state.SetModifyMode(true);
    TXQDataHeader fresh;
    InitHeader(fresh);
    state.SetHeader(fresh);
    state.SetText(field("name"), QStringLiteral("{REDNAME}先{RESULT}{BLACKNAME}"));
    state.SetText(field("black"), QStringLiteral("吕钦"));
    state.SetText(field("redteam"), QStringLiteral("广东"));
    state.SetRecordResult(3);
    state.ClearFieldMark(field("redteam"));
    const THeaderChanges changes = state.Changes();
    EXPECT_EQ(changes.MarkedFields(), (QStringList{"name", "black", "recordresult"}));

    // What the library page does with them, record by record.
    for (int i = 0; i < 3; ++i) {
        TXQDataHeader stored;
        ASSERT_TRUE(file.ReadRecordHeader(i, stored));
        const QString oldGuid = stored.guid;
        newguid(stored);
        changes.ApplyTo(stored, lgSimplified);
        ASSERT_TRUE(file.UpdateRecordHeader(i, stored, oldGuid));
    }
    file.Close();

    ASSERT_EQ(file.Open(false), lsOK);
    for (int i = 0; i < 3; ++i) {
        const TXQDataHeader& old = before[size_t(i)];
        TXQDataHeader now;
        auto root = NewRootNode();
        ASSERT_TRUE(file.ReadRecord(i, now, *root));
        EXPECT_EQ(now.black, QStringLiteral("吕钦"));
        EXPECT_EQ(now.recordresult, 3);
        EXPECT_EQ(now.name, old.red + QStringLiteral("先和吕钦"));
        EXPECT_NE(now.guid, guids[i]);
        EXPECT_EQ(nodeCount(*root), nodes[size_t(i)]);
        // Everything unmarked is the record's own.
        for (const THeaderEditField& f : HeaderEditFields()) {
            if (!changes.IsMarked(QLatin1String(f.scriptName))) {
                EXPECT_EQ(now.*f.member, old.*f.member) << f.scriptName;
            }
        }
        EXPECT_EQ(now.recordtype, old.recordtype);
        EXPECT_EQ(now.board, old.board);
        EXPECT_EQ(now.color, old.color);
        EXPECT_EQ(now.datecreated, old.datecreated);
    }
    file.Close();
}

TEST(HeaderChanges, EmptyTitleLeavesTitlesAndLongValuesAreCut)
{
    TXQDataHeader edited;
    InitHeader(edited);
    edited.red = QString(40, u'红');
    std::array<bool, THeaderChanges::FieldCount> marks{};
    marks[size_t(field("name"))] = true;
    marks[size_t(field("red"))] = true;
    const THeaderChanges changes(edited, marks, false, false);

    TXQDataHeader stored;
    InitHeader(stored);
    stored.name = QStringLiteral("原标题");
    changes.ApplyTo(stored, lgSimplified);
    EXPECT_EQ(stored.name, QStringLiteral("原标题"));
    EXPECT_EQ(stored.red, QString(31, u'红'));
}
