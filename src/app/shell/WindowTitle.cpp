/*
 * Builds the main window's title from TTitleParts: mainPart picks the text for the title style,
 * helpers cut the library folder out of a path or keep only a path's folder, and MainWindowTitle
 * appends the program name and puts the read-only mark, in the interface language, in front.
 */
#include "WindowTitle.h"

#include "app/InterfaceLanguage.h"

#include <QFileInfo>

namespace dv {

namespace {

QString withoutLibraryFolder(QString path, const QString& libraryFolder)
{
    if (libraryFolder.isEmpty())
        return path;
    // Matches anywhere in the path, not only as a prefix, ignoring case, and removes the first
    // match only.
    const qsizetype at = path.indexOf(libraryFolder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        path.remove(at, libraryFolder.size());
    return path;
}

QString folderOf(const QString& path)
{
    // Either separator counts; the folder keeps its trailing one so a title can follow directly,
    // and a bare name gives an empty folder.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash >= 0 ? path.left(slash + 1) : QString();
}

QString mainPart(const TTitleParts& parts)
{
    const QString& file = parts.fileName;
    if (file.isEmpty())
        return parts.title;
    // Checked before the style, so a library ignores the style setting.
    if (parts.isLibrary)
        return parts.title + QStringLiteral(" - ") + QFileInfo(file).fileName();
    switch (parts.style) {
    case 1:
        return parts.title;
    case 2:
        return file;
    case 3:
        return withoutLibraryFolder(file, parts.libraryFolder);
    case 4:
        return withoutLibraryFolder(folderOf(file), parts.libraryFolder) + parts.title;
    // Style 0 and any value outside 1..4.
    default:
        return QFileInfo(file).fileName();
    }
}

} // namespace

QString MainWindowTitle(const TTitleParts& parts, TLanguage language)
{
    QString text = mainPart(parts) + QStringLiteral(" - Dorvanta");
    if (parts.readOnly)
        text.prepend(TextByLanguage(language, QStringLiteral("[只读] "), QStringLiteral("[只讀] "),
                                    QStringLiteral("[ReadOnly] ")));
    return text;
}

} // namespace dv
