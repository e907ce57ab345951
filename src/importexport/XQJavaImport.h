#pragma once

#include "XQImport.h"

#include "core/Piece.h"

namespace dv {

// A game from the HTML of a page that embeds a Java board applet: the
// applet's parameters carry the starting position (as 90 letters, as 64
// binit digits or as 32 lettered squares), the moves, a few header values
// and, with binit positions, a comment per move ("j0", "j1", ...).
// Replaces the record it is given; moves the rules refuse are skipped.
class TXQJavaImport final : public TXQImport {
public:
    explicit TXQJavaImport(TLanguage language = lgSimplified) : m_language(language) {}

    QString GetName() const override;
    QString GetHint() const override;
    bool Import(const QString& text, TMoveManage& record) override;
    // One game per "<applet" of a page.
    std::vector<TGameSpan> SplitGames(QStringView text) const override;

private:
    TLanguage m_language;
};

} // namespace dv
