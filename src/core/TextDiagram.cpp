#include "TextDiagram.h"

#include "NotationTables.h"

namespace dv {

namespace {

// One row per rank (even) and one between each two ranks (odd). In a rank
// row, characters 2x and 2x + 1 are the segment left of file x and its point.
constexpr const char16_t* DiagramRows[19] = {
    u"　┌─┬─┬─┬─┬─┬─┬─┬─┐　",
    u"　│　│　│　│＼│／│　│　│　│　",
    u"　├─┼─┼─┼─※─┼─┼─┼─┤　",
    u"　│　│　│　│／│＼│　│　│　│　",
    u"　├─┼─┼─┼─┼─┼─┼─┼─┤　",
    u"　│　│　│　│　│　│　│　│　│　",
    u"　├─┼─┼─┼─┼─┼─┼─┼─┤　",
    u"　│　│　│　│　│　│　│　│　│　",
    u"　├─┴─┴─┴─┴─┴─┴─┴─┤　",
    u"　│　　　　　　　　　　　　　　　│　",
    u"　├─┬─┬─┬─┬─┬─┬─┬─┤　",
    u"　│　│　│　│　│　│　│　│　│　",
    u"　├─┼─┼─┼─┼─┼─┼─┼─┤　",
    u"　│　│　│　│　│　│　│　│　│　",
    u"　├─┼─┼─┼─┼─┼─┼─┼─┤　",
    u"　│　│　│　│＼│／│　│　│　│　",
    u"　├─┼─┼─┼─※─┼─┼─┼─┤　",
    u"　│　│　│　│／│＼│　│　│　│　",
    u"　└─┴─┴─┴─┴─┴─┴─┴─┘　",
};

} // namespace

QString maketext(const TBoard& board, TLanguage language)
{
    QString text;
    text.reserve(19 * 24);
    for (int y = 0; y < BoardHeight; ++y) {
        const char16_t* row = DiagramRows[2 * y];
        for (int x = 0; x < BoardWidth; ++x) {
            const TPiece p = board.at(x, y);
            if (isEmpty(p)) {
                // A piece to the left already drew this segment as "-".
                if (!text.endsWith(u'-'))
                    text += QChar(row[2 * x]);
                text += QChar(row[2 * x + 1]);
                continue;
            }
            if (x == 0)
                text += u' ';
            else if (isEmpty(board.at(x - 1, y)))
                text += u'-';
            const bool red = p.Color == pcRed;
            text += red ? u'(' : u'[';
            text += PieceName(language, red ? pcRed : pcBlack, p.Kind);
            text += red ? u')' : u']';
            if (x < BoardWidth - 1 && isEmpty(board.at(x + 1, y)))
                text += u'-';
        }
        text += text.endsWith(u')') || text.endsWith(u']') ? QChar(u' ') : QChar(u'\u3000');
        text += QStringLiteral("\r\n");
        if (y < BoardHeight - 1) {
            text += QString::fromUtf16(DiagramRows[2 * y + 1]);
            text += QStringLiteral("\r\n");
        }
    }
    return text;
}

} // namespace dv
