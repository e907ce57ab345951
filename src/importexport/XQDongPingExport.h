#pragma once

#include "XQExport.h"

#include "core/Piece.h"

namespace dv {

// The record on the board as DhtmlXQ text ("东萍UBB格式", for the
// clipboard): the counterpart of TXQDongPingImport, so that a record
// exported and imported again keeps its moves, variations, comments,
// starting position and the header texts the format carries. Record texts
// are written with markup characters as entities, so that a title or a
// comment can neither end its tag nor put markup into the page that shows
// the text.
class TXQDongPingExport final : public TXQExport {
public:
    explicit TXQDongPingExport(TLanguage language = lgSimplified) : m_language(language) {}

    // The version token of the format written in "[DhtmlXQ_ver]", and what
    // "[DhtmlXQ_generator]" names.
    static const QString VersionToken;
    static const QString Generator;

    QString GetName() const override;
    QString GetHint() const override;
    int GetOutputKind() const override { return ekClipboard; }
    QString Export(TMoveManage& record) override;

private:
    TLanguage m_language;
};

} // namespace dv
