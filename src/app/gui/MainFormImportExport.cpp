// The menus "导入(&I)" and "导出(&P)": the clipboard's text into the record
// through an importer, and the record through an exporter to the clipboard
// or the output window.

#include "DVAMainForm.h"
#include "WindowTexts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace dv {

void TDVAMainForm::CreateImportExportMenus()
{
    TMainFormActions& a = m_actions;
    m_session.Exporters().AddScriptExporters(m_folders.Locate(QStringLiteral("Plugins/Export/")), m_scriptExporters);

    auto addItem = [this](QMenu& menu, const char* name, int number, const QString& caption, const QString& hint,
                          std::function<void(int)> command) {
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

void TDVAMainForm::ImportFromClipboard(int importer)
{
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
