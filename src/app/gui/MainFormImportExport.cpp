// The menus "导入(&I)" and "导出(&P)": the clipboard's text into the record
// through an importer, and the record through an exporter to the clipboard
// or the output window.

#include "DVAMainForm.h"
#include "LibraryPageActions.h"
#include "MainFormScripting.h"
#include "WindowTexts.h"
#include "catalog/DVLNode.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "scripting/XQLuaExport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace dv {

// Script exporters from Plugins/Export/ are added before the menus are built, so each gets an
// item. A preset m_scriptExporters is used if there is one, otherwise a factory over the scripting
// host. Each item stores its position in the importer or exporter list as its data and passes that
// number to its command. Opening either menu runs UpdateCommands, which enables the import items
// only for an editable record.
void TDVAMainForm::CreateImportExportMenus()
{
    TMainFormActions& a = m_actions;
    m_session.Exporters().AddScriptExporters(m_folders.Locate(QStringLiteral("Plugins/Export/")),
                                             m_scriptExporters ? m_scriptExporters
                                                               : ScriptExporterFactory(m_scripting->Host()));

    auto addItem = [this](QMenu& menu, const char* name, int number, const QString& caption, const QString& hint,
                          std::function<void(int)> command) {
        // The number is captured by value, so each item keeps its own index after the loop moves
        // on.
        QAction* item = NewAction(name, caption, [command = std::move(command), number] { command(number); }, hint);
        item->setData(number);
        menu.addAction(item);
        return item;
    };
    a.importMenu = menuBar()->addMenu(QStringLiteral("导入(&I)"));
    for (int i = 0; i < m_session.Importers().Count(); ++i) {
        const TXQImport& importer = *m_session.Importers().Importer(i);
        a.importItems << addItem(*a.importMenu, "mmsImportItem", i, importer.GetName(), importer.GetHint(),
                                 [this](int n) { ImportFromClipboard(n); });
    }
    a.exportMenu = menuBar()->addMenu(QStringLiteral("导出(&P)"));
    for (int i = 0; i < m_session.Exporters().Count(); ++i) {
        const TXQExport& exporter = *m_session.Exporters().Exporter(i);
        a.exportItems << addItem(*a.exportMenu, "mmsExportItem", i, exporter.GetName(), exporter.GetHint(),
                                 [this](int n) { ExportRecord(n); });
    }
    for (QMenu* menu : {a.importMenu, a.exportMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
}

// Fills the library page's submenus from the same importer and exporter lists. A skipped textless
// importer does not shift the others, because i is still the session's index.
void TDVAMainForm::FillLibraryImportExportMenus()
{
    TLibraryPageActions& a = *m_libraryActions;
    // Importers that read text import a folder of files into the library
    // the tree shows; exporters copy the selected records' texts.
    for (int i = 0; i < m_session.Importers().Count(); ++i) {
        const TXQImport& importer = *m_session.Importers().Importer(i);
        if (importer.IsTextless())
            continue;
        QAction* item = a.libraryImportFormat->addAction(importer.GetName(), this, [this, i] {
            const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
            // The import runs only when the tree's current node is a library, and imports into
            // that library's path.
            if (node && node->IsLibrary())
                m_session.ImportFolder(i, node->path);
        });
        item->setStatusTip(importer.GetHint());
    }
    for (int i = 0; i < m_session.Exporters().Count(); ++i) {
        const TXQExport& exporter = *m_session.Exporters().Exporter(i);
        QAction* item = a.recordExportClipboard->addAction(exporter.GetName(), this, [this, i] {
            TDVLLists& lists = m_libraryPage->Lists();
            // Export works only in Library mode. The selected view rows are mapped through
            // StoredIndex, so the session receives the records' stored indexes rather than their
            // displayed rows.
            if (lists.Mode() != TDVLLists::TMode::Library)
                return;
            QList<int> indexes;
            for (int row : m_libraryPage->RecordList().SelectedRows())
                indexes << lists.Records().StoredIndex(row);
            const QString text = m_session.ExportLibraryRecords(i, m_libraryPage->LibraryPath(), indexes);
            // An empty export leaves the clipboard as it was and plays no sound.
            if (!text.isEmpty()) {
                QGuiApplication::clipboard()->setText(text);
                PlayProgramSound(ProgramFile::OkSound);
            }
        });
        item->setStatusTip(exporter.GetHint());
    }
    // A submenu with no entries hides its own action, so an empty submenu never shows.
    a.libraryImportFormat->menuAction()->setVisible(!a.libraryImportFormat->isEmpty());
    a.recordExportClipboard->menuAction()->setVisible(!a.recordExportClipboard->isEmpty());
}

void TDVAMainForm::ImportFromClipboard(int importer)
{
    // Imported plays the OK sound, Refused plays the no sound, and NothingDone stays silent.
    switch (m_session.ImportText(importer, QGuiApplication::clipboard()->text())) {
    case TRecordSession::TImportResult::Imported:
        PlayProgramSound(ProgramFile::OkSound);
        break;
    case TRecordSession::TImportResult::Refused:
        PlayProgramSound(ProgramFile::NoSound);
        break;
    case TRecordSession::TImportResult::NothingDone:
        break;
    }
}

void TDVAMainForm::ExportRecord(int exporter)
{
    // An empty text does nothing. The kind decides between the clipboard, with the OK sound, and
    // the output window; any other kind is ignored.
    const TRecordSession::TExportResult result = m_session.ExportRecord(exporter);
    if (result.text.isEmpty())
        return;
    if (result.kind == ekClipboard) {
        QGuiApplication::clipboard()->setText(result.text);
        PlayProgramSound(ProgramFile::OkSound);
    } else if (result.kind == ekOutputWindow) {
        m_dialogs->ShowOutput(Text(u"导出", u"匯出"), result.text);
    }
}

} // namespace dv
