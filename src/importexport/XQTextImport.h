#pragma once

#include "XQImport.h"

#include "core/Piece.h"

namespace dv {

// Free text in Chinese notation, as web pages and forums publish games:
// optional header lines ("红方：…", "结果：…", "FEN：…"), moves numbered or
// not in either script with full- or half-width digits, and comments
// between the moves. The moves continue the record at its current
// position (from its start when the text carries a FEN); header lines set
// the record's header and the other text before the first move becomes the
// comment of the current position.
class TXQTextImport final : public TXQImport {
public:
    explicit TXQTextImport(TLanguage language = lgSimplified) : m_language(language) {}

    // Further characters allowed in front of a move on its line (the
    // TextImportFilter setting).
    QString Filter;

    QString GetName() const override;
    QString GetHint() const override;
    // A text without any move is refused and changes nothing. A move that
    // does not fit the position ends the import: the rest of the text, from
    // just before that move, is kept as the comment of the last move read.
    bool Import(const QString& text, TMoveManage& record) override;
    bool ReplacesRecord() const override { return false; }
    std::vector<TGameSpan> SplitGames(QStringView text) const override;

private:
    TLanguage m_language;
};

} // namespace dv
