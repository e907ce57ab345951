#pragma once

#include "XQFile.h"

#include <QString>

#include <memory>
#include <vector>

namespace dv {

// The settings the formats of other programs follow, read from the settings
// store by whoever creates the formats; the defaults are the store's.
struct TRecordFormatSettings {
    bool pgnICCS = false;  // PGN moves in coordinates
    int pgnSaveCode = 0;   // PGN file encoding: 0 system, 1 GBK, 2 Big5, 3 UTF-8
    int xqfCode = 0;       // XQF texts: 0 GBK, 1 Big5
    QString txtFileHead;   // head template of text records
    int textFileCols = 2;  // moves of both sides per line in text records
};

// Hands the settings to the formats of the list that use them.
void ApplyRecordFormatSettings(const std::vector<std::unique_ptr<TXQFile>>& formats,
                               const TRecordFormatSettings& settings);

} // namespace dv
