#pragma once

#include <QString>

namespace dv {

// The program's files, with the exact letter case they ship in.
namespace ProgramFile {
inline const QString DataFolder = QStringLiteral("Datas/");
inline const QString SkinsFolder = QStringLiteral("Skins/");
inline const QString SoundsFolder = QStringLiteral("Sounds/");
inline const QString CommentTemplate = QStringLiteral("Datas/Comment.THT");
inline const QString InfoTemplate = QStringLiteral("Datas/Info.THT");
inline const QString LibraryTemplate = QStringLiteral("Datas/DVL.THT");
inline const QString InfoTextActual = QStringLiteral("Datas/InfoTemplateA.txt");
inline const QString InfoTextComposed = QStringLiteral("Datas/InfoTemplateNA.txt");
inline const QString HeaderShortcuts = QStringLiteral("Datas/DVAShort.txt");
inline const QString OkSound = QStringLiteral("Sounds/ok.wav");
inline const QString NoSound = QStringLiteral("Sounds/no.wav");
} // namespace ProgramFile

// Where the program finds its folders. The main folder holds the settings
// and everything the user changes; the shipped folder is the executable's,
// with the skins, sounds and templates as installed. They are the same
// folder unless the program's own folder is not writable.
class TProgramFolders {
public:
    TProgramFolders(const QString& mainFolder, const QString& shippedFolder);

    // Both end in "/".
    const QString& Main() const { return m_main; }
    const QString& Shipped() const { return m_shipped; }

    // A file or folder (relative, "/" separated) below the main folder when
    // it exists there, else the shipped one.
    QString Locate(const QString& relative) const;
    // The skin folder of a skin name, ending in "/".
    QString SkinFolder(const QString& skin) const;

private:
    QString m_main;
    QString m_shipped;
};

} // namespace dv
