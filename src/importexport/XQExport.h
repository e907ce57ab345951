#pragma once

#include <QString>

namespace dv {

class TMoveManage;

// Where an exporter's text goes.
enum TExportOutputKind : int {
    ekClipboard = 0,
    ekOutputWindow = 1,
    // Any other value: the exporter delivers its result itself.
};

// An exporter of the record on the board (or of library records) as text
// for other programs and web pages. Created once with its registry; Init
// is called after creation and Done before destruction.
class TXQExport {
public:
    TXQExport() = default;
    virtual ~TXQExport();
    TXQExport(const TXQExport&) = delete;
    TXQExport& operator=(const TXQExport&) = delete;

    // `parameter` is a script exporter's file; built-in exporters ignore it
    // and always succeed. An exporter whose Init fails is dropped.
    virtual bool Init(const QString& parameter);
    virtual void Done();
    // The menu caption and the hint ("short|long") in the exporter's
    // interface language.
    virtual QString GetName() const = 0;
    virtual QString GetHint() const = 0;
    virtual int GetOutputKind() const = 0;
    // The whole record, header and move tree, as text; empty when there is
    // nothing to deliver. The record's current position may move.
    virtual QString Export(TMoveManage& record) = 0;
};

} // namespace dv
