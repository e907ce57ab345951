#pragma once

#include "EngineSettings.h"
#include "UCCIPosition.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace dv {

// What an engine offers among the options the program uses, as it lists
// them before "uciok" or "ucciok".
struct TEngineOptions {
    bool xiangqiVariant = false; // UCI_Variant with xiangqi among its values
    int multiPVMax = 0;          // the most lines MultiPV allows; 0 when it has none
    bool complete = false;       // "uciok" came: the list above is all it offers
};

// Takes one "option ..." line into `options` (UCI: "option name MultiPV type
// spin ... max 500"; UCCI: "option MultiPV type spin ..."); other lines are
// left alone.
void ReadEngineOption(const QString& line, TEngineOptions& options);

// A move in the protocol's coordinates: file letter a..i from Red's left,
// then the rank from Red's side, 0..9 for UCCI ("h2e2") and 1..10 for UCI
// ("h3e3"). epAuto counts as UCCI.
QString EngineMoveText(TEngineProtocol protocol, int fx, int fy, int tx, int ty);
// Reads such a move at the start of `text`; the characters it takes (4 to
// 6), or 0 when no move on the board stands there.
int ReadEngineMoveText(TEngineProtocol protocol, QStringView text, int& fx, int& fy, int& tx, int& ty);

// "position fen FEN [moves ...]" with the moves in the protocol's form.
QString EnginePositionCommand(TEngineProtocol protocol, const TUCCIPosition& position);
// The search limit: UCCI "go depth N", "go depth infinite", "go time MS";
// UCI "go depth N", "go infinite", "go movetime MS".
QString EngineGoCommand(TEngineProtocol protocol, const TEngineSettings& settings);
// A search for analysis that runs until it is stopped: UCI "go infinite";
// in UCCI a depth no engine reaches, since not every UCCI engine reads
// "go depth infinite" (fairy-stockfish takes it for a shallow depth and then
// waits), and an engine that does reach the depth simply ends its search.
QString EngineInfiniteGoCommand(TEngineProtocol protocol);
// Asks for that many lines of analysis.
QString EngineMultiPVCommand(TEngineProtocol protocol, int lines);

// The lines a UCI engine is sent after "uciok": the xiangqi variant when it
// offers it, or when its list of options did not come in time (a slow
// start must not leave a variant engine playing chess; engines ignore
// options they do not have), then `extra` when it is not empty.
QStringList UCIStartupCommands(const TEngineOptions& offered, const QString& extra);

} // namespace dv
