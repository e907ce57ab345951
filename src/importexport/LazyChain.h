#pragma once

#include <QStringView>

#include <initializer_list>

namespace dv {

// A piece of a pattern made of literal texts joined by lazy gaps, as the
// importers' patterns "<param.*?name.+?binit.+?value.+?>" are: the text,
// and the least number of characters between the previous piece and it
// (0 for ".*?", 1 for ".+?").
struct TChainPiece {
    QStringView text;
    int minGap = 0;
};

struct TChainMatch {
    qsizetype start = -1;
    qsizetype end = -1; // one past the last character
    bool found() const { return start >= 0; }
    qsizetype length() const { return end - start; }
};

// The first match at or after `from`, without regard to case and with
// gaps that span line breaks: the same match the regular expression finds,
// in one pass over the text. Taking every piece at its first place is the
// lazy match: a later place for one piece only moves the rest later, so
// when the first places fail, every later start fails too.
TChainMatch FindChain(QStringView text, qsizetype from, std::initializer_list<TChainPiece> pieces);

} // namespace dv
