/*
 * Builds a move name one key at a time for the four-key input, and the length of the text so far
 * picks the step that handles the next key. The steps add, in turn, a piece or a front, middle or
 * rear word; a file number or the piece after such a word; a direction; and a target number. A
 * placeholder piece stays until a later key decides between king and advisor, or between middle
 * and pawn.
 */
#include "KeyInput.h"

#include "core/NotationTables.h"

namespace dv {

namespace {

// 1..9 for the digits and for the top letter row Q..O; 0 otherwise.
int numberKey(QChar key)
{
    // Q gives 1, W gives 2 and O gives 9.
    static const QString row = QStringLiteral("QWERTYUIO");
    if (key >= u'1' && key <= u'9')
        return key.unicode() - u'0';
    const qsizetype i = row.indexOf(key);
    return i < 0 ? 0 : int(i) + 1;
}

bool isKeyOf(QChar key, const char* keys)
{
    for (const char* k = keys; *k; ++k)
        if (key == QLatin1Char(*k))
            return true;
    return false;
}

class Builder {
public:
    Builder(TPieceColor side, TLanguage language) : m_side(side), m_language(language) {}

    QChar piece(int kind) const { return PieceName(m_language, m_side, TPieceKind(kind)); }
    // Keys give 1-based numbers and the notation table is 0-based, so n = 5 reads entry 4.
    QChar number(int n) const { return NotationWord(m_language, m_side, n - 1); }
    QChar word(TNotationWord w) const { return NotationWord(m_language, m_side, w); }

    QString first(QChar key) const
    {
        const bool red = m_side == pcRed;
        if (isKeyOf(key, "J5")) return piece(pkKing);
        if (isKeyOf(key, "C1")) return piece(pkRook);
        if (isKeyOf(key, "M2")) return piece(pkKnight);
        if (isKeyOf(key, "X3")) return piece(pkBishop);
        if (isKeyOf(key, "4")) return piece(pkAdvisor);
        if (isKeyOf(key, "S")) return red ? QString(KeyInputPlaceholder) : QString(piece(pkAdvisor));
        if (isKeyOf(key, "P6")) return piece(pkCannon);
        if (isKeyOf(key, "B7")) return piece(pkPawn);
        if (isKeyOf(key, "Q8")) return word(nwFront);
        if (isKeyOf(key, "Z0")) return red ? QString(word(nwMiddle)) : QString(KeyInputPlaceholder);
        if (isKeyOf(key, "H9")) return word(nwRear);
        return {};
    }

    QString second(QString text, QChar key) const
    {
        // Red's middle word followed by Z becomes the middle pawn. Followed by a digit, it is
        // swapped for a pawn, and the number step below appends that digit as the pawn's file.
        if (m_side == pcRed && text == word(nwMiddle)) {
            if (key == u'Z')
                return text + piece(pkPawn);
            if (key >= u'1' && key <= u'9')
                text = piece(pkPawn); // the key is the pawn's file
        } else if (m_side == pcBlack && text == QString(KeyInputPlaceholder)) {
            if (key == u'Z')
                return word(nwMiddle);
            text = piece(pkPawn);
        }
        if (text == word(nwFront) || text == word(nwMiddle) || text == word(nwRear)) {
            static const std::pair<const char*, TPieceKind> pieces[] = {
                {"C1", pkRook}, {"M2", pkKnight}, {"X3", pkBishop}, {"S4", pkAdvisor}, {"P6", pkCannon}, {"B7", pkPawn}};
            for (const auto& [keys, kind] : pieces)
                if (isKeyOf(key, keys))
                    return text + piece(kind);
            return text; // there is no front or rear king
        }
        // Digits and the letters Q..O append a file number; any other key leaves the text
        // unchanged.
        if (const int n = numberKey(key))
            text += number(n);
        return text;
    }

    QString third(QString text, QChar key) const
    {
        if (isKeyOf(key, "J147"))
            return text + word(nwAdvance);
        if (isKeyOf(key, "T369"))
            return text + word(nwRetreat);
        if (isKeyOf(key, "P258")) {
            // An advisor never moves sideways: it is the king.
            if (text[0] == piece(pkAdvisor) || text[0] == KeyInputPlaceholder)
                text[0] = piece(pkKing);
            return text + word(nwSideways);
        }
        return text;
    }

    QString fourth(QString text, QChar key) const
    {
        const int n = numberKey(key);
        if (!n)
            return text;
        // For Red, S, 5, J, 1 gives the placeholder, file 5 and advance, and the target 1 then
        // turns the placeholder into the king. With a target of 4 it becomes the advisor.
        text += number(n);
        // An advisor lands on file 4, 5 or 6: a target of 1 is the king's step.
        if (text[0] == piece(pkAdvisor) && n == 1)
            text[0] = piece(pkKing);
        else if (text[0] == KeyInputPlaceholder)
            text[0] = n == 1 ? piece(pkKing) : piece(pkAdvisor);
        return text;
    }

private:
    TPieceColor m_side;
    TLanguage m_language;
};

} // namespace

QString KeyInputStep(const QString& text, TPieceColor side, QChar key, TLanguage language)
{
    // Any side other than Black is treated as Red. The key is upper-cased so lower-case letters
    // work, and text of four or more characters takes no more keys.
    const Builder b(side == pcBlack ? pcBlack : pcRed, language);
    const QChar k = key.toUpper();
    switch (text.size()) {
    case 0: return b.first(k);
    case 1: return b.second(text, k);
    case 2: return b.third(text, k);
    case 3: return b.fourth(text, k);
    default: return text;
    }
}

} // namespace dv
