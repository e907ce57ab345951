#include "ValidFileName.h"

namespace dv {

QString ValidFileName(const QString& name)
{
    QString valid;
    valid.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
            valid += u'-';
            break;
        case u'*':
        case u'?':
            break;
        case u'"':
            valid += u'\'';
            break;
        case u'<':
            valid += u'{';
            break;
        case u'>':
            valid += u'}';
            break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
                valid += c;
        }
    }
    if (valid.size() > MaxFileNameChars) {
        valid.truncate(MaxFileNameChars);
        if (valid.back().isHighSurrogate())
            valid.chop(1);
    }
    if (!valid.isEmpty() && valid.count(u'.') == valid.size())
        valid = QStringLiteral("_");
    return valid;
}

} // namespace dv
