// The record file formats on many small records: 10,000 records of 100
// plies, every move with a comment, written and read in memory the way a
// library stores and reads them. Items per second are records per second.

#include "formats/XQDVFFile.h"
#include "formats/XQDVRFile.h"

#include "core/MoveGen.h"
#include "core/Rules.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <random>

using namespace dv;

namespace {

// Each timed iteration handles 10,000 records by cycling through the 100 distinct games with i %
// DistinctRecords, so, for example, record 150 reuses game 50.
constexpr int RecordsPerRun = 10000;
constexpr int DistinctRecords = 100;
constexpr int Plies = 100;

// The root node is made when a Record is constructed, and the tree is held by unique_ptr, so a
// Record can be moved but not copied.
struct Record {
    TXQDataHeader header;
    std::unique_ptr<TMoveNode> root = NewRootNode();
};

// A game of legal moves chosen at random (it may end early in a mate).
Record randomGame(unsigned seed)
{
    Record r;
    NewRecordHeader(r.header, lgSimplified);
    r.header.name = QStringLiteral("测试棋局 %1").arg(seed);
    r.header.red = QStringLiteral("红方棋手");
    r.header.black = QStringLiteral("黑方棋手");
    r.header.guid = QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    // The generator is seeded from the caller's seed, so the same seed gives the same game on
    // every run.
    std::mt19937 random(seed);
    TBoard board = InitialBoard;
    TPieceColor side = pcRed;
    TMoveNode* node = r.root.get();
    for (int ply = 0; ply < Plies; ++ply) {
        const std::vector<TMove> moves = legalMoves(board, side);
        // If the side to move has no legal move, the game ends here with fewer than 100 plies.
        if (moves.empty())
            break;
        const TMove mv = moves[random() % moves.size()];
        auto next = NewMoveNode();
        next->from = {std::int8_t(mv.fx), std::int8_t(mv.fy)};
        next->to = {std::int8_t(mv.tx), std::int8_t(mv.ty)};
        next->comment = QStringLiteral("第%1步的注释：这步棋值得一看。").arg(ply + 1);
        // AppendChild returns the node it added, so each move becomes the child of the one before
        // and the tree is a single line with no variations.
        node = AppendChild(*node, std::move(next));
        // The board is updated only after the node is stored, so that the next ply's legalMoves
        // sees the new position for the other side.
        move(board, mv.fx, mv.fy, mv.tx, mv.ty);
        side = opponent(side);
    }
    return r;
}

const std::vector<Record>& records()
{
    // The list is built on the first call only, from seeds 1 to 100, and later calls share it.
    static const std::vector<Record> all = [] {
        std::vector<Record> list;
        for (int i = 0; i < DistinctRecords; ++i)
            list.push_back(randomGame(unsigned(i + 1)));
        return list;
    }();
    return all;
}

// Every record is encoded once, outside the timed loops, so the read benchmarks measure decoding
// alone.
std::vector<QByteArray> dvrStreams()
{
    std::vector<QByteArray> streams;
    for (const Record& r : records())
        streams.push_back(TXQDVRFile().SaveToBytes(r.header, *r.root));
    return streams;
}

std::vector<QByteArray> dvfDocuments()
{
    std::vector<QByteArray> documents;
    for (const Record& r : records()) {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        TXQDVFFile().SaveToStream(stream, r.header, *r.root);
        documents.push_back(stream.data());
    }
    return documents;
}

void BM_DvrWrite(benchmark::State& state)
{
    const auto& list = records();
    TXQDVRFile dvr;
    // The byte count adds up over all iterations, so SetBytesProcessed reports the whole run's
    // bytes per second.
    std::int64_t bytes = 0;
    for (auto _ : state)
        for (int i = 0; i < RecordsPerRun; ++i) {
            const Record& r = list[size_t(i % DistinctRecords)];
            const QByteArray stream = dvr.SaveToBytes(r.header, *r.root);
            bytes += stream.size();
            benchmark::DoNotOptimize(stream.data());
        }
    // Items are iterations times 10,000, so items per second are records per second.
    state.SetItemsProcessed(state.iterations() * RecordsPerRun);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DvrWrite)->Unit(benchmark::kMillisecond);

void BM_DvrRead(benchmark::State& state)
{
    const std::vector<QByteArray> streams = dvrStreams();
    TXQDVRFile dvr;
    // The header and the root are reused for every load, so allocating them is not part of the
    // timing.
    TXQDataHeader header;
    auto root = NewRootNode();
    std::int64_t bytes = 0;
    for (auto _ : state)
        for (int i = 0; i < RecordsPerRun; ++i) {
            const QByteArray& stream = streams[size_t(i % DistinctRecords)];
            if (dvr.LoadFromBytes(stream, header, *root) != xrOK)
                state.SkipWithError("a record did not read");
            bytes += stream.size();
        }
    state.SetItemsProcessed(state.iterations() * RecordsPerRun);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DvrRead)->Unit(benchmark::kMillisecond);

// The header alone, as a library lists and indexes its records.
void BM_DvrReadHeader(benchmark::State& state)
{
    const std::vector<QByteArray> streams = dvrStreams();
    TXQDVRFile dvr;
    TXQDataHeader header;
    for (auto _ : state)
        for (int i = 0; i < RecordsPerRun; ++i) {
            // A new QBuffer is made for each record, so every header read starts at the first byte
            // of its stream.
            QBuffer stream;
            stream.setData(streams[size_t(i % DistinctRecords)]);
            stream.open(QIODevice::ReadOnly);
            if (dvr.ReadHeader(stream, header) != xrOK)
                state.SkipWithError("a header did not read");
        }
    state.SetItemsProcessed(state.iterations() * RecordsPerRun);
}
BENCHMARK(BM_DvrReadHeader)->Unit(benchmark::kMillisecond);

void BM_DvfWrite(benchmark::State& state)
{
    const auto& list = records();
    TXQDVFFile dvf;
    for (auto _ : state)
        for (int i = 0; i < RecordsPerRun; ++i) {
            const Record& r = list[size_t(i % DistinctRecords)];
            QBuffer stream;
            stream.open(QIODevice::WriteOnly);
            dvf.SaveToStream(stream, r.header, *r.root);
            // DoNotOptimize on the buffer's bytes keeps the compiler from dropping the write as
            // unused work.
            benchmark::DoNotOptimize(stream.data().data());
        }
    state.SetItemsProcessed(state.iterations() * RecordsPerRun);
}
BENCHMARK(BM_DvfWrite)->Unit(benchmark::kMillisecond);

void BM_DvfRead(benchmark::State& state)
{
    // The DVF documents are made once before timing, as the DVR streams are for the DVR read.
    const std::vector<QByteArray> documents = dvfDocuments();
    TXQDVFFile dvf;
    TXQDataHeader header;
    auto root = NewRootNode();
    for (auto _ : state)
        for (int i = 0; i < RecordsPerRun; ++i)
            if (dvf.LoadFromBytes(documents[size_t(i % DistinctRecords)], header, *root) != xrOK)
                state.SkipWithError("a document did not read");
    state.SetItemsProcessed(state.iterations() * RecordsPerRun);
}
BENCHMARK(BM_DvfRead)->Unit(benchmark::kMillisecond);

} // namespace
