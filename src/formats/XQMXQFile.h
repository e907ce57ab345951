#pragma once

#include "XQFile.h"

namespace dv {

// Saved games of the MoveSky client (.mxq), read only: length-prefixed GBK
// strings with the place, date, players, result, ratings and times, then
// after the string "Moves" one string per move ("7B-7C").
class TXQMXQFile : public TXQFile {
public:
    TXQMXQFile();

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
};

} // namespace dv
