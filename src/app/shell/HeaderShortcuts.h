#pragma once

#include "core/Piece.h"

#include <QList>
#include <QString>

namespace dv {

// One typing shortcut of the record header editor: a short name and what
// it stands for, either one text or a simplified and a traditional text
// separated by a comma ("gd=广东,廣東").
struct THeaderShortcut {
    QString name;
    QString value;

    // The text for the interface: before the first comma for the
    // simplified interface, after it for the traditional one.
    QString Replacement(TLanguage language) const;
};

// The shortcuts of the file DVAShort.txt, one "name=value" per line.
class THeaderShortcuts {
public:
    // Reads the file; false, with the list emptied, when it cannot be read.
    // A byte-order mark chooses the encoding; without one UTF-8 is taken
    // when the bytes are UTF-8 (as editors here save), else GBK.
    bool Load(const QString& path);
    // Lines without "=" or without a name are left out.
    void SetText(const QString& text);
    void Clear() { m_entries.clear(); }

    const QList<THeaderShortcut>& Entries() const { return m_entries; }

    // Ctrl+Enter in a field: every entry in file order replaces every
    // occurrence of its name, in any letter case when `ignoreCase`.
    QString Expand(const QString& text, TLanguage language, bool ignoreCase) const;

private:
    QList<THeaderShortcut> m_entries;
};

} // namespace dv
