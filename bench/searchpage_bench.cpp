// The search page offscreen: from a click on "开始搜索" to the first result
// row painted in the result list, the search running on its own thread.
//   FirstRowAfterSearch/initial   the starting position (every game matches)
//   FirstRowAfterSearch/cannon    after 炮二平五 (a common reply position)
// over the 1391-game sample library (the index already loaded: the first
// search after start-up loads it, measured apart as IndexLoadAndFirstRow).
// DV_BENCH_SEARCH_FOLDER names another library folder instead (for example
// the million-record folder the search benchmarks generate).

#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/PinyinFirst.h"
#include "catalog/SearchResultModel.h"
#include "catalog/gui/SearchPage.h"
#include "core/Rules.h"
#include "presentation/BoardLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace dv;

namespace {

QString libraryFolder()
{
    const QString chosen = qEnvironmentVariable("DV_BENCH_SEARCH_FOLDER");
    if (!chosen.isEmpty())
        return chosen;
    static QTemporaryDir dir;
    static const bool copied = [] {
        QDir().mkpath(dir.filePath(QStringLiteral("DVL")));
        return QFile::copy(QStringLiteral(DV_SAMPLE_LIBRARY), dir.filePath(QStringLiteral("DVL/sample.dvl")));
    }();
    if (!copied)
        qFatal("cannot copy the sample library");
    return dir.filePath(QStringLiteral("DVL")) + u'/';
}

// Notes when the result list's viewport paints while it shows rows.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(TSearchPage& page) : m_page(page)
    {
        page.ResultList().viewport()->installEventFilter(this);
        connect(&page, &TSearchPage::searchFinished, this, [this] { finished = true; });
    }
    bool finished = false;
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && finished && m_page.Results().rowCount() > 0)
            painted = true;
        return false;
    }

private:
    TSearchPage& m_page;
};

struct PageRig {
    PageRig()
    {
        engine = std::make_unique<TDVASearchImpl>(std::make_shared<TDVLSearchAccess>(), nullptr, false, 0);
        engine->Initialize(libraryFolder());
        page = std::make_unique<TSearchPage>(*engine, pinyin, lgSimplified, [](const QString& s) { return s; });
        page->SetRootFolder(libraryFolder());
        page->resize(1200, 800);
        page->show();
        watch = std::make_unique<PaintWatch>(*page);
    }
    ~PageRig()
    {
        watch.reset();
        page.reset();
        engine->Finalize();
    }

    // Clicks the button and lets events run until the first row is painted.
    void SearchToFirstRow()
    {
        watch->painted = watch->finished = false;
        page->StartButton().click();
        while (!watch->painted && !(watch->finished && page->Results().rowCount() == 0))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    TPinyinFirst pinyin;
    std::unique_ptr<TDVASearchImpl> engine;
    std::unique_ptr<TSearchPage> page;
    std::unique_ptr<PaintWatch> watch;
};

void FirstRowAfterSearch(benchmark::State& state)
{
    PageRig rig;
    TBoard board = InitialBoard;
    if (state.range(0) == 1)
        move(board, 7, 7, 4, 7);
    rig.page->Board().SetPosition(board);
    rig.SearchToFirstRow(); // loads the index
    for (auto _ : state)
        rig.SearchToFirstRow();
    state.counters["results"] = rig.page->Results().rowCount();
    state.counters["records"] = rig.engine->EntryCount();
}
BENCHMARK(FirstRowAfterSearch)->ArgName("cannon")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void IndexLoadAndFirstRow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(libraryFolder() + QStringLiteral("DVARecord.idx"));
        auto rig = std::make_unique<PageRig>();
        rig->page->Board().SetPosition(InitialBoard);
        state.ResumeTiming();
        rig->SearchToFirstRow();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(IndexLoadAndFirstRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
