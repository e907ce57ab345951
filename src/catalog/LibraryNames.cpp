#include "LibraryNames.h"

#include "library/ValidFileName.h"

#include <QDir>

namespace dv {

QString CleanFolderName(const QString& name) { return ReplaceFileNameCharacters(name); }

bool LeavesFolder(const QString& name)
{
    return name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/') ||
           name.contains(u'\\') || name.contains(QChar(0));
}

QString CleanLibraryFileName(const QString& name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'<':
        case u'>':
            break;
        case u'"':
            cleaned += u'\'';
            break;
        default:
            cleaned += c;
        }
    }
    return cleaned;
}

TLibraryNameCheck CheckLibraryNames(const QString& name, QString& fileName, const QString& folder,
                                    const QString& originalFileName)
{
    if (name.isEmpty())
        return TLibraryNameCheck::NoName;
    fileName = CleanLibraryFileName(fileName);
    if (fileName.isEmpty())
        return TLibraryNameCheck::NoFileName;
    // Also what keeps the file inside its folder: ".." and the like start
    // with a dot, and every separator is gone.
    if (fileName.startsWith(u'.') || fileName.contains(QChar(0)))
        return TLibraryNameCheck::BadFormat;
    if (!fileName.endsWith(QLatin1String(".dvl"), Qt::CaseInsensitive))
        fileName += QLatin1String(".DVL");
    // A name that differs from an entry of the folder in letter case only
    // clashes too: the tree finds paths without regard to case.
    if (fileName.compare(originalFileName, Qt::CaseInsensitive) != 0) {
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                           QDir::System);
        if (entries.contains(fileName, Qt::CaseInsensitive))
            return TLibraryNameCheck::Exists;
    }
    return TLibraryNameCheck::Ok;
}

} // namespace dv
