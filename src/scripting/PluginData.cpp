/*
 * Reads and writes the plug-in data file. Each Save and Load first checks the section and key
 * names, then loads the whole file through TIniFile. Save writes the encoded value back, and Load
 * decodes it, falling back to the caller's default.
 */
#include "PluginData.h"

#include "app/IniFile.h"
#include "app/RegText.h"

namespace dv {

namespace {

bool hasLineOrControl(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

} // namespace

TPluginData::TPluginData(const QString& filePath)
    : m_path(filePath)
{
}

bool TPluginData::IsSafeSection(const QString& section)
{
    const QString trimmed = section.trimmed();
    // A section must be non-empty, must have no surrounding white space, control characters or
    // line separators, and must contain no bracket. For example, " a" and "a]b" are both refused.
    return !trimmed.isEmpty() && trimmed == section && !hasLineOrControl(section) && !section.contains(u'[') &&
           !section.contains(u']');
}

bool TPluginData::IsSafeKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    // The same rules apply to keys, except that "=" is refused anywhere and "[", ";" or "#" only
    // at the start.
    return !trimmed.isEmpty() && trimmed == key && !hasLineOrControl(key) && !key.contains(u'=') &&
           !key.startsWith(u'[') && !key.startsWith(u';') && !key.startsWith(u'#');
}

void TPluginData::Save(const QString& section, const QString& key, const QString& value) const
{
    if (!IsSafeSection(section) || !IsSafeKey(key))
        return;
    TIniFile ini;
    // When the file does not load, Save writes nothing.
    if (!ini.Load(m_path))
        return;
    ini.SetValue(section, key, EncodeRegText(value));
    ini.Save(m_path);
}

QString TPluginData::Load(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (!IsSafeSection(section) || !IsSafeKey(key))
        return defaultValue;
    TIniFile ini;
    if (!ini.Load(m_path))
        return defaultValue;
    const std::optional<QString> raw = ini.Value(section, key);
    // A raw text equal to the default's text returns the default without being decoded.
    if (!raw || *raw == defaultValue)
        return defaultValue;
    return DecodeRegText(*raw).value_or(defaultValue);
}

} // namespace dv
