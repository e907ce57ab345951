/*
 * Reads and writes the settings files under the main folder's Datas/, and keeps the values of
 * cached keys in memory. Each reader takes the recursive mutex and asks m_cache through Cached. On
 * a miss it loads the key's whole file, looks up the section and name, and brings the number into
 * range with ClampRegValue. Writers update the cache first, then load the file, set one value and
 * save the whole file back, so the other keys in that file are kept. The mutex is recursive
 * because locked methods call others that lock again: ReadText calls DefaultText, which calls
 * InterfaceLanguage, which calls Read.
 */
#include "RegData.h"

#include "IniFile.h"
#include "ProgramFolder.h"
#include "RegText.h"

#include "core/InternalError.h"

#include <QMutexLocker>

#include <algorithm>

namespace dv {

namespace {

QString bookmarkSection(int index)
{
    return QStringLiteral("Bookmark") + QString::number(index);
}

// The integer of a stored value: optional sign and decimal digits. Anything
// else is a damaged value and reads as missing.
std::optional<int> parseInteger(const std::optional<QString>& stored)
{
    if (!stored)
        return std::nullopt;
    bool ok = false;
    // toInt rejects empty text, letters and values beyond int's range, so "abc" or "99999999999"
    // read as missing and give the key's default.
    const int value = stored->toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString textFrom(const TIniFile& ini, const QString& section, const QString& name, const QString& fallback)
{
    const std::optional<QString> stored = ini.Value(section, name);
    // A stored text equal to the fallback is returned without decoding. A text that fails to
    // decode also gives the fallback.
    if (!stored || *stored == fallback)
        return fallback;
    return DecodeRegText(*stored).value_or(fallback);
}

} // namespace

TRegData::TRegData(const QString& mainFolder, TLanguage systemLanguage)
    : m_mainFolder(WithTrailingSeparator(mainFolder)), m_systemLanguage(systemLanguage)
{
}

QString TRegData::FilePath(TRegFile file) const
{
    // Example: main folder "/opt/dv/" and TRegFile::Set give "/opt/dv/Datas/Set.dat".
    return DataFolder(m_mainFolder) + RegFileName(file);
}

TIniFile TRegData::LoadFile(TRegFile file) const
{
    TIniFile ini;
    // An unreadable file reads as an empty one: every key gives its default.
    ini.Load(FilePath(file));
    return ini;
}

bool TRegData::SaveFile(TRegFile file, const TIniFile& ini) const
{
    return ini.Save(FilePath(file));
}

std::optional<QVariant> TRegData::Cached(const TRegKey& key, const QString& name) const
{
    // Keys that are not cached return nothing here, so every read of them reloads the file. The
    // cache is keyed by the key's name, with the index appended for family members.
    if (!key.cached)
        return std::nullopt;
    const auto it = m_cache.constFind(name);
    return it == m_cache.constEnd() ? std::nullopt : std::optional<QVariant>(*it);
}

void TRegData::Remember(const TRegKey& key, const QString& name, const QVariant& value)
{
    if (key.cached)
        m_cache.insert(name, value);
}

int TRegData::DefaultInteger(const TRegKey& key) const
{
    // For a key flagged systemDefault, the default is the system language given at construction,
    // as an int.
    return key.systemDefault ? int(m_systemLanguage) : key.intDefault;
}

QString TRegData::DefaultText(const TRegKey& key)
{
    // The choice follows InterfaceLanguage, that is, the language read at its first use in this
    // run, not the current setting.
    if (key.textDefaultTraditional && InterfaceLanguage() == lgTraditional)
        return QString::fromUtf16(key.textDefaultTraditional);
    return QString::fromUtf16(key.textDefault);
}

int TRegData::IntegerFrom(const TIniFile& ini, const TRegKey& key) const
{
    const auto stored = parseInteger(ini.Value(RegFileSection(key.file), RegKeyName(key)));
    // The default passes through the clamp as well as a stored value. For example, TitleStyle
    // stored as 7 with ZeroOutside(0, 4) reads 0.
    return ClampRegValue(key, stored.value_or(DefaultInteger(key)));
}

int TRegData::ReadInteger(const TRegKey& key)
{
    DV_ASSERT(key.type != TRegType::Text && key.familySize == 0);
    QMutexLocker lock(&m_mutex);
    const QString name = RegKeyName(key);
    // A cached hit returns without touching the file.
    if (const auto cached = Cached(key, name))
        return cached->toInt();
    const int value = IntegerFrom(LoadFile(key.file), key);
    Remember(key, name, value);
    return value;
}

bool TRegData::ReadBoolean(const TRegKey& key)
{
    DV_ASSERT(key.type == TRegType::Boolean);
    return ReadInteger(key) != 0;
}

QString TRegData::ReadText(const TRegKey& key, int index)
{
    DV_ASSERT(key.type == TRegType::Text);
    QMutexLocker lock(&m_mutex);
    const QString name = RegKeyName(key, index);
    if (const auto cached = Cached(key, name))
        return cached->toString();
    QString value = textFrom(LoadFile(key.file), RegFileSection(key.file), name, DefaultText(key));
    // The separator is added after decoding and falls back to nothing on empty text: "/x" reads
    // "/x/", while an unset value stays empty.
    if (key.folder)
        value = WithTrailingSeparator(value);
    Remember(key, name, value);
    return value;
}

bool TRegData::WriteNumber(const TRegKey& key, int value)
{
    QMutexLocker lock(&m_mutex);
    const QString name = RegKeyName(key);
    // Numbers are not clamped here; WriteInteger clamps before calling. The cache is set before
    // the save, so memory holds the new value even when SaveFile returns false.
    Remember(key, name, value);
    TIniFile ini = LoadFile(key.file);
    ini.SetValue(RegFileSection(key.file), name, QString::number(value));
    return SaveFile(key.file, ini);
}

bool TRegData::WriteInteger(const TRegKey& key, int value)
{
    DV_ASSERT(key.type == TRegType::Integer && key.familySize == 0);
    // Clamped before caching and storing. For example, CommentFontSize 100 is written as 72.
    return WriteNumber(key, ClampRegValue(key, value));
}

bool TRegData::WriteBoolean(const TRegKey& key, bool value)
{
    DV_ASSERT(key.type == TRegType::Boolean);
    return WriteNumber(key, value ? 1 : 0);
}

bool TRegData::WriteText(const TRegKey& key, const QString& value, int index)
{
    DV_ASSERT(key.type == TRegType::Text);
    QMutexLocker lock(&m_mutex);
    const QString name = RegKeyName(key, index);
    // The cache holds the form ReadText would return, with the separator, while the file gets the
    // text as passed.
    Remember(key, name, key.folder ? WithTrailingSeparator(value) : value);
    TIniFile ini = LoadFile(key.file);
    ini.SetValue(RegFileSection(key.file), name, EncodeRegText(value));
    return SaveFile(key.file, ini);
}

QString TRegData::LibraryFolder()
{
    const QString path = Read(rkLibraryPath);
    // Read already adds the separator. Example: "Libs" becomes "Libs/" and then, joined to
    // "/opt/dv/", "/opt/dv/Libs/".
    return path.isEmpty() ? path : WithTrailingSeparator(AbsoluteSettingPath(path, m_mainFolder));
}

std::array<int, RecordColumnCount> TRegData::ReadRecordColumns()
{
    QMutexLocker lock(&m_mutex);
    std::array<int, RecordColumnCount> widths{};
    // The file is loaded at most once per call, and only when some column is missing from the
    // cache. Every column key is cached, so after the first full read later calls come from
    // memory.
    std::optional<TIniFile> ini;
    for (int i = 0; i < RecordColumnCount; ++i) {
        const TRegKey& key = rkRecordColumns[size_t(i)].key;
        const QString name = RegKeyName(key);
        if (const auto cached = Cached(key, name)) {
            widths[size_t(i)] = cached->toInt();
            continue;
        }
        if (!ini)
            ini = LoadFile(TRegFile::RecordColumns);
        widths[size_t(i)] = IntegerFrom(*ini, key);
        Remember(key, name, widths[size_t(i)]);
    }
    return widths;
}

bool TRegData::WriteRecordColumns(const std::array<int, RecordColumnCount>& widths)
{
    QMutexLocker lock(&m_mutex);
    TIniFile ini = LoadFile(TRegFile::RecordColumns);
    for (int i = 0; i < RecordColumnCount; ++i) {
        const TRegKey& key = rkRecordColumns[size_t(i)].key;
        // Clamped to the columns' 0..3000 range, the same range reads apply.
        const int width = ClampRegValue(key, widths[size_t(i)]);
        Remember(key, RegKeyName(key), width);
        ini.SetValue(RegFileSection(key.file), RegKeyName(key), QString::number(width));
    }
    return SaveFile(TRegFile::RecordColumns, ini);
}

QList<TBookmarksItem> TRegData::ReadBookmarks()
{
    QMutexLocker lock(&m_mutex);
    const TIniFile ini = LoadFile(TRegFile::Bookmarks);
    // The count is clamped to 0..MaxBookmarks, so a damaged count cannot make the loop read more
    // than 20 sections. Missing fields of a section read as empty text.
    const int count = IntegerFrom(ini, rkBookmarkCount.key);
    QList<TBookmarksItem> bookmarks;
    for (int i = 0; i < count; ++i) {
        const QString section = bookmarkSection(i);
        const auto text = [&](const char* name) { return textFrom(ini, section, QString::fromLatin1(name), {}); };
        bookmarks.append({text("Time"), text("Title"), text("LibFile"), text("GUID"), text("Moves")});
    }
    return bookmarks;
}

bool TRegData::WriteBookmarks(const QList<TBookmarksItem>& bookmarks)
{
    QMutexLocker lock(&m_mutex);
    TIniFile ini = LoadFile(TRegFile::Bookmarks);
    // Bookmarks beyond MaxBookmarks are dropped. With 25 given, Count is written as 20 and only
    // Bookmark0 to Bookmark19 are written.
    const int count = int(std::min<qsizetype>(bookmarks.size(), MaxBookmarks));
    ini.SetValue(RegFileSection(TRegFile::Bookmarks), RegKeyName(rkBookmarkCount.key), QString::number(count));
    for (int i = 0; i < count; ++i) {
        const TBookmarksItem& b = bookmarks[i];
        const QString section = bookmarkSection(i);
        ini.SetValue(section, QStringLiteral("Time"), EncodeRegText(b.Time));
        ini.SetValue(section, QStringLiteral("Title"), EncodeRegText(b.Title));
        ini.SetValue(section, QStringLiteral("LibFile"), EncodeRegText(b.LibFile));
        ini.SetValue(section, QStringLiteral("GUID"), EncodeRegText(b.GUID));
        ini.SetValue(section, QStringLiteral("Moves"), EncodeRegText(b.Moves));
    }
    // Sections past the count are deleted bookmarks; keeping them would keep
    // what the user removed.
    for (const QString& section : ini.Sections()) {
        if (!section.startsWith(QStringLiteral("Bookmark"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const QString digits = section.mid(8);
        const int index = digits.toInt(&ok);
        // The round trip through QString::number accepts only plain decimal indexes. "Bookmark03"
        // and "BookmarkX" stay in the file, while "Bookmark20" is removed when the count is 20.
        // mid(8) skips the eight letters of "Bookmark".
        if (ok && digits == QString::number(index) && index >= count)
            ini.RemoveSection(section);
    }
    return SaveFile(TRegFile::Bookmarks, ini);
}

TLanguage TRegData::InterfaceLanguage()
{
    QMutexLocker lock(&m_mutex);
    if (!m_interfaceLanguage)
        m_interfaceLanguage = TLanguage(Read(rkLanguage));
    return *m_interfaceLanguage;
}

int TRegData::EnginePlayMode() const
{
    QMutexLocker lock(&m_mutex);
    return m_enginePlayMode;
}

void TRegData::SetEnginePlayMode(int mode)
{
    QMutexLocker lock(&m_mutex);
    // Out-of-range modes are clamped; for example, 12 is stored as 8.
    m_enginePlayMode = std::clamp(mode, 0, 8);
}

int TRegData::SettingsPage() const
{
    QMutexLocker lock(&m_mutex);
    return m_settingsPage;
}

void TRegData::SetSettingsPage(int page)
{
    QMutexLocker lock(&m_mutex);
    // Unlike the play mode, the page is stored without any range check.
    m_settingsPage = page;
}

TRegData& RegData()
{
    // Constructed on the first call with MainFolder() and the system language default, then shared
    // by every later caller.
    static TRegData settings(MainFolder());
    return settings;
}

} // namespace dv
