#pragma once

#include "PropertyListModel.h"

#include "record/MoveManage.h"

#include <QObject>
#include <QStringList>

namespace dv {

// The record a preview shows: one record of a library read into a private
// record manager (no undo), its header as property rows, and the state of
// the preview's controls. The record is found by its GUID when one is given,
// else by its index; a record once shown is kept while the same library and
// GUID are asked for again, so a list renumbered by a move or a deletion
// never makes the preview show another record under the old index.
class TRecordPreview : public QObject {
    Q_OBJECT

public:
    explicit TRecordPreview(TLanguage language, QObject* parent = nullptr);

    TLanguage Language() const { return m_language; }
    TMoveManage& Record() { return m_record; }
    const TMoveManage& Record() const { return m_record; }
    TPropertyListModel& Properties() { return m_properties; }

    // While off, ShowRecord does nothing (selecting many rows at once).
    bool UpdateEnabled() const { return m_updateEnabled; }
    void SetUpdateEnabled(bool on) { m_updateEnabled = on; }

    // Shows record `index`, or the record with `guid` when it is not empty,
    // of the library `path`. An empty path, or index -1 without a GUID,
    // empties the preview; so does a record that cannot be read or a GUID
    // the library does not hold.
    void ShowRecord(const QString& path, int index, const QString& guid = {});
    void Clear() { ShowRecord(QString(), -1); }
    const QString& Path() const { return m_path; }
    int Index() const { return m_index; }
    bool HasRecord() const { return m_loaded; }

    // The controls.
    int SliderMaximum() const { return m_loaded ? m_record.count() : 0; }
    int SliderPosition() const { return m_record.no(); }
    bool CanGoBack() const { return !m_record.IsFirst(); }
    bool CanGoForward() const { return !m_record.IsLast(); }
    // The continuations of the current node's parent (or the start entry at
    // the root), and which one is current.
    QStringList BranchEntries(int& current) const;

    void First() { m_record.First(); }
    void Prev() { m_record.Prev(); }
    void Next() { m_record.Next(); }
    void Last() { m_record.Last(); }
    void GoTo(int n) { m_record.gohere(n); }
    void SelectBranch(int index);

signals:
    // The record or its current node changed.
    void changed();

private:
    void empty();
    void fillProperties();
    QString boutText() const;

    TLanguage m_language;
    TMoveManage m_record;
    TPropertyListModel m_properties;
    bool m_updateEnabled = true;
    bool m_loaded = false;
    QString m_path = QStringLiteral("start");
    int m_index = -1;
    QString m_guid;      // of the record shown, or the one asked for and not found
    bool m_byIndex = true; // the last record was asked for by its index
};

} // namespace dv
