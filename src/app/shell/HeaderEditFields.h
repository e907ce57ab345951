#pragma once

#include "core/XQDataHeader.h"

#include <QAnyStringView>

#include <span>

namespace dv {

// The groups of text fields in the record header editor.
enum class THeaderEditGroup { General, Players, Event };

// One text field of the record header editor: the header member it edits,
// its label and the most characters it holds.
struct THeaderEditField {
    const char* scriptName;
    QString TXQDataHeader::*member;
    const char16_t* label; // simplified
    int maxLength;
    THeaderEditGroup group;
};

// The 28 text fields in the order in which the header is read from the
// editor.
std::span<const THeaderEditField> HeaderEditFields();

// The index of a text field by its script name, -1 for none.
int HeaderEditFieldIndex(QAnyStringView scriptName);

// The labels of the two choices.
inline constexpr const char16_t* RecordTypeFieldLabel = u"棋局类型:";
inline constexpr const char16_t* RecordResultFieldLabel = u"棋局结果:";

// Lengths of the kept dates.
inline constexpr int HeaderDateMaxLength = 31;

} // namespace dv
