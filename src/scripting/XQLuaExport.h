#pragma once

#include "importexport/ExportManage.h"
#include "importexport/XQExport.h"

#include <memory>

namespace dv {

class TLuaControl;
class TScriptState;

// An export script (Plugins/Export/*.dvs) as an exporter: its state lives
// from Init to Done. Before the file runs, the state gets the three export
// type names; the hooks answer the menu caption (ExportMenu), the hint
// (ExportHint), the type (ExportType: 0 clipboard, 1 output window, 2 the
// script shows its result itself) and the text (DataExport); a missing or
// failing hook gives its default.
class TXQLuaExport : public TXQExport {
public:
    explicit TXQLuaExport(TLuaControl& host);
    ~TXQLuaExport() override;

    // False (and the export is left out) for an empty file or a script error.
    bool Init(const QString& file) override;
    void Done() override;
    QString GetName() const override;
    QString GetHint() const override;
    int GetOutputKind() const override;
    QString Export(TMoveManage& record) override;

private:
    TLuaControl& m_host;
    std::unique_ptr<TScriptState> m_state;
};

// The factory the export registry makes script exporters with.
TScriptExporterFactory ScriptExporterFactory(TLuaControl& host);

} // namespace dv
