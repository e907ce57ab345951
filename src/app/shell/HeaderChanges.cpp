/*
 * Holds the modify-mode result of the header editor and writes only the marked fields into a
 * stored header. Fields are found by script name, the text fields through HeaderEditFieldIndex and
 * the two choices by fixed names; ApplyTo copies the texts, then the choices, then the title.
 */
#include "HeaderChanges.h"

#include "HeaderMacros.h"
#include "TextCut.h"

namespace dv {

THeaderChanges::THeaderChanges(const TXQDataHeader& edited, const std::array<bool, FieldCount>& marks,
                               bool recordTypeMarked, bool recordResultMarked)
    : m_edited(edited)
    , m_marks(marks)
    , m_recordType(recordTypeMarked)
    , m_recordResult(recordResultMarked)
{
}

bool THeaderChanges::IsMarked(QAnyStringView scriptName) const
{
    if (QAnyStringView::compare(scriptName, u"recordtype") == 0)
        return m_recordType;
    if (QAnyStringView::compare(scriptName, u"recordresult") == 0)
        return m_recordResult;
    const int field = HeaderEditFieldIndex(scriptName);
    // An unknown name gives -1 and counts as unmarked instead of indexing the array.
    return field >= 0 && m_marks[size_t(field)];
}

QStringList THeaderChanges::MarkedFields() const
{
    QStringList names;
    const auto fields = HeaderEditFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (m_marks[i])
            names << QLatin1String(fields[i].scriptName);
    if (m_recordType)
        names << QStringLiteral("recordtype");
    if (m_recordResult)
        names << QStringLiteral("recordresult");
    return names;
}

void THeaderChanges::ApplyTo(TXQDataHeader& stored, TLanguage language) const
{
    const auto fields = HeaderEditFields();
    const THeaderEditField* title = nullptr;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!m_marks[i])
            continue;
        // The title is held back rather than copied, so that its macros are expanded after every
        // other field is in place.
        if (fields[i].member == &TXQDataHeader::name)
            title = &fields[i];
        else
            stored.*fields[i].member = CutToLength(m_edited.*fields[i].member, fields[i].maxLength);
    }
    if (m_recordType)
        stored.recordtype = m_edited.recordtype;
    if (m_recordResult)
        stored.recordresult = m_edited.recordresult;
    // Last, so that the title's macros read the record's new values.
    if (title && !m_edited.name.isEmpty())
        stored.name = CutToLength(ExpandHeaderMacros(m_edited.name, stored, language), title->maxLength);
}

} // namespace dv
