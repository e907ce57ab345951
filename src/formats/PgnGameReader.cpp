#include "PgnGameReader.h"

#include "MainLine.h"
#include "PgnScanner.h"
#include "PgnTags.h"

#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/FenHeader.h"
#include "core/MoveNameParser.h"
#include "core/Rules.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace dv {

namespace {

// Variations nested deeper than this are passed over: records never come
// near it, and each level keeps a board.
constexpr std::size_t MaxVariationDepth = 256;

// The tags the reader uses, each from its first occurrence.
struct TPgnTags {
    std::optional<QString> game, result, ecco, fen, format;
    std::optional<QString> texts[PgnTextTagCount];
};

struct TTagScan {
    TPgnTags tags;
    bool coordinates = false; // a coordinate move stands outside tags and comments
};

TTagScan scanTags(QStringView text)
{
    TTagScan scan;
    const auto texts = PgnTextTags();
    auto keep = [](std::optional<QString>& slot, QStringView value) {
        if (!slot)
            slot = value.toString();
    };
    TPgnScanner scanner(text, TPgnMoves::Coordinates);
    for (TPgnItem item = scanner.Next(); item.kind != TPgnItemKind::End; item = scanner.Next()) {
        if (item.kind == TPgnItemKind::Move) {
            scan.coordinates = true;
        } else if (item.kind == TPgnItemKind::Tag) {
            if (item.name == u"Game")
                keep(scan.tags.game, item.value);
            else if (item.name == u"Result")
                keep(scan.tags.result, item.value);
            else if (item.name == u"ECCO")
                keep(scan.tags.ecco, item.value);
            else if (item.name == u"FEN")
                keep(scan.tags.fen, item.value);
            else if (item.name == u"Format")
                keep(scan.tags.format, item.value);
            else
                for (std::size_t i = 0; i < texts.size(); ++i)
                    if (item.name == QStringView(texts[i].name))
                        keep(scan.tags.texts[i], item.value);
        }
    }
    return scan;
}

// Reads the FEN tag into the header; false when it does not read.
bool readStart(const QString& fen, TXQDataHeader& header)
{
    header.board = InitialBoard;
    header.color = pcRed;
    header.noeatstep = 0;
    header.bout = 1;
    header.recordtype = fen.isEmpty() ? 1 : 3;
    return fen.isEmpty() || FENToHeader(fen, header);
}

// Builds the tree from the items of the move text: a stack of lines, the
// main line at the bottom and one entry per open variation.
class TTreeBuilder {
public:
    TTreeBuilder(const TXQDataHeader& header, TMoveNode& root, bool coordinates)
        : m_header(header), m_coordinates(coordinates)
    {
        TLine main;
        main.node = &root;
        main.board = header.board;
        main.side = RedMovesFirst(header) ? pcRed : pcBlack;
        m_lines.push_back(main);
    }

    void Read(QStringView text)
    {
        TPgnScanner scanner(text, m_coordinates ? TPgnMoves::Coordinates : TPgnMoves::Chinese);
        for (TPgnItem item = scanner.Next(); item.kind != TPgnItemKind::End; item = scanner.Next()) {
            switch (item.kind) {
            case TPgnItemKind::Open:
                open();
                break;
            case TPgnItemKind::Close:
                close();
                break;
            case TPgnItemKind::Number:
                number(item.number);
                break;
            case TPgnItemKind::Move:
                move(item);
                break;
            case TPgnItemKind::Comment:
                if (m_begun)
                    comment(item.value);
                break;
            default:
                break;
            }
            // A comment before a game's tags, numbers and moves belongs to no move.
            m_begun = m_begun || item.kind == TPgnItemKind::Tag || item.kind == TPgnItemKind::Section ||
                      item.kind == TPgnItemKind::Number || item.kind == TPgnItemKind::Move;
        }
    }

    int MovesRead() const { return m_moves; }

private:
    struct TLine {
        TMoveNode* node = nullptr; // the last move read, or where the line starts
        TBoard board;              // the position after `node`
        TPieceColor side = pcRed;  // to move after `node`
        TBoard before;             // the position before `node`, once a move was read
        bool moved = false;        // a move of this line was read
        bool stopped = false;      // a move did not read: the rest of the line is dropped
        bool numberOff = false;    // a move number that does not fit stands after the last move
        QString leading;           // a variation's comment before its first move
    };

    TLine& line() { return m_lines.back(); }
    bool skipping() const { return m_skipped > 0; }

