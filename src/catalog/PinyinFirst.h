#pragma once

#include <QString>

#include <vector>

namespace dv {

// The pinyin initials of Chinese characters, for finding a library by the
// first letters of its name ("zgr" finds 赵国荣). One program-wide table,
// indexed directly by the UTF-16 code unit.
class TPinyinFirst {
public:
    TPinyinFirst();

    // Fills the table from the text of pinyinfirst.txt: every line longer
    // than two characters gives its first character the initials after the
    // second (a separator); a later line for the same character adds to them.
    void LoadFromText(const QString& text);
    bool IsEmpty() const { return m_entries == 0; }
    // The initials of one character, empty when the table has none.
    QString Initials(char16_t c) const { return m_table[c]; }

    // One line per character of `text`: the character followed by its
    // initials; lines separated by CR LF.
    QString MakeInitials(const QString& text) const;
    // Whether some run of consecutive lines of `initials` holds the query's
    // characters, one in each line, in order (letter case counts). An empty
    // query matches; a query of more characters than there are lines does
    // not.
    static bool MatchInitials(const QString& query, const QString& initials);

private:
    std::vector<QString> m_table;
    int m_entries = 0;
};

// The program's table; empty until the program loads it.
TPinyinFirst& PinyinFirst();

} // namespace dv
