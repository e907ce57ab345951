/*
 * Holds the header editor's values and marks apart from its window. SetHeader loads a header and
 * keeps the values that are not shown, the Set methods change the shown values and mark them in
 * modify mode, GetHeader writes everything back, and Changes packs the values with their marks
 * into a THeaderChanges. Record type, result, side and move number are kept in range on every way
 * in.
 */
#include "HeaderEditState.h"

#include "AutomaticTitle.h"
#include "TextCut.h"

#include <algorithm>

namespace dv {

namespace {

// The upper limit of the move number, used by Fill and SetBout.
constexpr int MaxBout = 9999;

int titleField()
{
    // Looked up once, on first use.
    static const int index = HeaderEditFieldIndex(u"name");
    return index;
}

} // namespace

THeaderEditState::THeaderEditState(TLanguage language)
    : m_language(language)
{
    // Starts from a header set up by InitHeader, so the shown values begin at its defaults rather
    // than at the members' initialisers alone.
    TXQDataHeader empty;
    InitHeader(empty);
    SetHeader(empty);
}

void THeaderEditState::SetHeader(const TXQDataHeader& header)
{
    m_guid = header.guid;
    m_dateCreated = CutToLength(header.datecreated, HeaderDateMaxLength);
    m_dateModified = CutToLength(header.datemodified, HeaderDateMaxLength);
    // Only the low 24 bits of the opening code are kept: 0x12345678 becomes 0x00345678.
    m_ecco = header.ecco & 0x00FFFFFF;
    // The given board is kept apart, so BoardChanged compares the edited board with it.
    m_givenBoard = header.board;
    Fill(header);
}

void THeaderEditState::CopyPreviousHeader()
{
    // The kept values are this record's: only what is shown is copied.
    Fill(m_previous);
}

void THeaderEditState::Fill(const TXQDataHeader& header)
{
    m_cutFields.clear();
    const auto fields = HeaderEditFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString& text = header.*fields[i].member;
        m_texts[i] = CutToLength(text, fields[i].maxLength);
        // A field counts as cut when cutting shortened it, judged by comparing the lengths before
        // and after.
        if (m_texts[i].size() != text.size())
            m_cutFields << int(i);
    }
    m_recordType = header.recordtype >= 1 && header.recordtype <= 4 ? header.recordtype : 1;
    m_recordResult = header.recordresult >= 1 && header.recordresult <= 4 ? header.recordresult : 0;
    m_firstToMove = header.color == pcBlack ? pcBlack : pcRed;
    m_bout = std::clamp(header.bout, 1, MaxBout);
    m_board = header.board;
}

void THeaderEditState::GetHeader(TXQDataHeader& header) const
{
    const auto fields = HeaderEditFields();
    for (size_t i = 0; i < fields.size(); ++i)
        header.*fields[i].member = m_texts[i];
    header.guid = m_guid;
    header.datecreated = m_dateCreated;
    header.datemodified = m_dateModified;
    header.ecco = m_ecco;
    header.recordtype = m_recordType;
    header.recordresult = m_recordResult;
    header.color = m_firstToMove;
    header.bout = m_bout;
    header.board = m_board;
}

void THeaderEditState::Mark(bool& mark) const
{
    // In record mode the mark is left as it is, not cleared.
    if (m_modifyMode)
        mark = true;
}

void THeaderEditState::SetText(int field, const QString& text)
{
    // The text is cut before comparing, so typing past the limit, which leaves the cut text
    // unchanged, neither changes the value nor marks the field.
    const QString fitted = CutToLength(text, HeaderEditFields()[size_t(field)].maxLength);
    if (fitted == m_texts[size_t(field)])
        return;
    m_texts[size_t(field)] = fitted;
    Mark(m_marks[size_t(field)]);
}

void THeaderEditState::SetRecordType(int recordType)
{
    // Unlike SetText, the mark is set even when the value does not change.
    m_recordType = std::clamp(recordType, 1, 4);
    Mark(m_recordTypeMarked);
}

void THeaderEditState::SetRecordResult(int recordResult)
{
    m_recordResult = std::clamp(recordResult, 0, 4);
    Mark(m_recordResultMarked);
}

void THeaderEditState::SetBout(int bout)
{
    // The move number has no mark and is never marked.
    m_bout = std::clamp(bout, 1, MaxBout);
}

bool THeaderEditState::IsMarked(QAnyStringView scriptName) const
{
    // Builds a full THeaderChanges to answer, so script names resolve exactly as they do in the
    // changes the library page reads.
    return Changes().IsMarked(scriptName);
}

void THeaderEditState::ApplyAutomaticTitle()
{
    const int red = HeaderEditFieldIndex(u"red");
    const int black = HeaderEditFieldIndex(u"black");
    // The title is rebuilt from the current red and black fields and cut again, because the joined
    // names can exceed the title's 64 characters.
    m_texts[size_t(titleField())] = CutToLength(
        AutomaticTitle(m_texts[size_t(titleField())], m_texts[size_t(red)], m_texts[size_t(black)], m_recordResult,
                       m_firstToMove, m_language),
        HeaderEditFields()[size_t(titleField())].maxLength);
}

THeaderChanges THeaderEditState::Changes() const
{
    TXQDataHeader edited;
    // InitHeader fills the members that GetHeader does not write.
    InitHeader(edited);
    GetHeader(edited);
    return THeaderChanges(edited, m_marks, m_recordTypeMarked, m_recordResultMarked);
}

} // namespace dv