    // A variation is an alternative to the last move of its line: it starts
    // where that move started.
    void open()
    {
        if (skipping() || line().stopped || m_lines.size() >= MaxVariationDepth) {
            ++m_skipped;
            return;
        }
        const TLine& outer = line();
        TLine variation;
        if (outer.moved) {
            variation.node = outer.node->parent;
            variation.board = outer.before;
            variation.side = opponent(outer.side);
        } else {
            variation.node = outer.node;
            variation.board = outer.board;
            variation.side = outer.side;
        }
        m_lines.push_back(variation);
    }

    void close()
    {
        if (skipping())
            --m_skipped;
        else if (m_lines.size() > 1)
            m_lines.pop_back();
    }

    void number(long long n)
    {
        if (skipping() || line().stopped)
            return;
        line().numberOff = n != DisplayedMoveNumber(m_header, line().node->no + 1);
    }

    void comment(QStringView text)
    {
        if (skipping() || line().stopped || line().numberOff)
            return;
        if (m_lines.size() > 1 && !line().moved) {
            if (!line().leading.isEmpty())
                line().leading += QStringLiteral("\r\n");
            line().leading += text;
        } else {
            line().node->comment = text.toString();
        }
    }

    void move(const TPgnItem& item)
    {
        if (skipping() || line().stopped)
            return;
        TLine& l = line();
        int fx = item.fx, fy = item.fy, tx = item.tx, ty = item.ty;
        const bool ok = m_coordinates ? canmove(l.board, fx, fy, tx, ty, false)
                                      : parsemovename(l.board, item.text.toString(), l.side, false, fx, fy, tx, ty);
        if (!ok) {
            l.stopped = true;
            return;
        }
        const TNodeSquare from{std::int8_t(fx), std::int8_t(fy)};
        const TNodeSquare to{std::int8_t(tx), std::int8_t(ty)};
        // A variation that begins with a move already there goes on from it.
        TMoveNode* node = FindChildByMove(*l.node, from, to);
        if (!node) {
            auto fresh = NewMoveNode();
            fresh->from = from;
            fresh->to = to;
            node = AppendChild(*l.node, std::move(fresh));
            // The main line's move comes first, before variations that went
            // on from the same position earlier in the text.
            auto& children = l.node->child;
            if (m_lines.size() == 1)
                std::rotate(children.begin(), children.end() - 1, children.end());
        }
        if (!l.leading.isEmpty()) {
            node->comment = node->comment.isEmpty() ? l.leading : l.leading + QStringLiteral("\r\n") + node->comment;
            l.leading.clear();
        }
        l.before = l.board;
        dv::move(l.board, fx, fy, tx, ty);
        l.side = opponent(l.side);
        l.node = node;
        l.moved = true;
        l.numberOff = false;
        ++m_moves;
    }

    const TXQDataHeader& m_header;
    bool m_coordinates;
    std::vector<TLine> m_lines;
    bool m_begun = false; // a tag, section, number or move was met
    int m_skipped = 0;    // depth inside variations that are passed over
    int m_moves = 0;
};

TPgnGameOutcome refused(TPgnRefusal why, const QString& detail = {})
{
    return {xrFormatError, why, detail};
}

} // namespace

TPgnGameOutcome ReadPgnGame(QStringView text, TXQDataHeader& header, TMoveNode& root)
{
    const TTagScan scan = scanTags(text);
    const TPgnTags& tags = scan.tags;
    if (tags.game && !IsPgnXiangqiGame(*tags.game))
        return refused(TPgnRefusal::OtherGame, *tags.game);

    InitHeader(header);
    const auto texts = PgnTextTags();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (tags.texts[i])
            header.*texts[i].field = *tags.texts[i];
    if (tags.result)
        header.recordresult = PgnResultOf(*tags.result);
    if (tags.ecco)
        header.ecco = TextToEcco(tags.ecco->left(3));
    if (tags.format) {
        const QString format = tags.format->toLower();
        if (format != QLatin1String("chinese") && format != QLatin1String("iccs"))
            return refused(TPgnRefusal::UnknownNotation, *tags.format);
    }
    if (!readStart(tags.fen.value_or(QString()), header))
        return refused(TPgnRefusal::BadStart, *tags.fen);

    deleteall(root);
    TTreeBuilder builder(header, root, scan.coordinates);
    builder.Read(text);
    // Without the Game tag, xiangqi moves, or a xiangqi position (a FEN tag
    // of ten ranks, as puzzle collections give without moves), tell the game.
    if (!tags.game && builder.MovesRead() == 0 && !(tags.fen && !tags.fen->isEmpty()))
        return refused(TPgnRefusal::NoMoves);
    return {};
}

} // namespace dv
