/*
 * Builds record headers: InitHeader resets every field to its default, NewRecordHeader fills a
 * fresh header from the user settings, the starting position, the current timestamp and a title in
 * the language, and newguid replaces only the GUID.
 */
#include "XQDataHeader.h"

#include "CoreServices.h"
#include "Guid.h"
#include "Timestamp.h"

namespace dv {

void InitHeader(TXQDataHeader& header) { header = TXQDataHeader{}; }

void NewRecordHeader(TXQDataHeader& header, TLanguage language)
{
    InitHeader(header);
    header.creator = coreServices().userName();
    header.creatorurl = coreServices().userEmail();
    header.board = InitialBoard;
    header.datecreated = header.datemodified = FormatTimestamp();
    switch (language) {
    case lgTraditional: header.name = QStringLiteral("未命名"); break;
    case lgEnglish: header.name = QStringLiteral("Noname"); break;
    // Every language other than traditional and English gets the simplified title.
    default: header.name = QStringLiteral("无标题"); break;
    }
}

void newguid(TXQDataHeader& header) { header.guid = NewGuidText(); }

} // namespace dv
