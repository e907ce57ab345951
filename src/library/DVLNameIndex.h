#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace dv {

// Entry names (record GUIDs or resource names) by their case-folded text,
// so that existence questions and lookups during bulk imports cost a hash
// probe instead of a scan. Several entries may share a name.
class TDVLNameIndex {
public:
    static QString key(const QString& name) { return name.toCaseFolded(); }

    void clear() { m_slots.clear(); }
    void reserve(qsizetype count) { m_slots.reserve(count); }
    void add(const QString& name, int slot) { m_slots.insert(key(name), slot); }
    void remove(const QString& name, int slot) { m_slots.remove(key(name), slot); }
    // The slots whose name equals `name` without regard to case.
    std::vector<int> find(const QString& name) const;
    bool contains(const QString& name) const { return m_slots.contains(key(name)); }

private:
    QMultiHash<QString, int> m_slots;
};

} // namespace dv
