#pragma once

#include "XQFile.h"

namespace dv {

// Saved games of the QQ game client (.che), read only: a text of decimal
// numbers, the move count and then ten numbers per move of which four give
// the squares. The title comes from the file name.
class TXQCHEFile : public TXQFile {
public:
    TXQCHEFile();

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
};

} // namespace dv
