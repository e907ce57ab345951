#pragma once

#include "XQFile.h"

namespace dv {

// Saved games of the ChinaGames client (.ccm), read only: two bytes, then a
// 7-byte record per move with the squares. The file name carries the
// players ("[红]Red - Black[黑]") and the date and time of the game.
class TXQCCMFile : public TXQFile {
public:
    TXQCCMFile();

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
};

} // namespace dv
