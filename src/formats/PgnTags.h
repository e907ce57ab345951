#pragma once

#include "core/XQDataHeader.h"

#include <QString>
#include <QStringView>

#include <span>

namespace dv {

// The PGN tags that carry header texts, in the order they are written;
// Result, ECCO and FEN follow them.
struct TPgnTextTag {
    const char16_t* name;
    QString TXQDataHeader::*field;
};
constexpr std::size_t PgnTextTagCount = 8;
std::span<const TPgnTextTag, PgnTextTagCount> PgnTextTags();

// "1-0" for 1 (red wins), "0-1" for 2, "1/2-1/2" for 3 (draw), "*" otherwise.
QString PgnResultText(int recordresult);
// The result a tag value stands for; 0 for anything but the three results.
int PgnResultOf(QStringView text);

// The value of the Game tag of xiangqi files, and whether a value names
// that game (in any letter case, blanks around it ignored).
extern const QString PgnGameName;
bool IsPgnXiangqiGame(QStringView value);

} // namespace dv
