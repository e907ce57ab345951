#pragma once

#include "XQImport.h"

#include "core/Piece.h"

namespace dv {

// DhtmlXQ ("东萍UBB格式"), the bracket-tag text in which a widely used web
// board publishes games, alone or inside the page that shows it: header
// tags, the starting position as 64 digits ("binit"), the main line and
// every variation as runs of four-digit moves, and comments keyed by
// variation and move number. Replaces the record it is given; moves the
// rules refuse are skipped.
class TXQDongPingImport final : public TXQImport {
public:
    explicit TXQDongPingImport(TLanguage language = lgSimplified) : m_language(language) {}

    QString GetName() const override;
    QString GetHint() const override;
    bool Import(const QString& text, TMoveManage& record) override;
    // One game per "[DhtmlXQ]" block of a page.
    std::vector<TGameSpan> SplitGames(QStringView text) const override;

private:
    TLanguage m_language;
};

} // namespace dv
