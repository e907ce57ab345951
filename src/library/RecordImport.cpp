/*
 * Imports games from record files into an open library. TFormatFileSource reads each file with the
 * registry's format for its extension. TImport first counts every file's games to get a progress
 * total. It then loads each game, checks its move tree, titles it after its file when it has no
 * title, and adds it, where a record with the same GUID is replaced. Failures and cut records are
 * counted and reported through the option callbacks, and cancelling is checked after every game.
 */
#include "RecordImport.h"

#include "formats/FileCtrlManage.h"
#include "record/MoveManage.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace dv {

namespace {

// A title and a source for records whose file gives none.
void nameAfterFile(TXQDataHeader& header, const QString& file, bool withExtension)
{
    const QString fileName = QFileInfo(file).fileName();
    const QString name = header.name.trimmed();
    // A title that is blank or one of the two default untitled names is replaced by the file name.
    if (name.isEmpty() || name == QStringLiteral("未命名") || name == QStringLiteral("无标题")) {
        QString title = fileName;
        const QString extension = QLatin1Char('.') + QFileInfo(file).suffix();
        // The first case-insensitive match of the extension is removed, so "Game.PGN" becomes
        // "Game"; a file without a suffix gives just ".", which the size check skips.
        if (const qsizetype at = title.indexOf(extension, 0, Qt::CaseInsensitive);
            !withExtension && extension.size() > 1 && at >= 0)
            title.remove(at, extension.size());
        header.name = title;
    }
    if (header.from.isEmpty())
        header.from = fileName;
}

// The record formats of a registry, chosen by each file's extension.
class TFormatFileSource final : public TRecordFileSource {
public:
    explicit TFormatFileSource(const TFileCtrlManage& registry) : m_registry(registry) {}

    bool Reads(const QString& file) const override { return m_registry.FormatFor(file, true); }
    int GameCount(const QString& file) override
    {
        TXQFile* format = m_registry.FormatFor(file, true);
        return format ? format->GameCount(file) : 0;
    }
    TXQFileResult LoadGame(const QString& file, int game, TXQDataHeader& header, TMoveNode& root) override
    {
        // m_last remembers the format of the last load, so LastErrorDetail asks that same format.
        m_last = m_registry.FormatFor(file, true);
        return m_last ? m_last->LoadGameFromFile(file, game, header, root) : xrUnsupported;
    }
    QString LastErrorDetail() const override { return m_last ? m_last->LastErrorDetail() : QString(); }

private:
    const TFileCtrlManage& m_registry;
    TXQFile* m_last = nullptr;
};

class TImport {
public:
    TImport(TDVL& library, const TRecordImportOptions& options) : m_library(library), m_options(options) {}

    TRecordImportCounts Run(TRecordFileSource& source, const QStringList& files)
    {
        // Every file's games are counted first, so that progress has a total.
        std::vector<bool> readable;
        std::vector<int> games;
        for (const QString& file : files) {
            readable.push_back(source.Reads(file));
            // An unreadable file, or one that counts zero games, still takes one step, so every
            // file is either tried or reported at least once.
            games.push_back(readable.back() ? std::max(1, source.GameCount(file)) : 1);
            m_total += games.back();
        }
        m_library.SetNameListMode(true);
        for (qsizetype i = 0; i < files.size(); ++i) {
            for (int game = 0; game < games[size_t(i)]; ++game) {
                TRecordImportProblem where;
                where.file = files[i];
                where.game = game;
                where.games = games[size_t(i)];
                if (readable[size_t(i)]) {
                    addGame(source, where);
                } else {
                    where.kind = TRecordImportProblem::NoFormat;
                    fail(where);
                }
                // step runs after every game, whether it was added or failed, so a cancel stops
                // the import before the next game.
                if (!step())
                    return m_counts;
            }
        }
        return m_counts;
    }

private:
    void addGame(TRecordFileSource& source, TRecordImportProblem& where)
    {
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        where.result = source.LoadGame(where.file, where.game, record.header, record.rootmovenode());
        if (where.result != xrOK) {
            where.kind = TRecordImportProblem::NotRead;
            where.detail = source.LastErrorDetail();
            fail(where);
            return;
        }
        const int nodesRead = record.NodeCount();
        const TXQDataHeader asRead = record.header;
        // ValidateTree can drop nodes, and the counts before and after give droppedMoves: 40 nodes
        // read and 35 left gives 5.
        const bool whole = record.ValidateTree();
        where.kind = TRecordImportProblem::MovesDropped;
        where.droppedMoves = nodesRead - record.NodeCount();
        if (!whole && !m_options.keepCutRecords) {
            fail(where);
            return;
        }
        // keepFileHeader stores the header as the file gave it, before ValidateTree could change
        // it.
        TXQDataHeader header = m_options.keepFileHeader ? asRead : record.header;
        header.lastpos = -1;
        nameAfterFile(header, where.file, m_options.titleWithExtension);
        // Whether the record replaces another is decided before AddRecord, so the counts can tell
        // a replaced record from a new one; an empty GUID always counts as added.
        const bool replacing = !header.guid.isEmpty() && m_library.HasRecord(header.guid);
        if (!m_library.AddRecord(header, record.rootmovenode())) {
            where.kind = TRecordImportProblem::NotStored;
            fail(where);
            return;
        }
        ++(replacing ? m_counts.replaced : m_counts.added);
        // A cut record that was stored is reported with stored set but is not counted as failed.
        if (!whole) {
            where.stored = true;
            report(where);
        }
    }

    void fail(const TRecordImportProblem& problem)
    {
        ++m_counts.failed;
        report(problem);
    }

    void report(const TRecordImportProblem& problem)
    {
        if (m_options.report)
            m_options.report(problem);
    }

    // False when the import is to stop.
    bool step()
    {
        ++m_done;
        if (m_options.progress)
            m_options.progress(m_done, m_total);
        if (m_options.cancelled && m_options.cancelled()) {
            m_counts.cancelled = true;
            return false;
        }
        return true;
    }

    TDVL& m_library;
    // The options are held by reference; TImport lives only inside ImportRecordFiles, while the
    // caller's options are still alive.
    const TRecordImportOptions& m_options;
    TRecordImportCounts m_counts;
    int m_done = 0;
    int m_total = 0;
};

} // namespace

TRecordFileSource::~TRecordFileSource() = default;

TRecordImportCounts ImportRecordFiles(TDVL& library, const TFileCtrlManage& registry, const QStringList& files,
                                      const TRecordImportOptions& options)
{
    // The registry is wrapped in a TFormatFileSource that lives only for this call.
    TFormatFileSource source(registry);
    return ImportRecordFiles(library, source, files, options);
}

TRecordImportCounts ImportRecordFiles(TDVL& library, TRecordFileSource& source, const QStringList& files,
                                      const TRecordImportOptions& options)
{
    return TImport(library, options).Run(source, files);
}

} // namespace dv
