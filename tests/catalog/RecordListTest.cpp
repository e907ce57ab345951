// The record list of a library: columns from the settings, rows made on
// demand, sorting by every kind of column, and the resource sizes.

#include "LibraryFolderFixture.h"

#include "catalog/ListRoles.h"
#include "catalog/RecordListModel.h"
#include "catalog/RecordListOrder.h"
#include "catalog/ResourceListModel.h"

#include "app/InstallCoreServices.h"
#include "core/Ecco.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <array>

using namespace dv;
using namespace dv::test;

namespace {

// The widths the settings give by default: title, contest, red, black, type, result.
std::array<int, 35> DefaultWidths()
{
    std::array<int, 35> widths{};
    widths[0] = 250;  // title
    widths[4] = 200;  // contest
    widths[11] = 80;  // red
    widths[15] = 80;  // black
    widths[28] = 40;  // type
    widths[30] = 40;  // result
    return widths;
}

QStringList Column(const TRecordListModel& model, int column)
{
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells << model.index(row, column).data().toString();
    return cells;
}

QStringList Headers(const QAbstractItemModel& model)
{
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    return headers;
}

class RecordListTest : public ::testing::Test {
protected:
    void SetUp() override { installCoreServices(); }

    // Loads a library of records made by the edits into a model showing the
    // columns of `widths`.
    void Load(const std::vector<THeaderEdit>& records, const std::array<int, 35>& widths = DefaultWidths(),
              TLanguage language = lgSimplified)
    {
        path = folder.Path(QStringLiteral("list.dvl"));
        QFile::remove(path);
        guids = folder.Library(QStringLiteral("list.dvl"), QStringLiteral("List"), 0, records);
        model.SetLanguage(language);
        model.SetColumnWidths(widths);
        TDVL library;
        library.FileName = path;
        library.ReadOnly = true;
        ASSERT_EQ(library.Open(false), lsOK);
        model.Load(library);
    }

    LibraryFolder folder;
    QString path;
    QStringList guids;
    TRecordListModel model;
};

} // namespace

TEST_F(RecordListTest, ColumnsFollowTheSettingsAndRowsShowTheHeaders)
{
    Load({[](TXQDataHeader& h) {
        h.name = QStringLiteral("炮二平五对屏风马");
        h.contest = QStringLiteral("全国赛");
        h.red = QStringLiteral("胡荣华");
        h.black = QStringLiteral("杨官璘");
        h.recordtype = 2;
        h.recordresult = 1;
    }});
    EXPECT_EQ(Headers(model), (QStringList{QStringLiteral("序号"), QStringLiteral("棋谱标题"), QStringLiteral("赛事"),
                                           QStringLiteral("红方"), QStringLiteral("黑方"), QStringLiteral("类型"),
                                           QStringLiteral("结果")}));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, ColumnWidthRole).toInt(), 70);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, ColumnWidthRole).toInt(), 250);
    EXPECT_EQ(model.ColumnTag(5), 29);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("1."));
    EXPECT_EQ(model.index(0, 0).data(StatePictureRole).toInt(), 3);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("炮二平五对屏风马"));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("胡荣华"));
    EXPECT_FALSE(model.index(0, 5).data().toString().isEmpty()); // the type's short name
    EXPECT_EQ(model.Guid(0), guids[0]);
    EXPECT_EQ(model.StoredIndex(0), 0);

    // Traditional interface: captions and texts in its script.
    Load({[](TXQDataHeader& h) { h.red = QStringLiteral("胡荣华"); }}, DefaultWidths(), lgTraditional);
    EXPECT_EQ(Headers(model)[1], QStringLiteral("棋譜標題"));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("胡榮華"));

    // Every column at once: the 35 header columns in tag order.
    std::array<int, 35> all;
    all.fill(10);
    Load(PlainRecords(1), all);
    ASSERT_EQ(model.columnCount(), 36);
    for (int c = 1; c <= 35; ++c)
        EXPECT_EQ(model.ColumnTag(c), c);
    EXPECT_EQ(Headers(model).last(), QStringLiteral("脚本文件"));
}

TEST_F(RecordListTest, ARecordWhoseHeaderDoesNotReadIsListedAsAnError)
{
    Load(PlainRecords(2));
    // Spoil the second record's stored header: its DVR magic.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const qsizetype second = bytes.lastIndexOf(QByteArray("Dorvanta Record"));
    ASSERT_GT(second, bytes.indexOf(QByteArray("Dorvanta Record")));
    file.seek(second);
    file.write("XXXXXXXX");
    file.close();
    TDVL library;
    library.FileName = path;
    library.ReadOnly = true;
    ASSERT_EQ(library.Open(false), lsOK);
    model.Load(library);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Game 0"));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("棋谱读取错误"));
    EXPECT_EQ(model.Guid(1), guids[1]); // from the entry table: it can still be deleted
}

