/*
 * Copies the shared format settings onto the formats in a list that take them. Each format's
 * dynamic type decides which fields it gets.
 */
#include "FormatSettings.h"

#include "XQPGNFile.h"
#include "XQTXTFile.h"
#include "XQXQFFile.h"

namespace dv {

void ApplyRecordFormatSettings(const std::vector<std::unique_ptr<TXQFile>>& formats,
                               const TRecordFormatSettings& settings)
{
    for (const auto& format : formats) {
        // Only the first matching type applies. A format of none of these types is left as it is,
        // and formats created later need another call.
        if (auto* pgn = dynamic_cast<TXQPGNFile*>(format.get())) {
            pgn->WriteICCS = settings.pgnICCS;
            pgn->SaveCode = settings.pgnSaveCode;
        } else if (auto* xqf = dynamic_cast<TXQXQFFile*>(format.get())) {
            xqf->ReadCode = settings.xqfCode;
        } else if (auto* txt = dynamic_cast<TXQTXTFile*>(format.get())) {
            txt->Head = settings.txtFileHead;
            txt->Cols = settings.textFileCols;
        }
    }
}

} // namespace dv
