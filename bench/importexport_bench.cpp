// Importing a folder of text records into a library, as the library page's
// "从文件夹导入指定格式" does: 10,000 files (DV_BENCH_RECORDS changes the
// count), each one game of the 1391-game PGN collection written by the text
// exporter, in GBK as older forum and site files are, so the encoding guess
// runs its whole way.
//   TextFolderIntoLibrary  the text importer on every file, into a new library
//   PgnFolderIntoLibrary   the reference: the same games as one PGN file each,
//                          through the record formats' import
// Items per second are records stored per second of wall time (the files
// are read from the disk cache after the first run).

#include "importexport/ImportFiles.h"
#include "importexport/XQTextExport.h"
#include "importexport/XQTextImport.h"

#include "formats/FileCtrlManage.h"
#include "formats/XQPGNFile.h"
#include "library/RecordImport.h"
#include "record/MoveManage.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace dv;

namespace {

const QString Collection = QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn");

int recordCount()
{
    const int n = qEnvironmentVariableIntValue("DV_BENCH_RECORDS");
    return n > 0 ? n : 10000;
}

// The two folders, written once: text/NNNNN.txt and pgn/NNNNN.pgn.
class Corpus {
public:
    Corpus()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("text"));
        QDir(m_dir.path()).mkpath(QStringLiteral("pgn"));
        TXQPGNFile pgn;
        TXQTextExport exporter;
        QStringEncoder gbk("GBK");
        const int games = pgn.GameCount(Collection);
        const int count = recordCount();
        for (int i = 0; i < count && games > 0; ++i) {
            TMoveManage record;
            record.KeepsUndo = false;
            record.NewRecord();
            if (pgn.LoadGameFromFile(Collection, i % games, record.header, record.rootmovenode()) != xrOK)
                continue;
            record.ValidateTree();
            const QString name = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            QFile text(m_dir.filePath(QStringLiteral("text/") + name + QStringLiteral(".txt")));
            if (!text.open(QIODevice::WriteOnly))
                return;
            text.write(gbk.encode(exporter.Export(record)));
            if (pgn.SaveToFile(m_dir.filePath(QStringLiteral("pgn/") + name + QStringLiteral(".pgn")), record.header,
                               record.rootmovenode()) != xrOK)
                return;
            ++m_written;
        }
    }
    int written() const { return m_written; }
    QString folder(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QString library() const { return m_dir.filePath(QStringLiteral("target.dvl")); }

private:
    QTemporaryDir m_dir;
    int m_written = 0;
};

Corpus& corpus()
{
    static Corpus c;
    return c;
}

// Imports the files into a new library; the records stored.
int importInto(const QString& path, TRecordFileSource* source, const TFileCtrlManage* registry, const QStringList& files)
{
    QFile::remove(path);
    TDVL library;
    library.FileName = path;
    if (library.Open(true) != lsOK)
        return -1;
    TRecordImportOptions options;
    options.titleWithExtension = true;
    const TRecordImportCounts counts = source ? ImportRecordFiles(library, *source, files, options)
                                              : ImportRecordFiles(library, *registry, files, options);
    library.Close();
    return counts.added;
}

void report(benchmark::State& state, qint64 stored)
{
    state.SetItemsProcessed(stored);
    state.counters["records"] = double(stored) / double(state.iterations());
}

void BM_TextFolderIntoLibrary(benchmark::State& state)
{
    Corpus& c = corpus();
    qint64 stored = 0;
    for (auto _ : state) {
        // The walk of the folder is part of the command.
        const QStringList files = ImportFolderFiles(c.folder("text"));
        TXQTextImport importer;
        TImportFileSource source(importer);
        const int added = importInto(c.library(), &source, nullptr, files);
        if (added != c.written())
            state.SkipWithError("not every text record was stored");
        stored += added;
    }
    report(state, stored);
}
BENCHMARK(BM_TextFolderIntoLibrary)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);

void BM_PgnFolderIntoLibrary(benchmark::State& state)
{
    Corpus& c = corpus();
    TFileCtrlManage registry;
    qint64 stored = 0;
    for (auto _ : state) {
        const QStringList files = QDir(c.folder("pgn")).entryList({QStringLiteral("*.pgn")}, QDir::Files, QDir::Name);
        QStringList paths;
        for (const QString& file : files)
            paths << c.folder("pgn") + u'/' + file;
        const int added = importInto(c.library(), nullptr, &registry, paths);
        if (added != c.written())
            state.SkipWithError("not every PGN record was stored");
        stored += added;
    }
    report(state, stored);
}
BENCHMARK(BM_PgnFolderIntoLibrary)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
