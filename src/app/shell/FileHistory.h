#pragma once

#include "core/Piece.h"

#include <QList>
#include <QString>

namespace dv {

class TRegData;

// One recently opened record: a record file, or a record of a library
// (then the GUID finds it again).
struct TFHNode {
    QString FileName;
    QString GUID;
    QString Title;

    friend bool operator==(const TFHNode&, const TFHNode&) = default;
};

// The recently opened records, newest first, at most nine; stored in the
// settings after every change.
class TFileHistory {
public:
    static constexpr int MaxEntries = 9;

    const QList<TFHNode>& Entries() const { return m_entries; }

    void Add(const TFHNode& entry);
    // The first entry with this GUID when one is given, else the first entry
    // of this file. File names are compared exactly: this file system tells
    // letter case apart.
    void Remove(const QString& fileName, const QString& guid);
    void Clear() { m_entries.clear(); }

    void Load(TRegData& settings);
    void Save(TRegData& settings) const;

private:
    QList<TFHNode> m_entries;
};

// An item of the history menus.
struct THistoryMenuItem {
    int entry = 0;   // index into the history
    QString caption; // "&1. title [file.dvr]"
    QString hint;    // "打开 /full/path"
};

// The menu items: every entry but the open record (the same GUID in the same
// library, else the same file), numbered from 1.
QList<THistoryMenuItem> HistoryMenuItems(const QList<TFHNode>& entries, const QString& currentFile,
                                         const QString& currentGuid, bool currentIsLibrary, TLanguage language);

} // namespace dv
