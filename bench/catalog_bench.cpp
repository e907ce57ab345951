// The library page's record list on a large library: about 100,000 real
// games (the 1391-game sample library, copied under fresh GUIDs).
//   ListLibrary       selecting the library: open it, read every header
//                     once, and make the texts of the first screen of rows
//   ListFullHeaders   the same reading, keeping a copy of every whole header
//                     per row instead of the shown columns' values (reference)
//   SortByTitle       sorting the listed rows by title, ascending, then
//                     descending (the header clicked twice)
// DV_BENCH_COPIES sets the number of copies of the 1391 games (default 72).

#include "catalog/RecordListModel.h"

#include "formats/GuidBytes.h"
#include "library/DVLrw.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace dv;

namespace {

int copies()
{
    const int n = qEnvironmentVariableIntValue("DV_BENCH_COPIES");
    return n > 0 ? n : 72;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The sample library's games, copied until the library is large.
const QString& corpus()
{
    static const QString path = [] {
        TDVL source;
        source.FileName = QStringLiteral(DV_SAMPLE_LIBRARY);
        source.ReadOnly = true;
        if (source.Open(false) != lsOK)
            qFatal("cannot open the sample library");
        std::vector<QByteArray> games;
        for (int i = 0; i < source.RecordCount(); ++i) {
            QByteArray bytes;
            if (source.ReadRecordBytes(i, bytes))
                games.push_back(bytes);
        }
        const QString p = folder().filePath(QStringLiteral("large.dvl"));
        TDVL library;
        library.FileName = p;
        if (library.Open(true) != lsOK)
            qFatal("cannot make the benchmark library");
        library.SetNameListMode(true);
        for (int c = 0; c < copies(); ++c)
            for (QByteArray bytes : games) {
                NewGuidBytes(bytes.data() + 20); // the GUID opens the header block
                if (!library.AddRecordBytes(bytes))
                    qFatal("cannot add a record");
            }
        return p;
    }();
    return path;
}

// The widths the settings give by default.
std::array<int, 35> defaultWidths()
{
    std::array<int, 35> widths{};
    widths[0] = 250;
    widths[4] = 200;
    widths[11] = 80;
    widths[15] = 80;
    widths[28] = 40;
    widths[30] = 40;
    return widths;
}

void openCorpus(TDVL& library)
{
    library.FileName = corpus();
    library.ReadOnly = true;
    if (library.Open(false) != lsOK)
        qFatal("cannot open the benchmark library");
}

long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

constexpr int ScreenRows = 40;

void ListLibrary(benchmark::State& state)
{
    corpus();
    const auto widths = defaultWidths();
    long grown = 0;
    for (auto _ : state) {
        TRecordListModel model;
        model.SetColumnWidths(widths);
        const long before = residentKilobytes();
        TDVL library;
        openCorpus(library);
        model.Load(library);
        library.Close();
        for (int row = 0; row < ScreenRows; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.index(row, column).data());
        state.counters["rows"] = model.rowCount();
        // Later runs reuse the memory the earlier ones freed: keep the largest.
        grown = std::max(grown, residentKilobytes() - before);
    }
    state.counters["residentMB"] = double(grown) / 1024;
}
BENCHMARK(ListLibrary)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void ListFullHeaders(benchmark::State& state)
{
    corpus();
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKilobytes();
        TDVL library;
        openCorpus(library);
        std::vector<TXQDataHeader> headers(std::size_t(library.RecordCount()));
        for (int i = 0; i < library.RecordCount(); ++i)
            library.ReadRecordHeader(i, headers[std::size_t(i)]);
        state.counters["rows"] = double(headers.size());
        grown = std::max(grown, residentKilobytes() - before);
    }
    state.counters["residentMB"] = double(grown) / 1024;
}
BENCHMARK(ListFullHeaders)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void SortByTitle(benchmark::State& state)
{
    TRecordListModel model;
    model.SetColumnWidths(defaultWidths());
    {
        TDVL library;
        openCorpus(library);
        model.Load(library);
    }
    for (auto _ : state) {
        state.PauseTiming();
        model.SortBy(0);
        state.ResumeTiming();
        model.SortBy(1);
        model.SortBy(1);
        benchmark::DoNotOptimize(model.index(0, 1).data());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(SortByTitle)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
