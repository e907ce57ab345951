#pragma once

#include <QString>

#include <vector>

namespace dv {

// A move name found in free text: where its four characters stand.
struct TTextMove {
    qsizetype at = 0;
    QString name;
};

// The move names of a game score in Chinese notation as web pages and
// forums write it: numbered or not, Red's moves with Chinese numerals,
// Black's with digits (full or half width), in either script. A name counts
// only when nothing but filler (other move names, numbers, dots, blanks,
// "、", colons and the characters of `extraFiller`) stands before it on its
// line, so that a name inside a sentence is not a move. The filler before
// every move is blanked in `text`, so that move numbers do not end up in
// comments. One pass over the text.
std::vector<TTextMove> FindTextMoves(QString& text, const QString& extraFiller);

// The number in front of the move at `at` on its line ("12." or "１２、"
// before it, filler only); -1 when there is none.
int TextMoveNumber(QStringView text, qsizetype at);

} // namespace dv
