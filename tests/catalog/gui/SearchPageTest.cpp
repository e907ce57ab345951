// The search page offscreen over real libraries: criteria to results,
// statistics and continuations, the scope, the history, browsing, the
// result commands, and searches that add up.

#include "SearchPageFixture.h"

#include "catalog/SearchResultModel.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/EccoPickerDialog.h"
#include "catalog/gui/SearchWaitWindow.h"
#include "catalog/gui/SearchBranchPage.h"
#include "catalog/gui/SearchCriteriaBox.h"
#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/Rules.h"
#include "presentation/BoardBox.h"
#include "presentation/BoardLayout.h"

#include "support/QStringPrinter.h"
#include "support/SampleLibrary.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace dv;
using namespace dv::test;

namespace {

// Returns one row's display texts across all columns, read under the root parent.
QStringList RowTexts(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.index(row, c).data().toString();
    return texts;
}

// Returns the result GUIDs in the engine's result order, which the tests compare with the order
// the records were made.
QStringList ResultGuids(const TDVASearchImpl& engine)
{
    QStringList guids;
    for (int i = 0; i < engine.GetResultCount(); ++i) {
        TDVASearchResult r;
        engine.GetResult(i, r);
        guids << r.guid;
    }
    return guids;
}

// Clears first so earlier selections do not linger, then selects whole rows through their first
// cell.
void SelectRows(QTableView& view, const QList<int>& rows)
{
    view.clearSelection();
    for (int row : rows)
        view.selectionModel()->select(view.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Returns the starting position after one move.
TBoard After(const TMove& m)
{
    TBoard board = InitialBoard;
    move(board, m.fx, m.fy, m.tx, m.ty);
    return board;
}

// A library reader that throws once `fail` is set: a search that has to
// read a library then fails part way.
class FailingAccess : public TSearchLibraryAccess {
public:
    // Open throws only once fail is set. ReadGuid always forwards, so only reading a library's
    // records fails.
    std::unique_ptr<TSearchLibraryReader> Open(const QString& path) override
    {
        if (fail)
            throw std::runtime_error("library read failed");
        return real.Open(path);
    }
    QUuid ReadGuid(const QString& path) override { return real.ReadGuid(path); }

    bool fail = false;
    // Every call that does not throw goes to this real reader.
    TDVLSearchAccess real;
};

using SearchPageTest = SearchPageFixture;

} // namespace

TEST_F(SearchPageTest, APositionShowsResultsStatisticsAndContinuations)
{
    TSearchPage& p = MakePage();
    p.Board().SetPosition(InitialBoard);
    // Finish also succeeds if searchFinished already fired during the click itself.
    ASSERT_TRUE(Finish([&] { QTest::mouseClick(&p.StartButton(), Qt::LeftButton); }));

    // There are seven results: the six records of a.dvl and the one of sub/b.dvl, all starting
    // from the initial board.
    EXPECT_EQ(p.Results().rowCount(), 7);
    EXPECT_EQ(RowTexts(p.Results(), 0).mid(0, 2), (QStringList{QStringLiteral("1."), QStringLiteral("Game 0")}));
    EXPECT_TRUE(p.InfoText().text().startsWith(QStringLiteral("总共搜索到符合条件的棋谱 7 局. 耗时: ")))
        << p.InfoText().text().toStdString();

    // 炮二平五: 3 red wins, 1 black win, 2 draws: (3 + 1) / 6 = 67 %, draws 33 %.
    const TBranchListModel& branches = p.BranchPage().Model();
    ASSERT_EQ(branches.rowCount(), 3);
    // The last column is each continuation's share of all seven results: 6/7 = 86% here and 1/7 =
    // 14% on the next row.
    EXPECT_EQ(RowTexts(branches, 0),
              (QStringList{"1.", "炮二平五", "3", "1", "2", "6", "67%", "33%", "86%"}));
    EXPECT_EQ(RowTexts(branches, 1), (QStringList{"2.", "马二进三", "1", "0", "0", "1", "100%", "0%", "14%"}));
    EXPECT_EQ(RowTexts(branches, 2), (QStringList{"总计", "2 变", "4", "1", "2", "7", "-", "-", "-"}));
    // The best win rate is highlighted, the others and the summary are not.
    EXPECT_FALSE(branches.index(0, 0).data(Qt::BackgroundRole).isValid());
    // Row 1 at 100% beats row 0 at 67%, so only row 1 gets BestRowColour.
    EXPECT_EQ(branches.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor::fromRgb(TBranchListModel::BestRowColour));
    EXPECT_FALSE(branches.index(2, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(p.Tabs().currentWidget(), static_cast<QWidget*>(&p.BranchPage()));
    EXPECT_EQ(p.BranchPage().Board().Position(), InitialBoard);
    // The continuation search stays disabled until a row is selected.
    EXPECT_FALSE(p.BranchPage().SearchButton().isEnabled());

    // A continuation row shows the position after it; its search narrows the results.
    p.BranchPage().List().selectRow(0);
    EXPECT_EQ(p.BranchPage().Board().Position(), After(CannonCentre));
    ASSERT_TRUE(p.BranchPage().SearchButton().isEnabled());
    // This search sets the page board to the position after 炮二平五 and keeps the six a.dvl records.
    ASSERT_TRUE(Finish([&] { QTest::mouseClick(&p.BranchPage().SearchButton(), Qt::LeftButton); }));
    EXPECT_EQ(p.Board().Position(), After(CannonCentre));
    EXPECT_EQ(p.Results().rowCount(), 6);
    for (const QString& guid : ResultGuids(*engine))
        EXPECT_TRUE(mainGuids.contains(guid));
    EXPECT_TRUE(p.CanUndo());
    // Back to the first criteria (the continuation's marker is skipped), and forward again.
    ASSERT_TRUE(Finish([&] { QTest::mouseClick(&p.UndoButton(), Qt::LeftButton); }));
    EXPECT_EQ(p.Board().Position(), InitialBoard);
    EXPECT_EQ(p.Results().rowCount(), 7);
    EXPECT_FALSE(p.CanRedo()) << "the continuation's search recorded no criteria of its own";
}

TEST_F(SearchPageTest, NothingCheckedInTheScopeSearchesNoLibrary)
{
    TSearchPage& p = MakePage();
    TDVLTreeModel& tree = p.Scope().Model();
    // The user unchecks the root: no library is left.
    ASSERT_TRUE(tree.setData(tree.RootIndex(), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(p.ScopeIsEmpty());
    // The search still finishes, showing a message instead of results.
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    EXPECT_EQ(p.Results().rowCount(), 0);
    EXPECT_EQ(engine->GetResultCount(), 0);
    EXPECT_EQ(p.InfoText().text(), QStringLiteral("搜索范围中没有选中的棋库。"));

    // One library checked: only its records.
    TDVLNode* other = tree.FindNode(folder.Path(QStringLiteral("sub/b.dvl")));
    ASSERT_TRUE(other);
    ASSERT_TRUE(tree.setData(tree.IndexOf(other), Qt::Checked, Qt::CheckStateRole));
    // The files criterion is the checked library's path followed by CRLF.
    EXPECT_EQ(p.CriteriaFromControls().files, other->path + QStringLiteral("\r\n"));
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    EXPECT_EQ(ResultGuids(*engine), otherGuids);
}

TEST_F(SearchPageTest, CriteriaGoBothWaysBetweenControlsAndRecord)
{
    TSearchPage& p = MakePage();
    TDVASearchData criteria;
    criteria.board = After(KnightUp);
    criteria.type[2] = false;
    criteria.result[4] = false;
    criteria.ecco = TextToEcco(QStringLiteral("C01"));
    criteria.onlyinit = true;
    criteria.pieceonly = true;
    criteria.movecolor = 2;
    criteria.content = QStringLiteral("date:2008");
    criteria.isregexpr = true;
    criteria.red = QStringLiteral("许");
    criteria.black = QStringLiteral("胡");
    criteria.step = -30;
    criteria.files = QStringLiteral("default");
    // SetControls fills every control, and CriteriaFromControls reads them back into a record.
    p.SetControls(criteria);
    TDVASearchData back = p.CriteriaFromControls();
    EXPECT_TRUE(back.files.isEmpty()) << "'default' keeps the tree: all checked";
    back.files = criteria.files;
    EXPECT_TRUE(SameCriteria(back, criteria));
    // A negative step shows as its absolute value, with the direction box on 以上.
    EXPECT_EQ(p.Criteria().Step().value(), 30);
    EXPECT_EQ(p.Criteria().StepDirection().currentText(), QStringLiteral("以上"));

    // Two characters of an opening code are any opening; the modes exclude each other.
    p.Criteria().Ecco().setText(QStringLiteral("C0"));
    p.Criteria().IgnoreOther().click();
    const TDVASearchData edited = p.CriteriaFromControls();
    // C0 has only two characters, so it gives ecco 0.
    EXPECT_EQ(edited.ecco, 0);
    EXPECT_TRUE(edited.ignoreother);
    // Clicking IgnoreOther clears pieceonly, which SetControls had set.
    EXPECT_FALSE(edited.pieceonly);
}

TEST_F(SearchPageTest, DeletingResultsRemovesOnlyWhatWasDeletedAndAnnouncesIt)
{
    // One worker; the expected order below is all of a.dvl, then sub/b.dvl.
    TSearchPage& p = MakePage(1);
    ASSERT_TRUE(Finish([&] { p.StartSearch(); })); // empty board: every record
    ASSERT_EQ(ResultGuids(*engine), QStringList(mainGuids) << otherGuids);
    // Game 1 vanishes from its library behind the page's back.
    {
        TDVL library;
        library.FileName = folder.Path(QStringLiteral("a.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        // Game 1 is deleted directly in the file, so the page's results still list it.
        ASSERT_TRUE(library.DeleteRecordByGuid(mainGuids[1], true));
    }
    SelectRows(p.ResultList(), {0, 1, 6});
    // The confirm handler first returns false, and nothing is deleted.
    confirmAnswer = false;
    p.DeleteSelected();
    EXPECT_EQ(p.Results().rowCount(), 7) << "declined: nothing goes";
    confirmAnswer = true;
    p.DeleteSelected();

    EXPECT_EQ(ResultGuids(*engine), (QStringList{mainGuids[1], mainGuids[2], mainGuids[3], mainGuids[4], mainGuids[5]}))
        << "the row whose record was already gone stays listed";
    EXPECT_EQ(p.Results().rowCount(), 5);
    // Both libraries lost a record, so each is announced once, in this order.
    EXPECT_EQ(announced, (QStringList{folder.Path(QStringLiteral("a.dvl")), folder.Path(QStringLiteral("sub/b.dvl"))}));
    // a.dvl keeps Game 2 onwards: the page deleted Game 0, and Game 1 was deleted before.
    EXPECT_EQ(StoredGuids(folder.Path(QStringLiteral("a.dvl"))), mainGuids.mid(2));
    EXPECT_TRUE(StoredGuids(folder.Path(QStringLiteral("sub/b.dvl"))).isEmpty());
    EXPECT_FALSE(p.ResultList().selectionModel()->hasSelection());
    // Deleting ends any browsing, so the cursor is -1.
    EXPECT_EQ(p.Cursor(), -1);
}

TEST_F(SearchPageTest, ResultsOpenAndStepOneByOne)
{
    TSearchPage& p = MakePage(1);
    p.Board().SetPosition(InitialBoard);
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    ASSERT_EQ(p.Results().rowCount(), 7);
    const QRect cell = p.ResultList().visualRect(p.Results().index(0, 1));
    // The click selects the row. The double click opens it through openResult with the row, the
    // GUID and the searched position as a FEN with red to move.
    QTest::mouseClick(p.ResultList().viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(p.ResultList().viewport(), Qt::LeftButton, {}, cell.center());
    // The record page goes to the searched position.
    const QString fen = PositionToFEN(InitialBoard, pcRed, 0, 1);
    ASSERT_EQ(opened, QStringList{QStringLiteral("0 %1 %2").arg(mainGuids[0], fen)});
    EXPECT_EQ(p.Cursor(), 0);
    EXPECT_FALSE(p.CanOpenNeighbourResult(-1));
    for (int row = 1; row < 7; ++row)
        ASSERT_TRUE(p.OpenNeighbourResult(+1));
    EXPECT_EQ(p.Cursor(), 6);
    EXPECT_FALSE(p.CanOpenNeighbourResult(+1));
    EXPECT_TRUE(opened.last().startsWith(QStringLiteral("6 ") + otherGuids[0]));
    ASSERT_TRUE(p.OpenNeighbourResult(-1));
    EXPECT_EQ(p.Cursor(), 5);
    // A new search ends the browsing.
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    EXPECT_EQ(p.Cursor(), -1);
}

TEST_F(SearchPageTest, CumulativeAndWithinResultsSearches)
{
    TSearchPage& p = MakePage();
    // Turning cumulative on runs a search that empties the results, and the handler stores true.
    ASSERT_TRUE(Finish([&] { p.Criteria().Cumulative().click(); })); // on, and the results cleared
    EXPECT_TRUE(cumulative);
    p.Criteria().Red().setText(QStringLiteral("Red 0"));
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    // Red 0 is the red player of game 0 in both libraries, hence two results.
    EXPECT_EQ(ResultGuids(*engine).size(), 2);
    p.Criteria().Red().setText(QStringLiteral("Red 1"));
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    EXPECT_EQ(p.Results().rowCount(), 3) << "added to the earlier results";
    EXPECT_TRUE(p.InfoText().text().startsWith(QStringLiteral("总共搜索到符合条件的棋谱 3 局")));
    EXPECT_TRUE(p.ClearButton().isEnabled());

    p.Criteria().Red().setText(QStringLiteral("Red 0"));
    // Within narrows the three results to those whose red player is Red 0.
    ASSERT_TRUE(Finish([&] { QTest::mouseClick(&p.WithinButton(), Qt::LeftButton); }));
    EXPECT_EQ(ResultGuids(*engine).size(), 2);
    for (const QString& guid : ResultGuids(*engine))
        EXPECT_TRUE(guid == mainGuids[0] || guid == otherGuids[0]);
    // Clear is also awaited through searchFinished.
    ASSERT_TRUE(Finish([&] { QTest::mouseClick(&p.ClearButton(), Qt::LeftButton); }));
    EXPECT_EQ(p.Results().rowCount(), 0);
    EXPECT_TRUE(p.InfoText().text().isEmpty());
}

TEST_F(SearchPageTest, SeveralContinuationsAddUpAndLeaveTheSettingAsItWas)
{
    auto access = std::make_shared<FailingAccess>();
    TSearchPage& p = MakePage(2, access);
    p.Board().SetPosition(InitialBoard);
    p.Criteria().MoveColor().setCurrentIndex(1);
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    // The summary row is selected too, but only the two continuations are searched, adding up to
    // all seven records.
    SelectRows(p.BranchPage().List(), {0, 1, 2}); // the summary row does not count
    ASSERT_TRUE(Finish([&] { p.BranchPage().SearchButton().click(); }));
    EXPECT_EQ(p.Results().rowCount(), 7);
    EXPECT_EQ(p.BranchPage().Model().rowCount(), 0) << "an added-up search collects no continuations";
    // The cumulative setting is false both before and after the added-up search.
    EXPECT_FALSE(cumulative);
    EXPECT_EQ(p.Criteria().MoveColor().currentIndex(), 2) << "black moves after the continuation";

    // A search that fails part way: the setting still stays, the user hears it.
    p.BranchPage().List().clearSelection();
    // LibraryChanged makes the next search read a.dvl again, and that read now throws in Open.
    engine->LibraryChanged(folder.Path(QStringLiteral("a.dvl")));
    access->fail = true;
    ASSERT_TRUE(Finish([&] { p.SearchPositions({After(CannonCentre), After(KnightUp)}); }));
    EXPECT_FALSE(cumulative);
    // The failure is reported once, with sound false.
    EXPECT_EQ(sounds, QList<bool>{false});
    EXPECT_FALSE(p.Busy());
}

TEST_F(SearchPageTest, PastedFenSetsTheBoardOnlyWhenItIsOne)
{
    TSearchPage& p = MakePage();
    // The FEN is the position after 马二进三, with black to move.
    clipboard = PositionToFEN(After(KnightUp), pcBlack, 0, 1);
    p.PasteFen();
    EXPECT_EQ(p.Board().Position(), After(KnightUp));
    // Appending 600 spaces makes the clipboard text too long to accept.
    clipboard += QString(600, u' ');
    p.Board().SetPosition(EmptyBoard);
    p.PasteFen();
    EXPECT_TRUE(isempty(p.Board().Position())) << "600 characters are refused even when they start like a FEN";
    // Each paste plays one sound: true for the first, false for the refused one.
    EXPECT_EQ(sounds, (QList<bool>{true, false}));
}

TEST_F(SearchPageTest, TheWaitWindowShowsWhileTheIndexLoadsAndItsCancelDropsTheSearch)
{
    TSearchPage& p = MakePage();
    QSignalSpy loading(&p.Runner(), &TSearchRunner::indexLoading);
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    ASSERT_EQ(loading.count(), 2) << "the first search loads the index";
    EXPECT_FALSE(p.WaitWindow().isVisible());
    EXPECT_EQ(p.WaitWindow().windowTitle(), QStringLiteral("载入索引"));

    // A changed library is read again at the next search: the user gives up waiting.
    engine->LibraryChanged(folder.Path(QStringLiteral("a.dvl")));
    QSignalSpy finished(&p, &TSearchPage::searchFinished);
    p.StartSearch();
    ASSERT_TRUE(p.Busy());
    // Cancelling the wait window while busy drops the search.
    p.WaitWindow().CancelButton().click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.Busy(); }, 20000));
    // A short wait lets any queued searchFinished be delivered before the spy count is checked.
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(p.Results().rowCount(), 0);
    EXPECT_EQ(p.InfoText().text(), QStringLiteral("搜索已取消"));
    // The next search works as usual.
    ASSERT_TRUE(Finish([&] { p.StartSearch(); }));
    EXPECT_EQ(p.Results().rowCount(), 7);
}

TEST_F(SearchPageTest, TheOpeningPickerListsTheShippedNamedOpenings)
{
    QFile table(QStringLiteral(DV_DATA_DIR "/Datas/ecco-codes.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The items are built from the shipped table's text, each as a code followed by a name.
    const QStringList items = EccoPickerItems(QString::fromUtf8(table.readAll()));
    ASSERT_EQ(items.size(), 259);
    EXPECT_EQ(items.front(), QStringLiteral("A01 上仕局"));
    EXPECT_EQ(items.back(), QStringLiteral("E48 对兵转兵底炮对左中炮"));

    TSearchPage& p = MakePage();
    QString asked;
    TSearchPage::THandlers h;
    // The handler builds the picker without showing it and returns the code that Preselect chose.
    h.pickEcco = [&](const QString& code) {
        asked = code;
        TEccoPickerDialog dialog(items);
        dialog.Preselect(code);
        return dialog.Code();
    };
    p.SetHandlers(h);
    p.Criteria().Ecco().setText(QStringLiteral("B2"));
    p.PickEcco();
    EXPECT_EQ(asked, QStringLiteral("B2"));
    EXPECT_EQ(p.Criteria().Ecco().text(), QStringLiteral("A01")) << "no item starts with it: the first";
    p.Criteria().Ecco().setText(QStringLiteral("C45"));
    p.PickEcco();
    EXPECT_EQ(p.Criteria().Ecco().text(), QStringLiteral("C45"));
    // The picked code reaches the criteria as TextToEcco converts it.
    EXPECT_EQ(p.CriteriaFromControls().ecco, TextToEcco(QStringLiteral("C45")));
}
