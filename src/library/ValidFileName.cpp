/*
 * Turns arbitrary text into one file name. ReplaceFileNameCharacters maps the reserved characters.
 * ValidFileName builds on it: it also drops control characters, caps the length, and turns names
 * made only of dots into "_".
 */
#include "ValidFileName.h"

namespace dv {

QString ReplaceFileNameCharacters(const QString& name)
{
    QString replaced;
    replaced.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
            replaced += u'-';
            break;
        case u'*':
        case u'?':
            break;
        case u'"':
            replaced += u'\'';
            break;
        case u'<':
            replaced += u'{';
            break;
        case u'>':
            replaced += u'}';
            break;
        default:
            replaced += c;
        }
    }
    return replaced;
}

QString ValidFileName(const QString& name)
{
    QString valid = ReplaceFileNameCharacters(name);
    // Runs after the replacement, removing the C0 controls and DEL.
    valid.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (valid.size() > MaxFileNameChars) {
        valid.truncate(MaxFileNameChars);
        // Cutting at 64 UTF-16 units can split a surrogate pair; its lone high half is dropped,
        // leaving 63 units.
        if (valid.back().isHighSurrogate())
            valid.chop(1);
    }
    // "..." has 3 dots in 3 characters and becomes "_"; "a." is kept. An empty result stays empty.
    if (!valid.isEmpty() && valid.count(u'.') == valid.size())
        valid = QStringLiteral("_");
    return valid;
}

} // namespace dv
