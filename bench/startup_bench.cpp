// Start-up of the main window with a record on the command line: from the
// window's construction to the first paint of the board with the record
// open (run-once done), under the offscreen platform.

#include "app/InstallCoreServices.h"
#include "app/RegData.h"
#include "app/gui/DVAMainForm.h"
#include "support/ScriptedDialogs.h"
#include "presentation/BoardBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace dv;

namespace {

// Notes the first paint of a widget.
class TPaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void BM_StartupToFirstPaint(benchmark::State& state)
{
    QTemporaryDir folder;
    TRegData settings(folder.path());
    settings.Write(rkLibraryPath, QStringLiteral("DVL\\")); // not a first start
    installCoreServices(settings);
    double first = -1;
    double constructed = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TMainFormSetup setup;
        setup.settings = &settings;
        setup.folders = TProgramFolders(folder.path(), QStringLiteral(DV_DATA_DIR));
        setup.commandLine = QStringLiteral(DV_SAMPLE_RECORD);
        setup.dialogs = std::make_unique<test::TScriptedDialogs>();
        auto form = std::make_unique<TDVAMainForm>(std::move(setup));
        constructed += double(clock.nsecsElapsed()) / 1e6;
        TPaintWatch watch;
        form->Board().installEventFilter(&watch);
        form->show();
        // Checked on every turn of the event loop, so the figure is not
        // rounded up to a polling interval.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (form->RunOnceDone() && watch.painted && form->Record().count() > 0)
                loop.quit();
        });
        check.start(0);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        check.stop();
        if (first < 0)
            first = double(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        form->Board().removeEventFilter(&watch);
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
    state.counters["construct_ms"] = benchmark::Counter(constructed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
