#pragma once

#include <QString>

#include <memory>
#include <span>

namespace dv {

// The record file types the program opens when the user opens such a file
// from the desktop.
struct TRecordFileType {
    const char* extension;   // ".dvr"
    const char* typeName;    // "Dorvanta3.dvr"
    const char* description; // "DVR file"
    const char* mimeType;    // "application/x-dorvanta-dvr"
};
inline constexpr TRecordFileType RecordFileTypes[] = {
    {".dvr", "Dorvanta3.dvr", "DVR file", "application/x-dorvanta-dvr"},
    {".dvf", "Dorvanta3.dvf", "DVF file", "application/x-dorvanta-dvf"},
};

// What an installation declares to the desktop: the record types above, our
// libraries, and the XQStudio records the program also opens. The desktop
// entry offers the program for all of them; only our own are made the
// default by the registration above.
inline constexpr TRecordFileType InstalledFileTypes[] = {
    RecordFileTypes[0],
    RecordFileTypes[1],
    {".dvl", "Dorvanta3.dvl", "Dorvanta library", "application/x-dorvanta-dvl"},
    {".xqf", "XQStudio.xqf", "XQStudio record", "application/x-xqf"},
};

// A shared-mime-info package declaring the types.
QByteArray MimePackageXml(std::span<const TRecordFileType> types);
// A desktop entry starting the program with `execLine` that opens the types.
QByteArray DesktopEntryText(const QString& execLine, std::span<const TRecordFileType> types);
// The desktop entry and MIME package an installation puts in place, as
// "dorvanta.desktop" and "dorvanta.xml" in the folder; false with the reason
// when they could not be written.
bool WriteInstalledDesktopFiles(const QString& folder, QString& error);

// Registers the record file types with the desktop so that opening such a file
// starts the program with the file's name. Runs only on the user's explicit
// request, never at start-up.
class TFileTypeRegistrar {
public:
    virtual ~TFileTypeRegistrar() = default;
    // False, with the reason, when the registration could not be written.
    virtual bool RegisterFileTypes(const QString& programPath, QString& error) = 0;
};

// The freedesktop form for the current user: a MIME package for the types,
// a desktop entry that opens them, and the entry as their default application
// in mimeapps.list. The desktop's caches are refreshed when their tools exist.
class TXdgFileTypeRegistrar : public TFileTypeRegistrar {
public:
    // The user's data and configuration folders (XDG_DATA_HOME, XDG_CONFIG_HOME).
    TXdgFileTypeRegistrar(const QString& dataHome, const QString& configHome);
    bool RegisterFileTypes(const QString& programPath, QString& error) override;

    QString MimePackagePath() const;
    QString DesktopEntryPath() const;
    QString MimeAppsPath() const;

private:
    QString m_dataHome;
    QString m_configHome;
};

// The registrar of this system for the current user.
std::unique_ptr<TFileTypeRegistrar> SystemFileTypeRegistrar();

// The Exec line of a desktop entry that opens one file with the program: the
// path quoted and escaped as desktop entries require, then "%f".
QString DesktopExecLine(const QString& programPath);

} // namespace dv
