/*
 * Converts between an older record block and our header plus move tree. Reading copies the fixed
 * fields and splits field 7 at a marker into the source text and a backtick-separated extension
 * block. It also rebuilds the board from the piece slots and turns the moves into a flat list that
 * begins with a start node, which LoadFromFlat makes into the tree. Writing does the reverse: it
 * builds slots from the board, appends blanks, the marker and the extension block to the source,
 * and names each move in preorder from the position before it.
 */
#include "LegacyRecord.h"

#include "LegacyMoveName.h"

#include "core/MoveName.h"
#include "core/PieceSlots.h"
#include "core/Rules.h"
#include "core/XQData.h"
#include "record/MoveManage.h"

#include <QRegularExpression>

#include <vector>

namespace dv {

namespace {

// LegacyToRecord finds the extension only behind this exact text; without it the whole field
// counts as the source.
const QString Marker = QStringLiteral("本内容由Dorvanta3.0自动生成，请勿删除 ");
// Blanks written before the marker; trimmed() removes them again on reading.
constexpr int MarkerIndent = 55;
constexpr char16_t Separator = u'`';
// Result 4 on disk is 0 in our header, in both directions.
constexpr int UnknownResult = 4;

// The header texts the extension block carries, by value number from 2.
QString TXQDataHeader::* const ExtensionTexts[] = {
    &TXQDataHeader::from,      &TXQDataHeader::contesttype, &TXQDataHeader::round,     &TXQDataHeader::group,
    &TXQDataHeader::table,     &TXQDataHeader::timerule,    &TXQDataHeader::redteam,   &TXQDataHeader::redtime,
    &TXQDataHeader::redrating, &TXQDataHeader::blackteam,   &TXQDataHeader::blacktime, &TXQDataHeader::blackrating,
};
// Values 0 and 1 hold the tag "0" and the library file name, and 2 to 13 hold the twelve texts
// above; these four follow.
constexpr int EccoValue = 14;
constexpr int KindValue = 15;
constexpr int ResultValue = 16;
constexpr int ResultTypeValue = 17;

// Removes spaces and LFs, turns the separator into an apostrophe and CR into '|', so no value can
// contain a character the reader splits on. For example, "a b`c" with CR LF becomes "ab'c|".
QString cleanValue(const QString& text)
{
    QString value = text;
    value.remove(u' ').remove(u'\n').replace(Separator, u'\'').replace(u'\r', u'|');
    return value;
}

QString extensionBlock(const TXQDataHeader& h, const QString& libraryFileName)
{
    QStringList values{QStringLiteral("0"), cleanValue(libraryFileName)};
    for (QString TXQDataHeader::* field : ExtensionTexts)
        values << cleanValue(h.*field);
    values << QString::number(h.ecco) << cleanValue(h.recordkind) << QString::number(h.recordresult)
           << cleanValue(h.resulttype);
    return values.join(Separator);
}

int numberOr0(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

void applyExtension(const QString& block, TXQDataHeader& h, QString* origin)
{
    // Splits on the separator and on every character up to and including space.
    static const QRegularExpression splitter(QStringLiteral("[`\\x00-\\x20]"));
    const QStringList values = block.split(splitter);
    // A block whose first value is not "0" is ignored entirely.
    if (values.value(0) != QLatin1String("0"))
        return;
    if (origin)
        *origin = values.value(1);
    // Missing values leave the fields as InitHeader set them; values after number 17 are ignored;
    // an ecco or result that is not a number becomes 0.
    for (int v = 2; v < values.size() && v <= ResultTypeValue; ++v) {
        const QString& value = values[v];
        if (v - 2 < int(std::size(ExtensionTexts)))
            h.*ExtensionTexts[v - 2] = value;
        else if (v == EccoValue)
            h.ecco = numberOr0(value);
        else if (v == KindValue)
            h.recordkind = value;
        else if (v == ResultValue)
            h.recordresult = numberOr0(value);
        else
            h.resulttype = value;
    }
}

// A move comment: lines naming XQStudio (its advertisement) emptied and
// empty lines at the end removed.
QString moveComment(const QString& stored)
{
    // The stored "||" become CR LF first, so the filter and the trimming work on real lines.
    QStringList lines = FromLegacyText(stored).split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        if (line.contains(QLatin1String("XQStudio")))
            line.clear();
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

// Each slot byte holds (x + 1) * 16 + (y + 1), so 0x11 is x 0, y 0. Zero or off-board bytes are
// skipped, and the grid gets slot number k + 1 for placepieces.
TBoard boardOf(const std::array<std::uint8_t, 32>& pieceSquares)
{
    TSlotGrid grid{};
    for (std::size_t k = 0; k < pieceSquares.size(); ++k) {
        const int x = (pieceSquares[k] >> 4) - 1;
        const int y = (pieceSquares[k] & 15) - 1;
        if (pieceSquares[k] != 0 && inRange(x, y))
            grid[std::size_t(x * BoardHeight + y)] = int(k) + 1;
    }
    return placepieces(grid);
}

// The reverse of boardOf; grid values outside 1 to 32 leave their byte at 0.
std::array<std::uint8_t, 32> slotsOf(const TBoard& board)
{
    std::array<std::uint8_t, 32> pieceSquares{};
    const TSlotGrid grid = numberpieces(board);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (const int slot = grid[std::size_t(x * BoardHeight + y)]; slot >= 1 && slot <= 32)
                pieceSquares[std::size_t(slot - 1)] = std::uint8_t((x + 1) * 16 + (y + 1));
    return pieceSquares;
}

// Move squares are x * 16 + y, without the +1 offsets of piece slots; x 4, y 9 gives 73.
std::uint8_t squareByte(TNodeSquare s) { return std::uint8_t(s.x * 16 + s.y); }

// High nibble is x and low nibble is y; false when that square is off the board.
bool squareOf(std::uint8_t byte, TNodeSquare& square)
{
    square = {std::int8_t(byte >> 4), std::int8_t(byte & 15)};
    return inRange(square.x, square.y);
}

// With red first, odd move numbers are red's; with redFirst true and no 2, black moves.
bool redMoves(bool redFirst, int no) { return redFirst == (no % 2 == 1); }

// Preorder walk with the position before each move; iterative, so that very
// long lines are safe.
void appendMoves(const TMoveNode& root, const TBoard& start, bool redFirst, std::vector<TLegacyMove>& moves)
{
    // Each entry carries its own copy of the board before its move, so sibling lines start from
    // the same position.
    struct Step {
        const TMoveNode* node;
        TBoard before;
    };
    std::vector<Step> stack;
    // Children are pushed in reverse, so the first child is popped first and child order is kept
    // in the preorder.
    for (auto it = root.child.rbegin(); it != root.child.rend(); ++it)
        stack.push_back({it->get(), start});
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        const TMoveNode& n = *step.node;
        // The name comes from the position before the move and is encoded with the tables of the
        // side that moves.
        const QString name = getmovename(step.before, n.from.x, n.from.y, n.to.x, n.to.y, lgSimplified);
        const TLegacyMoveName code = EncodeLegacyMoveName(name, redMoves(redFirst, n.no));
        moves.push_back({std::uint16_t(n.no), squareByte(n.from), squareByte(n.to), code.names12, code.names34,
                         ToLegacyText(n.comment)});
        TBoard after = step.before;
        move(after, n.from.x, n.from.y, n.to.x, n.to.y);
        for (auto it = n.child.rbegin(); it != n.child.rend(); ++it)
            stack.push_back({it->get(), after});
    }
}

} // namespace

QString FromLegacyText(const QString& text) { return QString(text).replace(QStringLiteral("||"), QStringLiteral("\r\n")); }

// CR becomes "||" and LF is dropped, so CR LF becomes "||" and a lone LF disappears.
QString ToLegacyText(const QString& text)
{
    return QString(text).replace(u'\r', QStringLiteral("||")).remove(u'\n');
}

// Everything is built in a local TXQData, so any return before LoadFromFlat leaves `record` as it
// was.
bool LegacyToRecord(const TChessGameInfo& game, TMoveManage& record, QString* origin)
{
    TXQData data;
    TXQDataHeader& h = data.header;
    InitHeader(h);
    h.name = game.name;
    if (const qsizetype at = game.url.indexOf(Marker); at >= 0) {
        h.from = game.url.left(at).trimmed();
        applyExtension(game.url.mid(at + Marker.size()), h, origin);
    } else {
        h.from = game.url;
    }
    h.contest = game.contest;
    h.site = game.site;
    h.date = game.date;
    h.red = game.red;
    h.black = game.black;
    h.commentator = game.commentator;
    h.commentatorurl = game.commentatorurl;
    h.creator = game.creator;
    h.creatorurl = game.creatorurl;
    h.datecreated = game.created;
    h.datemodified = game.modified;
    // Only 1 means red moves first; any other byte means black.
    h.color = game.redfirst == 1 ? pcRed : pcBlack;
    h.bout = game.bout;
    h.recordtype = game.recordtype;
    h.recordresult = game.recordresult == UnknownResult ? 0 : game.recordresult;
    h.board = boardOf(game.pieceSquares);
    newguid(h);

    TSimpMoveNode start;
    start.from = start.to = NoSquare;
    // A start comment that is exactly "||" becomes empty.
    start.comment = game.startcomment == QLatin1String("||") ? QString() : FromLegacyText(game.startcomment);
    data.moves.push_back(start);
    for (const TLegacyMove& m : game.moves) {
        TSimpMoveNode node;
        node.no = m.no;
        if (!squareOf(m.from, node.from) || !squareOf(m.to, node.to))
            return false;
        node.comment = moveComment(m.comment);
        data.moves.push_back(std::move(node));
    }
    if (!record.LoadFromFlat(data))
        return false;
    // The loaded record keeps no current position.
    record.header.lastpos = -1;
    return true;
}

TChessGameInfo RecordToLegacy(const TXQDataHeader& h, const TMoveNode& root, const QString& libraryFileName)
{
    TChessGameInfo game;
    game.pieceSquares = slotsOf(h.board);
    game.recordtype = h.recordtype;
    game.contest = h.contest;
    game.bout = h.bout;
    game.name = h.name;
    // The extension is written even when the source is empty.
    game.url = h.url + QString(MarkerIndent, u' ') + Marker + extensionBlock(h, libraryFileName);
    game.site = h.site;
    game.date = h.date;
    game.red = h.red;
    game.black = h.black;
    game.recordresult = h.recordresult == 0 ? UnknownResult : h.recordresult;
    game.commentator = h.commentator;
    game.commentatorurl = h.commentatorurl;
    game.creator = h.creator;
    game.creatorurl = h.creatorurl;
    game.startcomment = ToLegacyText(root.comment);
    game.redfirst = h.color == pcRed ? 1 : 0;
    game.created = h.datecreated;
    game.modified = h.datemodified;
    // The tree is walked from the header's board, with the side that moves first as stored just
    // above.
    appendMoves(root, h.board, game.redfirst == 1, game.moves);
    return game;
}

} // namespace dv
