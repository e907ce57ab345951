#pragma once

#include "XQExport.h"

#include "core/Piece.h"
#include "formats/XQTXTFile.h"

namespace dv {

// The record on the board as the plain text record of the text format
// (head from the template, a diagram of a position that is not the
// standard start, the selected line in columns with the comments), in the
// interface script, for the output window.
class TXQTextExport final : public TXQExport {
public:
    explicit TXQTextExport(TLanguage language = lgSimplified);

    // The head template and the columns of the text format's settings.
    void SetLayout(const QString& head, int cols);

    QString GetName() const override;
    QString GetHint() const override;
    int GetOutputKind() const override { return ekOutputWindow; }
    // Empty when the text writer fails.
    QString Export(TMoveManage& record) override;

private:
    TLanguage m_language;
    TXQTXTFile m_writer;
};

} // namespace dv
