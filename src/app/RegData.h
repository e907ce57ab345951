#pragma once

#include "RegKeys.h"
#include "SystemLanguage.h"

#include "core/Piece.h"

#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace dv {

class TIniFile;

// One stored bookmark: when it was made, the record's title, the file (or
// library), the record's GUID and the move path to the position.
struct TBookmarksItem {
    QString Time;
    QString Title;
    QString LibFile;
    QString GUID;
    QString Moves;

    friend bool operator==(const TBookmarksItem&, const TBookmarksItem&) = default;
};

// The settings object: the four settings files of a data folder, their keys,
// defaults and ranges (RegKeys.h), and the values held only for one run.
//
// Readers give the stored value brought into range, or the default when the
// file, the key or a readable value is missing. Cached keys are read once and
// then served from memory; writers update memory and file. A write replaces
// the file through a rename; it reports failure, which most callers ignore.
// Safe to use from several threads.
class TRegData {
public:
    explicit TRegData(const QString& mainFolder, TLanguage systemLanguage = SystemInterfaceLanguage());

    const QString& MainFolder() const { return m_mainFolder; }
    QString FilePath(TRegFile file) const;

    int Read(const TRegIntKey& k) { return ReadInteger(k.key); }
    bool Read(const TRegBoolKey& k) { return ReadBoolean(k.key); }
    QString Read(const TRegTextKey& k, int index = -1) { return ReadText(k.key, index); }
    bool Write(const TRegIntKey& k, int value) { return WriteInteger(k.key, value); }
    bool Write(const TRegBoolKey& k, bool value) { return WriteBoolean(k.key, value); }
    bool Write(const TRegTextKey& k, const QString& value, int index = -1) { return WriteText(k.key, value, index); }

    // The same by a key of any type; the key's type must match.
    int ReadInteger(const TRegKey& key);
    bool ReadBoolean(const TRegKey& key);
    QString ReadText(const TRegKey& key, int index = -1);
    bool WriteInteger(const TRegKey& key, int value);
    bool WriteBoolean(const TRegKey& key, bool value);
    bool WriteText(const TRegKey& key, const QString& value, int index = -1);

    int DefaultInteger(const TRegKey& key) const;
    QString DefaultText(const TRegKey& key);

    // The library folder made absolute against the main folder; empty while
    // `LibraryPath` is unset.
    QString LibraryFolder();

    // The widths of the library record list, read and written together.
    std::array<int, RecordColumnCount> ReadRecordColumns();
    bool WriteRecordColumns(const std::array<int, RecordColumnCount>& widths);

    // At most MaxBookmarks are read and written.
    QList<TBookmarksItem> ReadBookmarks();
    bool WriteBookmarks(const QList<TBookmarksItem>& bookmarks);

    // Values of this run only. The interface language is `Language` as read at
    // its first use; a later change of the setting applies at the next start.
    TLanguage InterfaceLanguage();
    int EnginePlayMode() const;
    void SetEnginePlayMode(int mode); // 0 to 8
    int SettingsPage() const;
    void SetSettingsPage(int page);

private:
    TIniFile LoadFile(TRegFile file) const;
    bool SaveFile(TRegFile file, const TIniFile& ini) const;
    std::optional<QVariant> Cached(const TRegKey& key, const QString& name) const;
    void Remember(const TRegKey& key, const QString& name, const QVariant& value);
    int IntegerFrom(const TIniFile& ini, const TRegKey& key) const;
    bool WriteNumber(const TRegKey& key, int value);

    QString m_mainFolder;
    TLanguage m_systemLanguage;
    mutable QRecursiveMutex m_mutex;
    QHash<QString, QVariant> m_cache;
    std::optional<TLanguage> m_interfaceLanguage;
    int m_enginePlayMode = 0;
    int m_settingsPage = 0;
};

// The program's settings object, created on first use over the main folder.
TRegData& RegData();

} // namespace dv
