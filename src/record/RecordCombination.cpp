/*
 * Merges many records into one. CombineRecordFiles expands the files into one source per game and
 * hands them to CombineRecords, which reads and merges each source in turn inside a single
 * EditAsOneStep. Each source ends up combined, unreadable or refused, and the progress callback
 * may cancel between sources.
 */
#include "RecordCombination.h"

#include "RecordSource.h"

#include "core/InternalError.h"
#include "formats/FileCtrlManage.h"

namespace dv {

TCombineOutcome CombineRecords(TMoveManage& record, int total, const TCombineSource& next,
                               const TCombineOptions& options, const TCombineProgress& progress)
{
    TCombineOutcome outcome;
    record.EditAsOneStep([&] {
        for (int i = 0; i < total; ++i) {
            // The progress check runs before each source, so cancelling keeps every source already
            // merged.
            if (progress && !progress(i, total, outcome.failures())) {
                outcome.cancelled = true;
                break;
            }
            QString name;
            try {
                auto source = next(i, name);
                if (!source)
                    outcome.unreadable << name;
                else if (record.CombineFrom(*source, std::clamp(options.limit, 0, 99), options.annotate, name))
                    ++outcome.combined;
                else
                    outcome.refused << name;
            } catch (const EInternalError&) {
                // One damaged source does not end a run over thousands.
                outcome.unreadable << name;
            }
        }
        // Set even when the run was cancelled or nothing was merged.
        record.header.recordresult = 4;
    });
    return outcome;
}

TCombineOutcome CombineRecordFiles(TMoveManage& record, const QStringList& files, const TCombineOptions& options,
                                   const TCombineProgress& progress)
{
    // Each game of a many-game file is a source of its own, named after
    // the file and its number there.
    struct TGame {
        int file;
        int game;
    };
    TRecordGameReader reader(record.language);
    std::vector<TGame> games;
    for (int f = 0; f < files.size(); ++f) {
        // Without everyGame, or when a file reports no games, one entry with game 0 is still
        // queued. That file is then read and, if it fails, listed rather than silently skipped.
        const int count = options.everyGame ? reader.GameCount(files[f]) : 1;
        for (int g = 0; g < std::max(count, 1); ++g)
            games.push_back({f, g});
    }
    return CombineRecords(
        record, int(games.size()),
        [&](int index, QString& name) {
            const TGame at = games[size_t(index)];
            const QString& file = files[at.file];
            // A game gets a number suffix only when its file yields more than one entry, meaning
            // it is not the first game or the next entry comes from the same file. For example,
            // the second game of a.pgn is named "a.pgn #2".
            const bool many = options.everyGame && (at.game > 0 || (size_t(index) + 1 < games.size() &&
                                                                    games[size_t(index) + 1].file == at.file));
            name = many ? QStringLiteral("%1 #%2").arg(file).arg(at.game + 1) : file;
            // Games are read one at a time here, and the reader's format registry is reused across
            // all sources.
            return reader.ReadGame(file, at.game);
        },
        options, progress);
}

QStringList RecordFilesBelow(const QString& folder)
{
    QStringList files;
    TFileCtrlManage().ListRecordFiles(folder, files, true);
    return files;
}

} // namespace dv
