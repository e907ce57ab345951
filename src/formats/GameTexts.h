#pragma once

#include <QStringView>

#include <vector>

namespace dv {

// Where one game stands in a text that holds several, as downloaded
// collections do.
struct TGameSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The games of a PGN-style text, in order. A game begins with its tag
// section: a line that opens a section ("[" first on the line, after
// blanks) once the game before has move text begins the next game. Move
// text is anything but blanks, sections and {comments}, and a comment that
// follows the game's tags; comments and sections are never cut, so a "["
// starting a line inside a comment begins nothing. Results and comments
// after a game's moves stay with that game. A text of nothing but blanks
// holds no game; any other text holds at least one. One pass over the text.
std::vector<TGameSpan> SplitGameTexts(QStringView text);

} // namespace dv
