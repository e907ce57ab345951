#pragma once

#include "XQExport.h"

#include "core/Piece.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dv {

// Creates the exporter of one export script; the script host provides it.
using TScriptExporterFactory = std::function<std::unique_ptr<TXQExport>()>;

// The exporters, in their menu order, which also gives each its number:
// the text exporter, the DhtmlXQ exporter, then the export scripts. Owns
// them; each is told Done before it goes.
class TExportManage {
public:
    explicit TExportManage(TLanguage language = lgSimplified);
    ~TExportManage();
    TExportManage(const TExportManage&) = delete;
    TExportManage& operator=(const TExportManage&) = delete;

    int Count() const { return int(m_exporters.size()); }
    // Null outside the range.
    TXQExport* Exporter(int number) const;

    // Adds an exporter after its Init with `parameter`; one whose Init fails
    // is dropped (false).
    bool Add(std::unique_ptr<TXQExport> exporter, const QString& parameter = {});
    // One exporter per export script ("*.dvs") found in the folder and its
    // subfolders, in the order found, each kept when its Init with the
    // script's path succeeds. Without a factory (no script host) nothing is
    // added.
    void AddScriptExporters(const QString& folder, const TScriptExporterFactory& make);
    // Done and gone for the script exporters, before the script host that
    // made them; the built-in ones stay.
    void RemoveScriptExporters();

    // The text format's head template and columns for the text exporter.
    void SetTextLayout(const QString& head, int cols);

private:
    std::vector<std::unique_ptr<TXQExport>> m_exporters;
    int m_scriptStart = -1; // the first script exporter's number, -1 before any
};

// The export scripts below a folder: the "*.dvs" files of a folder (by
// name) before those of its subfolders, depth first.
QStringList ScriptExportFiles(const QString& folder);

} // namespace dv
