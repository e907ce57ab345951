#pragma once

#include "DVLrw.h"

#include "formats/XQFile.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dv {

class TFileCtrlManage;

// What an import did.
struct TRecordImportCounts {
    int added = 0;    // new records
    int replaced = 0; // records that took the place of a stored one with the same GUID
    int failed = 0;   // games that did not read, did not check out or could not be stored
    bool cancelled = false;
};

// A game that was not stored, or was stored without some of its moves.
struct TRecordImportProblem {
    enum TKind {
        NoFormat,     // no record format reads the file
        NotRead,      // the format refused the game: `result`, `detail`
        MovesDropped, // the rules refuse `droppedMoves` moves; `stored` with the others
        NotStored,    // the library did not take the record
    };
    TKind kind = NotRead;
    QString file;
    int game = 0;  // the game's index in its file
    int games = 1; // the games the file holds
    TXQFileResult result = xrOK;
    QString detail; // the format's LastErrorDetail
    int droppedMoves = 0;
    bool stored = false;
};

struct TRecordImportOptions {
    // Store a record whose moves the rules partly refuse, with the moves they
    // allow, instead of leaving it out.
    bool keepCutRecords = false;
    // A record without a title is named after its file with the extension
    // ("game.txt"), as the import of other programs' text does; otherwise
    // without it.
    bool titleWithExtension = false;
    // Store the header as the file gives it, instead of with the values the
    // record manager derives from the moves (the opening code) as a saved
    // record has them.
    bool keepFileHeader = false;
    // After every game: games done and games in all files.
    std::function<void(int done, int total)> progress;
    // Asked after every game; true stops the import there.
    std::function<bool()> cancelled;
    std::function<void(const TRecordImportProblem&)> report;
};

// Where the games of the files come from: the record formats, or an
// importer of other programs' text (see src/importexport).
class TRecordFileSource {
public:
    virtual ~TRecordFileSource();

    // False when nothing here reads the file; it then fails as NoFormat.
    virtual bool Reads(const QString& file) const = 0;
    // The games the file holds; 0 when it does not read (it is then tried
    // as one game, whose failure is reported).
    virtual int GameCount(const QString& file) = 0;
    virtual TXQFileResult LoadGame(const QString& file, int game, TXQDataHeader& header, TMoveNode& root) = 0;
    // What the last failed load could tell beyond its result code.
    virtual QString LastErrorDetail() const = 0;
};

// Adds the records of record files to a library open for writing: every
// game of every file, in order, so that a collection gives all its games.
// Each record goes through the record manager's check; one with no title
// is named after its file, one with no source gets the file's name; none
// carries a navigation state. A record whose GUID is stored already takes
// the stored one's place (counted as replaced). Files of no readable format,
// libraries among them, fail. The library is switched to name-list mode;
// `registry` gives the formats with their settings.
TRecordImportCounts ImportRecordFiles(TDVL& library, const TFileCtrlManage& registry, const QStringList& files,
                                      const TRecordImportOptions& options = {});
// The same with the games of another source.
TRecordImportCounts ImportRecordFiles(TDVL& library, TRecordFileSource& source, const QStringList& files,
                                      const TRecordImportOptions& options = {});

} // namespace dv
