// The analysis pane of the record page with the real engine in both
// protocols and with engines that misbehave: lines with their variations,
// the pane following the user's navigation, a line added as one undo step,
// and screenshots in both interface scripts.

#include "MainWindowFixture.h"

#include "app/engine/EngineSettingsStore.h"
#include "app/gui/AnalysisPane.h"
#include "engines/EngineAnalysis.h"
#include "engines/EngineTestSupport.h"
#include "engines/UCCIRecordPosition.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace dv;
using namespace dv::test;

namespace {

class AnalysisWindowTest : public MainWindowFixture {
protected:
    void StoreMaster(const QString& path, TEngineProtocol protocol)
    {
        TEngineSettings master;
        master.path = path;
        master.protocol = protocol;
        WriteEngineSettings(*settings, MasterEngine, master);
    }

    TAnalysisPane& Pane() { return *form->findChild<TAnalysisPane*>(QStringLiteral("paneAnalysis")); }
    TEngineAnalysis& Analysis() { return *form->findChild<TEngineAnalysis*>(); }
    QTreeWidget& Table() { return *Pane().findChild<QTreeWidget*>(QStringLiteral("tvAnalysis")); }
    QPushButton& Button(const char* name) { return *Pane().findChild<QPushButton*>(QLatin1String(name)); }

    QString Dump()
    {
        QStringList rows{Analysis().ErrorText(), QString::number(Analysis().State())};
        for (int i = 0; i < Table().topLevelItemCount(); ++i)
            for (int c = 0; c < 4; ++c)
                rows << Table().topLevelItem(i)->text(c);
        return rows.join(QLatin1Char('|'));
    }

    // The rows, each with a variation of at least `moves` moves at `depth` or deeper.
    bool RowsShown(int rows, int depth, int moves = 3)
    {
        if (Table().topLevelItemCount() < rows)
            return false;
        for (int i = 0; i < rows; ++i) {
            const QTreeWidgetItem* row = Table().topLevelItem(i);
            if (row->text(0).toInt() < depth || row->text(3).split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < moves)
                return false;
        }
        return true;
    }
};

} // namespace

// Two lines of analysis at the 20th ply of the sample record, in Chinese
// notation with Red's score; going back a move analyses that position; the
// best line enters the record as one undo step.
TEST_F(AnalysisWindowTest, LinesFollowTheRecordAndEnterItAsOneEdit)
{
    DV_REQUIRE_FAIRY_STOCKFISH();
    struct Shot {
        TLanguage language;
        TEngineProtocol protocol;
        const char* file;
        const char* start;
        const char* stop;
    };
    const Shot shots[] = {
        {lgSimplified, epUCCI, "analysis-simplified.png", "开始分析", "停止分析"},
        {lgTraditional, epUCI, "analysis-traditional.png", "開始分析", "停止分析"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        StoreMaster(FairyStockfishPath, shot.protocol);
        settings->Write(rkAnalysisLines, 2);
        Start(CopyIn(SampleRecord(), QStringLiteral("sample.dvr")), shot.language);
        form->resize(1200, 800);
        Record().gohere(20);
        QCoreApplication::processEvents();
        EXPECT_EQ(Button("btnAnalyse").text(), QString::fromUtf8(shot.start));
        EXPECT_FALSE(Button("btnAnalysisAddLine").isEnabled());

        Button("btnAnalyse").click();
        EXPECT_EQ(Button("btnAnalyse").text(), QString::fromUtf8(shot.stop));
        ASSERT_TRUE(QTest::qWaitFor([&] { return RowsShown(2, 8); }, 30000)) << Dump().toStdString();
        EXPECT_EQ(Analysis().Protocol(), shot.protocol);
        // The variation is named for the position: its first move is one of Red's (ply 20 done).
        const TAnalysisLine best = Analysis().Lines().front();
        ASSERT_FALSE(best.pv.empty());
        EXPECT_EQ(Record().board().at(best.pv[0].fx, best.pv[0].fy).Color, Record().currcolor());
        EXPECT_EQ(Table().topLevelItem(0)->text(3), best.names.join(QLatin1Char(' ')));
        EXPECT_EQ(Table().topLevelItem(0)->text(1), AnalysisScoreText(best));
        EXPECT_FALSE(Table().topLevelItem(0)->text(2).isEmpty()); // nodes per second

        const QImage image = form->grab().toImage();
        QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
        ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + QLatin1String(shot.file)));

        // Navigation: the lines are cleared and come back for the new position.
        form->GoToMove(19);
        EXPECT_EQ(EnginePositionCommand(epUCCI, Analysis().Position()),
                  EnginePositionCommand(epUCCI, UCCIPositionFromRecord(Record())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return RowsShown(1, 4, 1); }, 30000));
        EXPECT_EQ(Record().board().at(Analysis().Lines().front().pv[0].fx, Analysis().Lines().front().pv[0].fy).Color,
                  Record().currcolor());

        // "加为变着": the best line, below the current node, one undo step.
        const std::vector<TMove> line = Analysis().Lines().front().pv;
        Button("btnAnalyse").click(); // stopped, the lines stay for the choice
        EXPECT_FALSE(Analysis().IsRunning());
        const int nodes = Record().NodeCount();
        const int undos = Record().undoCount();
        ASSERT_TRUE(Button("btnAnalysisAddLine").isEnabled());
        Button("btnAnalysisAddLine").click();
        QCoreApplication::processEvents();
        EXPECT_EQ(Record().no(), 19);
        EXPECT_EQ(Record().undoCount(), undos + 1);
        EXPECT_GT(Record().NodeCount(), nodes);
        for (const TMove m : line) {
            Record().Next();
            EXPECT_EQ(Record().currmovenode().from.x, m.fx);
            EXPECT_EQ(Record().currmovenode().to.y, m.ty);
        }
        Record().gohere(19);
        Trigger(Action("actEditUndo"));
        EXPECT_EQ(Record().NodeCount(), nodes);
        TearDown();
    }
}

