/*
 * Keeps the recent-record list, stores it in indexed settings slots and builds menu items from it.
 * Add pushes to the front and trims to MaxEntries, Load skips empty slots, Save writes every slot
 * so emptied slots are cleared, and HistoryMenuItems leaves out the record that is open.
 */
#include "FileHistory.h"

#include "app/InterfaceLanguage.h"
#include "app/RegData.h"

#include <QFileInfo>

namespace dv {

void TFileHistory::Add(const TFHNode& entry)
{
    // Add does not look for an earlier entry of the same record, so the same record can appear
    // twice unless it was removed first.
    m_entries.prepend(entry);
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
}

void TFileHistory::Remove(const QString& fileName, const QString& guid)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const TFHNode& node = m_entries[i];
        // With a GUID given, the file name is not compared at all.
        if (guid.isEmpty() ? node.FileName == fileName : node.GUID == guid) {
            m_entries.removeAt(i);
            return;
        }
    }
}

void TFileHistory::Load(TRegData& settings)
{
    m_entries.clear();
    // Empty slots are skipped, so entries after a gap move up: slots 0 and 2 filled give two
    // entries.
    for (int i = 0; i < MaxEntries; ++i) {
        TFHNode node{settings.Read(rkHistoryFileName, i), settings.Read(rkHistoryGUID, i),
                     settings.Read(rkHistoryRecordName, i)};
        if (!node.FileName.isEmpty())
            m_entries.append(node);
    }
}

void TFileHistory::Save(TRegData& settings) const
{
    // Every write replaces the settings file on disk: only values that
    // changed are written.
    auto write = [&settings](const TRegTextKey& key, const QString& value, int index) {
        if (settings.Read(key, index) != value)
            settings.Write(key, value, index);
    };
    for (int i = 0; i < MaxEntries; ++i) {
        // Slots past the last entry are written empty, which clears entries dropped since the last
        // save.
        const TFHNode node = i < m_entries.size() ? m_entries[i] : TFHNode{};
        write(rkHistoryFileName, node.FileName, i);
        write(rkHistoryGUID, node.GUID, i);
        write(rkHistoryRecordName, node.Title, i);
    }
}

QList<THistoryMenuItem> HistoryMenuItems(const QList<TFHNode>& entries, const QString& currentFile,
                                         const QString& currentGuid, bool currentIsLibrary, TLanguage language)
{
    const QString open = TextByLanguage(language, QStringLiteral("打开 "), QStringLiteral("開啟 "),
                                        QStringLiteral("Open "));
    QList<THistoryMenuItem> items;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TFHNode& node = entries[i];
        // A library's records are told apart by GUID; for a record file the file name alone
        // decides.
        const bool isOpen = node.FileName == currentFile && (!currentIsLibrary || node.GUID == currentGuid);
        if (isOpen)
            continue;
        // Numbers count shown items, not history indexes: hiding entry 0 numbers entry 1 as "&1",
        // while entry still holds 1.
        const int number = int(items.size()) + 1;
        // A "&" of a title or file name is shown, not taken as the item's key.
        const QString title = QString(node.Title).replace(u'&', QStringLiteral("&&"));
        const QString file = QFileInfo(node.FileName).fileName().replace(u'&', QStringLiteral("&&"));
        items.append({int(i), QStringLiteral("&%1. %2 [%3]").arg(number).arg(title, file), open + node.FileName});
    }
    return items;
}

} // namespace dv
