/*
 * Loads three page templates and two information texts. Each file is taken from the main folder
 * when it exists there, else from the shipped folder. The templates are read as raw UTF-16LE bytes
 * with the first two bytes dropped. The information texts go through ReadProgramTextFile, and one
 * that fails becomes an error line in the interface language. InfoText then picks a text by record
 * type.
 */
#include "PageTemplates.h"

#include "ProgramFolders.h"
#include "TextFileReader.h"

#include "app/InterfaceLanguage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace dv {

namespace {

bool readTemplate(const QString& path, QString& text)
{
    QFile file(path);
    // On an open or read failure, `text` is left as it was.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    // The first two bytes are dropped whatever they hold. A file shorter than two bytes decodes to
    // an empty text.
    text = decoder(bytes.mid(2));
    return true;
}

QString infoText(const TProgramFolders& folders, const QString& relative, TLanguage language)
{
    // When the file is missing from both folders, Locate gives the shipped path, so the message
    // names the shipped location.
    const QString path = folders.Locate(relative);
    QString text;
    if (ReadProgramTextFile(path, text))
        return text;
    return QFileInfo(path).absoluteFilePath() +
           TextByLanguage(language, QStringLiteral(" 文件找不到，请检查。"), QStringLiteral(" 檔案找不到，請檢查。"));
}

} // namespace

bool TPageTemplates::LoadTemplates(const TProgramFolders& folders)
{
    // && stops at the first template that fails. The templates read before it stay loaded, and the
    // later members keep their earlier values.
    return readTemplate(folders.Locate(ProgramFile::CommentTemplate), m_comment) &&
           readTemplate(folders.Locate(ProgramFile::InfoTemplate), m_info) &&
           readTemplate(folders.Locate(ProgramFile::LibraryTemplate), m_library);
}

void TPageTemplates::LoadInfoTexts(const TProgramFolders& folders, TLanguage language)
{
    m_infoActual = infoText(folders, ProgramFile::InfoTextActual, language);
    m_infoComposed = infoText(folders, ProgramFile::InfoTextComposed, language);
}

const QString& TPageTemplates::InfoText(int recordtype) const
{
    // Only types 2 and 4 use the composed text; every other value, unknown ones included, gets the
    // actual text.
    return recordtype == 2 || recordtype == 4 ? m_infoComposed : m_infoActual;
}

QString TemplatesLoadError(TLanguage language)
{
    return TextByLanguage(language, QStringLiteral("THT文件读取错误。"), QStringLiteral("THT檔案讀取錯誤。"),
                          QStringLiteral("THT files load error!"));
}

} // namespace dv
