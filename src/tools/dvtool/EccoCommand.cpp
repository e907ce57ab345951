// dvtool ecco: the opening codes of libraries (worked out anew and stored)
// and of record files (printed).

#include "Command.h"
#include "LibCommand.h"
#include "ProgressLine.h"
#include "Registry.h"

#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "library/LibraryEcco.h"
#include "record/MoveManage.h"

#include <QFileInfo>

namespace dv::tool {

namespace {

// The dereference assumes "ecco" is registered, which the registrar at the end of this file does.
const Command& eccoCommand()
{
    return *CommandRegistry::instance().find(QStringLiteral("ecco"));
}

// "C65 五七炮对屏风马进７卒, 红左直车对黑右直车右炮巡河"; "-" without a code.
QString codeText(std::int32_t code)
{
    // Code 0 means no code: "-" is returned without creating a classifier.
    if (code == 0)
        return QStringLiteral("-");
    const auto classifier = eccoClassifier();
    // The code's text and the opening name are always shown, separated by a space; the variation
    // is added after a comma only when it is not empty.
    QString text = EccoToText(code) + QLatin1Char(' ') + classifier->EccoOpening(code);
    if (const QString variation = classifier->EccoVariation(code); !variation.isEmpty())
        text += QStringLiteral(", ") + variation;
    return text;
}

int classifyLibrary(const QString& path, bool list)
{
    TDVL library;
    if (!openLibrary(library, path, false))
        return ExitFailure;
    TLibraryEccoCounts counts;
    {
        ProgressLine progress(QFileInfo(path).fileName(), library.RecordCount());
        // Only the done count is passed to the progress line, which was given RecordCount as its
        // total when it was built.
        counts = ClassifyLibraryRecords(library, {[&](int done, int) { progress.step(done); }, {}});
    }
    if (list)
        for (int i = 0; i < library.RecordCount(); ++i) {
            TXQDataHeader header;
            // The listing runs after classification, so it shows the codes as they are now stored;
            // a record whose header cannot be read is skipped without a message.
            if (library.ReadRecordHeader(i, header))
                out(QStringLiteral("%1 %2: %3").arg(path).arg(i).arg(codeText(header.ecco)));
        }
    out(QStringLiteral("%1: %2 records, %3 codes changed, %4 failed")
            .arg(path)
            .arg(counts.records)
            .arg(counts.changed)
            .arg(counts.failed));
    return counts.failed == 0 ? ExitOk : ExitFailure;
}

int classifyFile(const QString& path)
{
    const auto registry = makeRegistry();
    registry->SetFileName(path);
    TXQFile* format = registry->FindFormat(true);
    if (!format) {
        err(QStringLiteral("dvtool ecco: %1: no record format reads '%2' files").arg(path, QFileInfo(path).suffix()));
        return ExitBadInput;
    }
    // At least one load is attempted even when GameCount reports 0 or less; for example, a count
    // of 0 gives games = 1.
    const int games = std::max(1, format->GameCount(path));
    int failed = 0;
    for (int game = 0; game < games; ++game) {
        // A fresh record is made for each game, with undo turned off and NewRecord called before
        // loading into its root.
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        const TXQFileResult result = format->LoadGameFromFile(path, game, record.header, record.rootmovenode());
        // The 1-based game number is added only when the file holds more than one game, e.g.
        // "a.pgn #2".
        const QString where = games > 1 ? QStringLiteral("%1 #%2").arg(path).arg(game + 1) : path;
        if (result != xrOK) {
            err(QStringLiteral("dvtool ecco: %1: %2").arg(where, GetXQFileErrorText(result, lgSimplified)));
            ++failed;
            continue;
        }
        record.ValidateTree();
        out(QStringLiteral("%1: %2").arg(where, codeText(record.header.ecco)));
    }
    // If every game loads, the result is ExitOk; if every game fails, ExitBadInput; otherwise
    // ExitFailure. For example, one failure out of three gives ExitFailure, and three out of three
    // gives ExitBadInput.
    return failed == 0 ? ExitOk : (failed == games ? ExitBadInput : ExitFailure);
}

int runEcco(const QStringList& args)
{
    QStringList paths = args;
    // "--list" may appear anywhere, and every copy of it is removed; removeAll returns how many
    // there were.
    const bool list = paths.removeAll(QStringLiteral("--list")) > 0;
    if (paths.isEmpty())
        return usageError(eccoCommand());
    int exit = ExitOk;
    for (const QString& path : paths) {
        // Only a .dvl suffix, in any case, selects a library; every other name is read as a record
        // file.
        const bool isLibrary = path.endsWith(QStringLiteral(".dvl"), Qt::CaseInsensitive);
        // Each path is processed even after an earlier one fails, and the largest exit code seen
        // is returned.
        exit = std::max(exit, isLibrary ? classifyLibrary(path, list) : classifyFile(path));
    }
    return exit;
}

const CommandRegistrar registrar({QStringLiteral("ecco"), QStringLiteral("[--list] LIBRARY.dvl|RECORD-FILE..."),
                                  QStringLiteral("work out the opening (ECCO) code of every record of a library and "
                                                 "store the codes that changed, --list printing them; print the code "
                                                 "and names of every game of a record file"),
                                  runEcco});

} // namespace

} // namespace dv::tool
