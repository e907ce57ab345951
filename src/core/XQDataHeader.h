#pragma once

#include "Board.h"

#include <QString>

#include <cstdint>

namespace dv {

// The descriptive and starting-position data of one record. A plain value:
// copying copies every text. Field names are the ones scripts and the
// record formats use; the defaults are those of InitHeader.
struct TXQDataHeader {
    QString guid;   // braced upper-case GUID text
    QString script; // script file run after the record is opened
    QString name;   // title
    QString url;    // classification path
    QString from;   // source
    QString contesttype;
    QString contest;
    QString round;
    QString group;
    QString table;
    QString date; // free text
    QString site;
    QString timerule;
    QString red;
    QString redteam;
    QString redtime;
    QString redrating;
    QString black;
    QString blackteam;
    QString blacktime;
    QString blackrating;
    QString referee;
    QString recorder;
    QString commentator;
    QString commentatorurl;
    QString creator;
    QString creatorurl;
    QString datecreated;  // FormatTimestamp("-", ":")
    QString datemodified; // FormatTimestamp("-", ":")
    std::int32_t ecco = 0;       // packed opening code, 0 = none (Ecco.h)
    std::int32_t recordtype = 1; // 1..4, see RecordTypeName
    QString recordkind;          // free text
    std::int32_t recordresult = 0; // 0..4, see RecordResultName
    QString resulttype;            // free text
    std::int32_t color = pcRed;    // side to move at the start
    std::int32_t bout = 1;         // move number at the start
    // Move number of the current node along the selected line when stored;
    // 0 the start, -1 when the navigation state is not stored.
    std::int32_t lastpos = 0;
    TBoard board = EmptyBoard;
    std::int32_t noeatstep = 0; // no-capture counter at the start
};

void InitHeader(TXQDataHeader& header);

// The header of a new record: the user's name and e-mail from the settings,
// the starting position, both timestamps now and the untitled title of the
// language.
void NewRecordHeader(TXQDataHeader& header, TLanguage language);

// Gives the header a fresh GUID.
void newguid(TXQDataHeader& header);

} // namespace dv
