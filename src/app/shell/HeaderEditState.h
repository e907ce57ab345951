#pragma once

#include "HeaderChanges.h"
#include "HeaderEditFields.h"

#include "core/XQDataHeader.h"

#include <QList>

#include <array>

namespace dv {

// The record header editor without its window: the values it shows, the
// marks of modify mode and the rules between them. The dialog shows and
// edits this state; the library page reads the changes of modify mode.
//
// Texts are cut to their fields on whole characters as they come in, so
// that what is shown is what will be stored. The header's identity, dates
// and opening code are not shown; they are kept from the header given and
// returned with it.
class THeaderEditState {
public:
    static constexpr int FieldCount = THeaderChanges::FieldCount;

    explicit THeaderEditState(TLanguage language = lgSimplified);

    // Modify mode marks every field the user changes; record mode marks
    // nothing.
    bool ModifyMode() const { return m_modifyMode; }
    void SetModifyMode(bool on) { m_modifyMode = on; }

    // Fills every value from a header; marks nothing. A record type outside
    // 1..4 shows as 1, a result outside 1..4 as 0, any side but Black as
    // Red, the move number within 1..9999.
    void SetHeader(const TXQDataHeader& header);
    // Writes the shown values and the kept ones into `header`; its other
    // fields stay.
    void GetHeader(TXQDataHeader& header) const;
    // The fields whose text was longer than the field when the header was
    // filled in: they show, and will store, the cut text.
    const QList<int>& CutFields() const { return m_cutFields; }

    // "复制前次数据": the previous record's header, keeping this record's
    // GUID, dates and opening code, which belong to this record alone.
    void SetPreviousHeader(const TXQDataHeader& header) { m_previous = header; }
    const TXQDataHeader& PreviousHeader() const { return m_previous; }
    void CopyPreviousHeader();

    // --- the user's changes; each marks its label in modify mode ----------
    const QString& Text(int field) const { return m_texts[size_t(field)]; }
    void SetText(int field, const QString& text);
    int RecordType() const { return m_recordType; }
    void SetRecordType(int recordType);
    int RecordResult() const { return m_recordResult; }
    void SetRecordResult(int recordResult);
    TPieceColor FirstToMove() const { return m_firstToMove; }
    void SetFirstToMove(TPieceColor side) { m_firstToMove = side == pcBlack ? pcBlack : pcRed; }
    int Bout() const { return m_bout; }
    void SetBout(int bout);
    const TBoard& Board() const { return m_board; }
    void SetBoard(const TBoard& board) { m_board = board; }
    // The start board differs from the header's.
    bool BoardChanged() const { return m_board != m_givenBoard; }

    // --- marks -------------------------------------------------------------
    bool IsFieldMarked(int field) const { return m_marks[size_t(field)]; }
    bool IsRecordTypeMarked() const { return m_recordTypeMarked; }
    bool IsRecordResultMarked() const { return m_recordResultMarked; }
    // By script name: a text field, "recordtype" or "recordresult".
    bool IsMarked(QAnyStringView scriptName) const;
    void ClearFieldMark(int field) { m_marks[size_t(field)] = false; }
    void ClearRecordTypeMark() { m_recordTypeMarked = false; }
    void ClearRecordResultMark() { m_recordResultMarked = false; }

    // Record mode, as the dialog closes: the automatic title.
    void ApplyAutomaticTitle();

    // The edited values with their marks.
    THeaderChanges Changes() const;

private:
    void Fill(const TXQDataHeader& header);
    void Mark(bool& mark) const;

    TLanguage m_language;
    bool m_modifyMode = false;
    std::array<QString, FieldCount> m_texts;
    std::array<bool, FieldCount> m_marks{};
    bool m_recordTypeMarked = false;
    bool m_recordResultMarked = false;
    int m_recordType = 1;
    int m_recordResult = 0;
    TPieceColor m_firstToMove = pcRed;
    int m_bout = 1;
    TBoard m_board = EmptyBoard;
    TBoard m_givenBoard = EmptyBoard;
    QList<int> m_cutFields;
    TXQDataHeader m_previous;

    // Kept from the header given.
    QString m_guid;
    QString m_dateCreated;
    QString m_dateModified;
    std::int32_t m_ecco = 0;
};

} // namespace dv
