/*
 * Builds the freedesktop files that tie record types to the program and writes them to disk.
 * MimePackageXml produces a shared-mime-info package, DesktopEntryText a desktop entry listing the
 * same MIME types, and DesktopExecLine the escaped Exec value for a given program path.
 * WriteInstalledDesktopFiles puts both files into one folder for an installation.
 * TXdgFileTypeRegistrar writes them under the user's data folder, makes the entry the default in
 * mimeapps.list through TIniFile, then runs the cache tools. Each write goes through saveFile, and
 * the first failure stops the sequence with its reason in error.
 */
#include "DesktopIntegration.h"

#include "IniFile.h"

#include "core/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace dv {

namespace {

// Used both as the desktop entry's file name and as the value written into mimeapps.list, so the
// two always name the same file.
const QString EntryName = QStringLiteral("dorvanta.desktop");

// False with "cannot write <path>" whether the folder or the file failed; error is left untouched
// on success.
bool saveFile(const QString& path, const QByteArray& bytes, QString& error)
{
    // Short-circuits: no write is attempted when the parent folder cannot be made.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !WriteFileAtomically(path, bytes)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

// One mime-type element per type; an empty span gives a document with only the mime-info root.
QByteArray MimePackageXml(std::span<const TRecordFileType> types)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const TRecordFileType& type : types) {
        xml.writeStartElement(QStringLiteral("mime-type"));
        xml.writeAttribute(QStringLiteral("type"), QString::fromLatin1(type.mimeType));
        // Compares the text, not the pointers, so any entry whose extension reads ".dvf" gets the
        // XML parent type.
        if (QLatin1StringView(type.extension) == QLatin1StringView(".dvf")) {
            // DVF records are XML documents.
            xml.writeEmptyElement(QStringLiteral("sub-class-of"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("application/xml"));
        }
        xml.writeTextElement(QStringLiteral("comment"), QString::fromLatin1(type.description));
        xml.writeEmptyElement(QStringLiteral("glob"));
        // ".dvr" becomes the pattern "*.dvr".
        xml.writeAttribute(QStringLiteral("pattern"), u'*' + QString::fromLatin1(type.extension));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Each MIME type is followed by ';', so two types give
// "application/x-dorvanta-dvr;application/x-dorvanta-dvf;". execLine is inserted as given, so the
// caller must already have escaped it.
QByteArray DesktopEntryText(const QString& execLine, std::span<const TRecordFileType> types)
{
    QString mimeTypes;
    for (const TRecordFileType& type : types)
        mimeTypes += QString::fromLatin1(type.mimeType) + u';';
    // The two-argument arg substitutes both markers in one pass, so a '%' inside execLine or the
    // type list is not read as another marker.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Dorvanta\n"
                                        "Comment=Xiangqi game records\n"
                                        "Comment[zh_CN]=象棋棋谱管理与打谱\n"
                                        "Comment[zh_TW]=象棋棋譜管理與打譜\n"
                                        "Exec=%1\n"
                                        "Icon=dorvanta\n"
                                        "Terminal=false\n"
                                        "Categories=Game;BoardGame;\n"
                                        "MimeType=%2\n")
                             .arg(execLine, mimeTypes);
    // UTF-8, which the Chinese Comment values need.
    return text.toUtf8();
}

// The Exec names the program without a path, and all four InstalledFileTypes are listed. The XML
// is attempted only after the desktop entry was written.
bool WriteInstalledDesktopFiles(const QString& folder, QString& error)
{
    return saveFile(folder + QStringLiteral("/dorvanta.desktop"),
                    DesktopEntryText(QStringLiteral("dorvanta %f"), InstalledFileTypes), error) &&
           saveFile(folder + QStringLiteral("/dorvanta.xml"), MimePackageXml(InstalledFileTypes), error);
}

namespace {

// The desktop reads the folders through caches; without the tools the
// files still take effect once the desktop rebuilds its caches.
void refreshCache(const QString& tool, const QString& folder)
{
    // A missing tool is skipped silently; the files are already in place.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.start(program, {folder});
    // Blocks for at most 30 seconds; the tool's exit status is ignored.
    if (process.waitForStarted())
        process.waitForFinished(30000);
}

} // namespace

// Example: "/x$y" becomes "/x\$y" in the first step and "\"/x\\\\$y\" %f" in the second; "/50%"
// becomes "/50%%" so the desktop does not read it as a field code.
QString DesktopExecLine(const QString& programPath)
{
    // Quoting inside the Exec value first, then the escapes of the entry's
    // string values, which turn each backslash of the first step into two.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    // The trailing %f is added after the loop, so its '%' is not doubled and it stays outside the
    // quotes.
    QString value = u'"' + quoted + QStringLiteral("\" %f");
    return value.replace(u'\\', QStringLiteral("\\\\"));
}

TXdgFileTypeRegistrar::TXdgFileTypeRegistrar(const QString& dataHome, const QString& configHome)
    : m_dataHome(dataHome), m_configHome(configHome)
{
}

QString TXdgFileTypeRegistrar::MimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/dorvanta.xml");
}

QString TXdgFileTypeRegistrar::DesktopEntryPath() const
{
    return m_dataHome + QStringLiteral("/applications/") + EntryName;
}

QString TXdgFileTypeRegistrar::MimeAppsPath() const
{
    return m_configHome + QStringLiteral("/mimeapps.list");
}

// Writes in order: MIME package, desktop entry, mimeapps.list, caches. A failure stops there, and
// files already written stay.
bool TXdgFileTypeRegistrar::RegisterFileTypes(const QString& programPath, QString& error)
{
    // Checked before anything is written, so a rejected path leaves no files behind.
    for (const QChar c : programPath)
        if (c.category() == QChar::Other_Control) {
            error = QStringLiteral("the program path holds a control character");
            return false;
        }
    if (!saveFile(MimePackagePath(), MimePackageXml(RecordFileTypes), error) ||
        !saveFile(DesktopEntryPath(), DesktopEntryText(DesktopExecLine(programPath), RecordFileTypes), error))
        return false;

    // LF applies only when mimeapps.list is created; an existing file keeps its own endings.
    TIniFile apps(TIniFile::TLineEnding::Lf);
    // A missing file loads as empty, so only an unreadable one fails here.
    if (!apps.Load(MimeAppsPath())) {
        error = QStringLiteral("cannot read %1").arg(MimeAppsPath());
        return false;
    }
    for (const TRecordFileType& type : RecordFileTypes)
        apps.SetValue(QStringLiteral("Default Applications"), QString::fromLatin1(type.mimeType), EntryName + u';');
    if (!apps.Save(MimeAppsPath())) {
        error = QStringLiteral("cannot write %1").arg(MimeAppsPath());
        return false;
    }

    // Runs only after all three files were written; its outcome does not change the result.
    refreshCache(QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime"));
    refreshCache(QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications"));
    return true;
}

// The writable generic data and config locations of the current user.
std::unique_ptr<TFileTypeRegistrar> SystemFileTypeRegistrar()
{
    return std::make_unique<TXdgFileTypeRegistrar>(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace dv