// An engine that garbles its lines, one that never answers and one that
// cannot start: the window stays usable, navigation goes on, the pane says
// what it can and stops when asked.
TEST_F(AnalysisWindowTest, MisbehavingEnginesLeaveThePaneUsable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QString script;
        const char* rowText; // the variation shown
        const char* status;
    };
    const Case cases[] = {
        {"garbles", QStringLiteral("while read -r line; do case \"$line\" in go*) "
                                   "printf 'info \\001\\377\\ninfo depth 2 score 9 pv h2e2 h9g7 z0z0\\nbestmove\\n' ;; "
                                   "quit*) exit 0 ;; esac; done\n"),
         "炮二平五 马８进７", "分析中"},
        {"never answers", QStringLiteral("while read -r line; do :; done\n"), "", "等待引擎分析..."},
        {"cannot start", QString(), "", "分析引擎无法启动"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.script.isEmpty() ? dir.filePath(QStringLiteral("plain"))
                                                : writeScript(dir, QString::fromLatin1(c.name).replace(u' ', u'-'), c.script);
        if (c.script.isEmpty()) {
            QFile plain(path);
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            plain.write("not a program");
        }
        StoreMaster(path, epUCCI);
        Start();
        QElapsedTimer clock;
        clock.start();
        Button("btnAnalyse").click();
        EXPECT_LT(clock.elapsed(), 1000);
        QTest::qWait(600);
        const QString shown = Table().topLevelItemCount() ? Table().topLevelItem(0)->text(3) : QString();
        EXPECT_EQ(shown, QString::fromUtf8(c.rowText));
        const QLabel* status = Pane().findChild<QLabel*>(QStringLiteral("lblAnalysisStatus"));
        EXPECT_TRUE(status->text().startsWith(QString::fromUtf8(c.status))) << status->text().toStdString();
        // The user goes on: a move on the board, the analysis follows at once.
        clock.restart();
        MoveByMouse(7, 7, 4, 7);
        EXPECT_EQ(Record().no(), 1);
        EXPECT_LT(clock.elapsed(), 1000);
        if (Analysis().IsRunning())
            Button("btnAnalyse").click();
        EXPECT_FALSE(Analysis().IsRunning());
        EXPECT_TRUE(dialogs->messages.empty());
        TearDown();
    }
}
