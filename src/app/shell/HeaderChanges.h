#pragma once

#include "HeaderEditFields.h"

#include "core/XQDataHeader.h"

#include <QStringList>

#include <array>

namespace dv {

// What the record header editor's modify mode gives the library page: the
// edited values and which fields the user changed (marked). Applied to the
// stored header of each chosen record, only the marked fields change.
class THeaderChanges {
public:
    static constexpr int FieldCount = 28;

    THeaderChanges() = default;
    // `marks` holds one flag per text field of HeaderEditFields.
    THeaderChanges(const TXQDataHeader& edited, const std::array<bool, FieldCount>& marks, bool recordTypeMarked,
                   bool recordResultMarked);

    const TXQDataHeader& Edited() const { return m_edited; }
    // By script name: a text field, "recordtype" or "recordresult".
    bool IsMarked(QAnyStringView scriptName) const;
    // The script names of the marked fields, in the editor's order.
    QStringList MarkedFields() const;
    bool IsEmpty() const { return MarkedFields().isEmpty(); }

    // Copies the marked fields into a stored header. A marked title that
    // is not empty has its header macros expanded against the record's
    // header (with the other changes made), so that one title pattern
    // ("{REDNAME}先{RESULT}{BLACKNAME}") gives every record its own title;
    // an empty one leaves the title.
    // Texts are cut to their fields on whole characters. Nothing else
    // changes; the GUID is the caller's.
    void ApplyTo(TXQDataHeader& stored, TLanguage language) const;

private:
    TXQDataHeader m_edited;
    std::array<bool, FieldCount> m_marks{};
    bool m_recordType = false;
    bool m_recordResult = false;
};

} // namespace dv
