#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace dv {

// An INI file held as its lines, so that a rewrite keeps everything this
// program does not own: comments, blank lines, unknown keys and sections,
// line endings and the byte-order mark. Section and key names compare
// without regard to letter case; the first section or key of a name wins, as
// with the Windows profile functions that wrote the files we read.
class TIniFile {
public:
    enum class TEncoding { Bytes, Utf8Bom, Utf16LeBom };

    enum class TLineEnding { CrLf, Lf };

    // The line ending is that of new files; a file read keeps its own.
    explicit TIniFile(TLineEnding newFileEnding = TLineEnding::CrLf);

    // Reads a file. A missing file gives an empty one and true; a file that
    // exists but cannot be read gives false (and an empty object).
    bool Load(const QString& path);
    // Replaces the file through a temporary file and a rename, creating its
    // folder when needed. A failure leaves the old file as it was.
    bool Save(const QString& path) const;

    static TIniFile FromBytes(const QByteArray& bytes, TLineEnding newFileEnding = TLineEnding::CrLf);
    QByteArray ToBytes() const;

    // The trimmed value, with one pair of enclosing quotes removed; none when
    // the section or the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Replaces the value of the first matching key, or adds the key after the
    // last key of its section, or the section at the end of the file.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // Removes every section of that name together with its lines.
    void RemoveSection(const QString& section);

    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

private:
    // Index range [begin, end) of the body of the first section of that name;
    // begin is -1 when there is none.
    std::pair<int, int> SectionBody(const QString& section) const;
    int FindKey(int begin, int end, const QString& key) const;
    // A section or key name as the caller knows it: byte files hold names,
    // like values, as UTF-8.
    QString nameOf(QStringView stored) const;

    // Lines without their line ending. In byte files every character is one
    // byte of the file (Latin-1), so bytes we do not understand come back
    // unchanged; values are read and written there as UTF-8.
    QStringList m_lines;
    TEncoding m_encoding = TEncoding::Bytes;
    QString m_newline = QStringLiteral("\r\n");
    bool m_finalNewline = true;
};

} // namespace dv
