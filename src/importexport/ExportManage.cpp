/*
 * Holds the exporters in menu order, the two built-in ones first and script exporters appended
 * after them; m_scriptStart marks where the scripts begin, so RemoveScriptExporters can pop just
 * those from the end. Each exporter is Init'ed when added and told Done before removal or
 * destruction.
 */
#include "ExportManage.h"

#include "XQDongPingExport.h"
#include "XQTextExport.h"

#include "formats/FolderFiles.h"

namespace dv {

TExportManage::TExportManage(TLanguage language)
{
    // A built-in exporter whose Init fails is left out, and the numbers after it move down by one.
    Add(std::make_unique<TXQTextExport>(language));
    Add(std::make_unique<TXQDongPingExport>(language));
}

TExportManage::~TExportManage()
{
    for (const auto& exporter : m_exporters)
        exporter->Done();
}

TXQExport* TExportManage::Exporter(int number) const
{
    return number >= 0 && number < Count() ? m_exporters[size_t(number)].get() : nullptr;
}

bool TExportManage::Add(std::unique_ptr<TXQExport> exporter, const QString& parameter)
{
    if (!exporter || !exporter->Init(parameter))
        return false;
    m_exporters.push_back(std::move(exporter));
    return true;
}

void TExportManage::AddScriptExporters(const QString& folder, const TScriptExporterFactory& make)
{
    if (!make)
        return;
    // Set only on the first call, so later calls append more scripts and one removal takes them
    // all.
    if (m_scriptStart < 0)
        m_scriptStart = Count();
    for (const QString& script : ScriptExportFiles(folder))
        Add(make(), script);
}

void TExportManage::RemoveScriptExporters()
{
    if (m_scriptStart < 0)
        return;
    // Removed from the end, the last added first, down to m_scriptStart.
    while (Count() > m_scriptStart) {
        m_exporters.back()->Done();
        m_exporters.pop_back();
    }
    m_scriptStart = -1;
}

void TExportManage::SetTextLayout(const QString& head, int cols)
{
    for (const auto& exporter : m_exporters)
        if (auto* text = dynamic_cast<TXQTextExport*>(exporter.get()))
            text->SetLayout(head, cols);
}

QStringList ScriptExportFiles(const QString& folder)
{
    return FilesBelow(folder, {QStringLiteral("*.dvs")});
}

} // namespace dv
