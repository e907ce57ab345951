// "Dorvanta2.x版DVL棋库文件批量转换": older libraries into folders of record
// files.

#include "DVAMainForm.h"

#include "app/shell/LegacyBatchConvert.h"

#include <QAction>
#include <QCoreApplication>

namespace dv {

// Cancelling either the file choice or the folder choice stops before anything is converted.
void TDVAMainForm::ConvertOldLibraries()
{
    const QStringList files = m_dialogs->OpenFileNames(
        Text(u"选择需要转换的DVL棋库文件", u"選擇需要轉換的DVL棋庫檔案", u"Select DVL files"), m_session.DialogFolder(),
        {Text(u"DVL棋库文件 (*.DVL *.dvl)", u"DVL棋庫檔案 (*.DVL *.dvl)", u"DVL files (*.DVL *.dvl)")});
    if (files.isEmpty())
        return;
    const QString folder = m_dialogs->FolderName(Text(u"选择DVL转换目标文件夹", u"選擇DVL轉換目的資料夾", u"Convert to"),
                                                 m_settings.LibraryFolder());
    if (folder.isEmpty())
        return;

    const QString caption = Text(u"DVL棋库批量转换", u"DVL棋庫批量轉換");
    const QString title = windowTitle();
    // The window and the command are disabled for the whole run. The progress callback writes
    // "number/count" into the title and calls processEvents, so the title repaints while the
    // disabled window takes no input. The title is restored afterwards. Either way, the target
    // folder is then opened.
    m_actions.toolsConvertDvl->setEnabled(false);
    setEnabled(false);
    const QStringList failed =
        ConvertOldLibrariesToFolders(files, folder, m_language, [this](int number, int count) {
            setWindowTitle(Text(u"DVL棋库转换进行中 - [", u"DVL棋庫轉換進行中 - [") +
                           QStringLiteral("%1/%2] - Dorvanta").arg(number).arg(count));
            QCoreApplication::processEvents();
        });
    setEnabled(true);
    m_actions.toolsConvertDvl->setEnabled(true);
    setWindowTitle(title);

    if (failed.isEmpty())
        Message(caption, LegacyBatchSuccessText(m_language), TMainFormDialogs::TIcon::Information);
    else
        m_dialogs->ShowOutput(caption, LegacyBatchFailureReport(failed, m_language));
    m_libraryDialogs->OpenFolder(folder);
}

} // namespace dv
