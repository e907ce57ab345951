// PGN reading: a real 1391-game collection read whole, game by game, and
// single games that grow (comments and variations after every move, and
// text built to break a reader) to show that reading stays linear in the
// text's length: the fitted complexity should be O(N).

#include "formats/XQPGNFile.h"

#include <QFile>

#include <benchmark/benchmark.h>


using namespace dv;

namespace {

const QString Collection = QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn");

// Every game of the collection, each read into a tree, the file decoded
// once per run as a fresh format object does.
void BM_PgnCollectionWhole(benchmark::State& state)
{
    qint64 games = 0;
    for (auto _ : state) {
        TXQPGNFile format;
        const int count = format.GameCount(Collection);
        for (int i = 0; i < count; ++i) {
            TXQDataHeader header;
            auto root = NewRootNode();
            if (format.LoadGameFromFile(Collection, i, header, *root) != xrOK)
                state.SkipWithError("a game did not read");
        }
        games += count;
    }
    state.SetItemsProcessed(games);
    state.SetBytesProcessed(state.iterations() * QFile(Collection).size());
}
BENCHMARK(BM_PgnCollectionWhole)->Unit(benchmark::kMillisecond);

// One game of `plies` moves in coordinates, the knights going out and back,
// each move followed by a comment and a one-move variation.
QString annotatedGame(int plies)
{
    const char* const moves[] = {"H0-G2", "H9-G7", "G2-H0", "G7-H9"};
    const char* const others[] = {"B0-C2", "B9-C7", "B0-C2", "B9-C7"};
    QString text = QStringLiteral("[Game \"Chinese Chess\"]\n");
    for (int ply = 0; ply < plies; ++ply) {
        if (ply % 2 == 0)
            text += QStringLiteral("%1. ").arg(ply / 2 + 1);
        text += QStringLiteral("%1 {第%2步} (%3) ").arg(QLatin1String(moves[ply % 4])).arg(ply + 1).arg(QLatin1String(others[ply % 4]));
    }
    return text;
}

void readGrowing(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        TXQPGNFile format;
        TXQDataHeader header;
        auto root = NewRootNode();
        benchmark::DoNotOptimize(format.LoadFromText(text, header, *root));
    }
    state.SetComplexityN(text.size());
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_PgnAnnotatedGame(benchmark::State& state)
{
    const int plies = int(state.range(0));
    const QString text = annotatedGame(plies);
    TXQPGNFile format;
    TXQDataHeader header;
    auto root = NewRootNode();
    int nodes = 0;
    if (format.LoadFromText(text, header, *root) == xrOK)
        ForEachNode(*root, [&](const TMoveNode&) { ++nodes; });
    if (nodes != 2 * plies + 1)
        state.SkipWithError("the game does not read whole");
    readGrowing(state, text);
}
BENCHMARK(BM_PgnAnnotatedGame)->RangeMultiplier(4)->Range(250, 64000)->Complexity()->Unit(benchmark::kMillisecond);

// Braces, brackets and tags that never close, and parentheses nested without
// end, after one move.
void BM_PgnHostile(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString text = QStringLiteral("1. 炮二平五 ") + QStringLiteral("{").repeated(n) + QStringLiteral("[").repeated(n) +
                         QStringLiteral("[Event \"").repeated(n) + QStringLiteral("(1. 兵七进一 ").repeated(n);
    readGrowing(state, text);
}
BENCHMARK(BM_PgnHostile)->RangeMultiplier(4)->Range(1000, 256000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
