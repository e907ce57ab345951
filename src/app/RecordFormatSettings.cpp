/*
 * Copies the record formats' options (the PGN ICCS flag and save code, the XQF code, the text file
 * head and its columns) from the settings store into one value.
 */
#include "RecordFormatSettings.h"

#include "RegData.h"

namespace dv {

TRecordFormatSettings ReadRecordFormatSettings(TRegData& settings)
{
    TRecordFormatSettings formats;
    formats.pgnICCS = settings.Read(rkPGNICCS);
    formats.pgnSaveCode = settings.Read(rkPGNSaveCode);
    formats.xqfCode = settings.Read(rkXQFCode);
    formats.txtFileHead = settings.Read(rkTxtFileHead);
    formats.textFileCols = settings.Read(rkTextFileCols);
    return formats;
}

} // namespace dv
