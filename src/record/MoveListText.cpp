#include "MoveListText.h"

#include "core/MoveNameParser.h"
#include "core/Rules.h"
#include "formats/PgnScanner.h"

namespace dv {

namespace {

// What may stand between the moves of a list: blanks, move numbers in any
// width, their dots and the separators and result marks that copied lists
// carry.
bool isFiller(QStringView text)
{
    static const QString marks = QStringLiteral(".．。,，、;；:：…-—*/");
    for (const QChar c : text)
        if (!c.isSpace() && !c.isDigit() && !marks.contains(c))
            return false;
    return true;
}

bool hasCoordinateMove(QStringView text)
{
    TPgnScanner scanner(text, TPgnMoves::Coordinates);
    for (TPgnItem item = scanner.Next(); item.kind != TPgnItemKind::End; item = scanner.Next())
        if (item.kind == TPgnItemKind::Move)
            return true;
    return false;
}

} // namespace

TMoveListText ReadMoveListText(QStringView text, const TBoard& board, TPieceColor side)
{
    TMoveListText list;
    const bool coordinates = hasCoordinateMove(text);
    TBoard position = board;
    TPgnScanner scanner(text, coordinates ? TPgnMoves::Coordinates : TPgnMoves::Chinese);
    for (TPgnItem item = scanner.Next(); item.kind != TPgnItemKind::End; item = scanner.Next()) {
        switch (item.kind) {
        case TPgnItemKind::Number:
            continue;
        case TPgnItemKind::Text:
            if (isFiller(item.text))
                continue;
            break;
        case TPgnItemKind::Move: {
            int fx = item.fx, fy = item.fy, tx = item.tx, ty = item.ty;
            const bool legal = coordinates ? position.at(fx, fy).Color == side && canmove(position, fx, fy, tx, ty, true)
                                           : parsemovename(position, item.text.toString(), side, true, fx, fy, tx, ty);
            if (!legal) {
                list.status = TMoveListText::TStatus::Illegal;
                list.failed = int(list.moves.size());
                list.word = item.text.toString();
                list.moves.clear();
                return list;
            }
            list.moves.push_back({std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx), std::uint8_t(ty)});
            dv::move(position, fx, fy, tx, ty);
            side = opponent(side);
            continue;
        }
        default:
            break;
        }
        // Anything else (a word, a comment, a variation, a tag) is no part
        // of a plain list; its moves are not taken without it.
        list.status = TMoveListText::TStatus::NotAList;
        list.word = item.text.trimmed().left(20).toString();
        list.moves.clear();
        return list;
    }
    list.status = list.moves.empty() ? TMoveListText::TStatus::NoMoves : TMoveListText::TStatus::Read;
    return list;
}

} // namespace dv
