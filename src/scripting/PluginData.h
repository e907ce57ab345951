#pragma once

#include <QString>

namespace dv {

// Values scripts keep between runs: PluginDatas.dat in the data folder, an
// INI file whose values are Base64 of the texts' UTF-16LE bytes, one line
// each. A section or key that could not be read back as the same name (a
// line break, a bracket or "=" where the file's syntax gives them a
// meaning) would let a script write other lines than its own: such a value
// is not saved and loads as the default.
class TPluginData {
public:
    explicit TPluginData(const QString& filePath);

    const QString& FilePath() const { return m_path; }
    // Failures are ignored.
    void Save(const QString& section, const QString& key, const QString& value) const;
    // The stored value; the default when the key is missing, holds exactly the
    // default's text, or does not decode.
    QString Load(const QString& section, const QString& key, const QString& defaultValue) const;

    static bool IsSafeSection(const QString& section);
    static bool IsSafeKey(const QString& key);

private:
    QString m_path;
};

} // namespace dv