TEST_F(RecordListTest, SortingByAColumnTwiceTurnsItAndAnotherColumnStartsAscending)
{
    std::array<int, 35> widths{};
    widths[0] = 100;  // title
    widths[14] = 60;  // red rating
    widths[27] = 60;  // ECCO
    widths[28] = 40;  // type
    Load({[](TXQDataHeader& h) { h.name = QStringLiteral("b"); h.redrating = QStringLiteral("2500"); h.ecco = TextToEcco(QStringLiteral("B10")); h.recordtype = 3; },
          [](TXQDataHeader& h) { h.name = QStringLiteral("a"); h.redrating = QStringLiteral("900"); h.ecco = TextToEcco(QStringLiteral("A99")); h.recordtype = 1; },
          [](TXQDataHeader& h) { h.name = QStringLiteral("B"); h.redrating = QStringLiteral("abc"); h.recordtype = 2; },
          [](TXQDataHeader& h) { h.name = QStringLiteral("a"); h.redrating = QStringLiteral("900"); h.ecco = TextToEcco(QStringLiteral("B09")); h.recordtype = 2; }},
         widths);
    EXPECT_EQ(model.SortColumn(), 0);
    EXPECT_EQ(Column(model, 0), (QStringList{"1.", "2.", "3.", "4."}));

    // Title: code-unit order, upper case first; equal titles by stored index.
    model.SortBy(1);
    EXPECT_TRUE(model.Ascending());
    EXPECT_EQ(Column(model, 0), (QStringList{"3.", "2.", "4.", "1."}));
    model.SortBy(1);
    EXPECT_FALSE(model.Ascending());
    EXPECT_EQ(Column(model, 0), (QStringList{"1.", "4.", "2.", "3."}));
    // Ratings: numbers as numbers, text after them.
    model.SortBy(2);
    EXPECT_TRUE(model.Ascending());
    EXPECT_EQ(Column(model, 2), (QStringList{"900", "900", "2500", "abc"}));
    EXPECT_EQ(Column(model, 0), (QStringList{"2.", "4.", "1.", "3."}));
    // The opening code character by character; none (0) first.
    model.SortBy(3);
    EXPECT_EQ(Column(model, 0), (QStringList{"3.", "2.", "4.", "1."}));
    // The type by its number, not its name.
    model.SortBy(4);
    EXPECT_EQ(Column(model, 0), (QStringList{"2.", "3.", "4.", "1."}));
    // The row number; a column past the last changes nothing.
    model.SortBy(0);
    EXPECT_EQ(Column(model, 0), (QStringList{"1.", "2.", "3.", "4."}));
    model.SortBy(9);
    EXPECT_EQ(model.SortColumn(), 0);
    // A comparison from elsewhere (a compare script): by stored index backwards.
    model.SortWith([](int a, int b) { return b - a; });
    EXPECT_EQ(model.SortColumn(), -1);
    EXPECT_EQ(Column(model, 0), (QStringList{"4.", "3.", "2.", "1."}));
}

TEST(RecordListOrder, RatingsCompareAsAStrictWeakOrdering)
{
    const QStringList ratings{"", "9", "10", "1a", "abc", "2500", "-3", "+7", "007", "7", "ABC", "九", " 5"};
    const auto less = [](const QString& a, const QString& b) {
        return CompareRecordCells({a, 0}, {b, 0}, TRecordColumnKind::Rating) < 0;
    };
    for (const QString& a : ratings) {
        EXPECT_FALSE(less(a, a)) << a.toStdString();
        for (const QString& b : ratings) {
            EXPECT_FALSE(less(a, b) && less(b, a)) << a.toStdString() << " " << b.toStdString();
            for (const QString& c : ratings) {
                EXPECT_FALSE(less(a, b) && less(b, c) && !less(a, c))
                    << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
                const bool ab = !less(a, b) && !less(b, a);
                const bool bc = !less(b, c) && !less(c, b);
                EXPECT_FALSE(ab && bc && (less(a, c) || less(c, a)));
            }
        }
    }
    // Where the plain rule is consistent the order agrees with it.
    EXPECT_TRUE(less(QStringLiteral("900"), QStringLiteral("2500")));
    EXPECT_TRUE(less(QStringLiteral("2500"), QStringLiteral("abc")));
    EXPECT_TRUE(less(QStringLiteral(""), QStringLiteral("900")));
    EXPECT_TRUE(less(QStringLiteral("9"), QStringLiteral("10")));
}

TEST(ResourceList, SizesInKilobytes)
{
    const struct {
        qint64 size;
        const char* shown;
    } cases[] = {{0, "1 KB"}, {1023, "1 KB"}, {1024, "2 KB"}, {1048576, "1,025 KB"},
                 {1024LL * 999, "1,000 KB"}, {5LL * 1024 * 1024 * 1024, "5,242,881 KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(ResourceSizeText(c.size), QLatin1String(c.shown)) << c.size;
}
