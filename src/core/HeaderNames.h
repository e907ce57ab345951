#pragma once

#include "Piece.h"

#include <QString>

namespace dv {

// Display names of the header's enumerated values, in the interface script
// of the language (traditional characters for lgTraditional). Unknown values
// read as 未定义 / 无 / 未知.
QString RecordTypeName(int recordtype, TLanguage language);
QString RecordTypeShortName(int recordtype, TLanguage language);
QString RecordResultName(int recordresult, TLanguage language);
QString SideName(int color, TLanguage language);

// Captions of the header editor's choices (they differ slightly from the
// names); a value the editor does not offer gives an empty text.
QString RecordTypeCaption(int recordtype, TLanguage language);
QString RecordResultCaption(int recordresult, TLanguage language);

} // namespace dv
