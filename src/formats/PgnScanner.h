#pragma once

#include <QStringView>

namespace dv {

// The pieces of PGN text, left to right, in one pass: every step looks at
// each character a bounded number of times, whatever the input (a bracket
// or brace that is never closed included), so reading is linear in the
// text's length.
//
// A tag is "[Name "value"]": the value runs, across lines, up to the first
// `"]`. Other "[...]" sections and "{...}" comments end at their first
// closing character; one that is never closed is plain text. Outside them:
// parentheses open and close variations, a run of digits with dots after it
// is a move number ("12.", "1..."), and moves are read in the notation asked
// for; whatever else stands there (results, annotations, words) is plain
// text.
enum class TPgnItemKind {
    End,     // past the last character
    Tag,     // `name` and `value`
    Section, // [...] that is no tag
    Comment, // {...}; `value` is the text between the braces
    Open,    // (
    Close,   // )
    Number,  // `number`
    Move,    // `text` is the move as written; squares set for coordinates
    Text,    // a run of other characters
};

// Which moves the scanner reports; text that is no move of that notation is
// plain text.
enum class TPgnMoves {
    None,
    Coordinates, // H2-E2 or h2e2, standing apart from letters and digits
    Chinese,     // four-character names: 炮二平五, 马８进７, 前车退二 ...
};

struct TPgnItem {
    TPgnItemKind kind = TPgnItemKind::End;
    QStringView text;  // the whole item as it stands in the text
    QStringView name;  // Tag
    QStringView value; // Tag, Comment
    long long number = 0;
    int fx = 0, fy = 0, tx = 0, ty = 0; // Move in coordinates
};

class TPgnScanner {
public:
    TPgnScanner(QStringView text, TPgnMoves moves) : m_text(text), m_moves(moves) {}

    TPgnItem Next();

private:
    // Where the section opened at `at` ends (its last character), or -1.
    qsizetype tagEnd(qsizetype at);
    qsizetype closing(qsizetype at, QChar close, qsizetype& known, bool& none);
    // The length of the move at `at`, 0 when there is none.
    int moveAt(qsizetype at, TPgnItem& item) const;
    bool structureAt(qsizetype at) const;

    QStringView m_text;
    TPgnMoves m_moves;
    qsizetype m_at = 0;
    // The next closing character found by an earlier search, so that no
    // stretch of text is searched twice; `none...` once the text holds no
    // more of them.
    qsizetype m_bracket = -1, m_brace = -1, m_quoteBracket = -1;
    bool m_noBracket = false, m_noBrace = false, m_noQuoteBracket = false;
};

} // namespace dv
