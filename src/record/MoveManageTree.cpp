// Whole-tree operations of the record manager: validation after loading,
// the opening code, position finding and the move list.

#include "MoveManage.h"

#include "MoveWalk.h"

#include "core/EccoClassifier.h"
#include "core/EccoLine.h"
#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/MoveName.h"
#include "core/MoveNameCode.h"

namespace dv {

namespace {

// Does the record manager's whole-tree work: renewing and validating the move tree against the
// rules, loading a flat move list, counting the moves a new start would drop, classifying the
// opening, finding a position, and producing the text rows of the selected line. Tree passes use
// walkMoves or an explicit stack of each node with the board after it, replaying moves from the
// header's board. A move that canmove refuses is dropped together with its subtree, and each kept
// move is described again by describeMove. The root is reset before each renewal: no squares, no
// pieces, and the root name for the language.
void resetRoot(TMoveNode& root, TLanguage language)
{
    root.from = root.to = NoSquare;
    root.current = root.captured = NoPiece;
    root.name = RootNameCode(language);
}

} // namespace

// Counts the root plus every kept move into nodeCount when one is given. Returns whether any move
// was dropped as illegal. Selections go back to 0 only when asked; walkMoves itself resets only
// the selections a drop left out of range.
bool TMoveManage::renewTree(bool resetSelections, int* nodeCount)
{
    resetRoot(*m_root, language);
    int nodes = 1;
    const bool dropped = walkMoves(*m_root, header.board, [&](TMoveNode& node, const TBoard& before) {
        if (!canmove(before, node.from.x, node.from.y, node.to.x, node.to.y, false))
            return false;
        describeMove(node, before);
        ++nodes;
        return true;
    });
    if (resetSelections)
        ForEachNode(*m_root, [](TMoveNode& node) { node.select = 0; });
    if (nodeCount)
        *nodeCount = nodes;
    return dropped;
}

// Used after loading. It renews the tree, sets the opening code, clears the modified flag and the
// undo history, and quietly jumps to the saved lastpos. Undo is switched off when the tree has
// more than UndoMaxNode nodes. Returns false if a move was dropped, but the pruned tree stays
// loaded.
bool TMoveManage::ValidateTree()
{
    header.noeatstep = 0;
    resetToRoot();
    int nodes = 0;
    const bool dropped = renewTree(false, &nodes);
    ClassifyECCO();
    m_modified = false;
    // A lastpos of 0 or less leaves the current position at the root, where resetToRoot put it.
    if (header.lastpos > 0)
        quietly([&] { gohere(header.lastpos); });
    clearHistory();
    if (nodes > UndoMaxNode)
        m_undoEnabled = false;
    notify(true);
    return !dropped;
}

// Refuses the whole data when any move is illegal from the data's own start board, whereas
// ValidateTree prunes illegal moves.
bool TMoveManage::LoadFromFlat(const TXQData& data)
{
    // Built aside, so that a refused move leaves the open record untouched.
    auto root = NewRootNode();
    BuildTreeFromFlat(data.moves, *root);
    resetRoot(*root, language);
    const bool refused = walkMoves(*root, data.header.board, [&](TMoveNode& node, const TBoard& before) {
        if (!canmove(before, node.from.x, node.from.y, node.to.x, node.to.y, false))
            return false;
        describeMove(node, before);
        return true;
    });
    if (refused)
        return false;

    // The record is replaced only at this point: first the root, then the header, with the
    // no-capture counter reset.
    m_root = std::move(root);
    header = data.header;
    header.noeatstep = 0;
    resetToRoot();
    m_modified = false;
    ClassifyECCO();
    if (header.lastpos > 0)
        quietly([&] { gohere(header.lastpos); });
    clearHistory();
    notify(true);
    return true;
}

// Counts the nodes that would be lost if the record started from this board with this color to
// move. A different side to move loses everything but the root. Otherwise, each child that is
// illegal on its board is counted with its whole subtree, and the walk does not descend into it.
int TMoveManage::CountMovesDroppedBy(const TBoard& board, TPieceColor color) const
{
    if (SideOf(color) != SideOf(header.color))
        return NodeCount() - 1;
    struct Pending {
        const TMoveNode* node;
        TBoard after;
    };
    int dropped = 0;
    std::vector<Pending> pending{{m_root.get(), board}};
    while (!pending.empty()) {
        const Pending item = pending.back();
        pending.pop_back();
        for (const auto& child : item.node->child) {
            if (!canmove(item.after, child->from.x, child->from.y, child->to.x, child->to.y, false)) {
                ForEachNode(*child, [&](const TMoveNode&) { ++dropped; });
                continue;
            }
            TBoard after = item.after;
            dv::move(after, child->from.x, child->from.y, child->to.x, child->to.y);
            pending.push_back({child.get(), after});
        }
    }
    return dropped;
}

// Unlike ValidateTree, it leaves the header, the modified flag, the history and the opening code
// alone. It resets every selection and ignores whether anything was dropped.
void TMoveManage::RevalidateTree()
{
    resetToRoot();
    renewTree(true, nullptr);
}

// Only a record that starts from the standard position with Red to move gets an opening code; any
// other record keeps 0. Up to EccoPlies moves along the first-child line are named in English and
// concatenated, and a tree with no moves also keeps 0.
void TMoveManage::ClassifyECCO()
{
    header.ecco = 0;
    if (header.board != InitialBoard || header.color != pcRed)
        return;
    QString moves;
    TBoard b = header.board;
    const TMoveNode* node = m_root.get();
    for (int i = 0; i < EccoPlies && !node->child.empty(); ++i) {
        node = node->child.front().get();
        moves += getmovename(b, node->from.x, node->from.y, node->to.x, node->to.y, lgEnglish);
        dv::move(b, node->from.x, node->from.y, node->to.x, node->to.y);
    }
    if (!moves.isEmpty())
        header.ecco = eccoClassifier()->EccoIndex(moves);
}

// A FEN that fails to parse, whether by the returned result or by EConvertError, gives false. Only
// boards are compared; the side to move and the counters are ignored, and the mirrored board
// matches as well.
bool TMoveManage::FindPosition(const QString& fen)
{
    TBoard target;
    TPieceColor side = pcRed;
    int noCapture = 0, number = 1;
    try {
        if (!FENToPosition(fen, target, side, noCapture, number))
            return false;
    } catch (const EConvertError&) {
        return false;
    }
    const TBoard mirrored = mirror(target);

    // Preorder over the tree; in the first pass only nodes after the current
    // one count, the second pass wraps around from the root.
    auto search = [&](bool matchFromStart) -> TMoveNode* {
        struct Pending {
            TMoveNode* node;
            TBoard after;
        };
        bool matching = matchFromStart;
        std::vector<Pending> pending{{m_root.get(), header.board}};
        while (!pending.empty()) {
            Pending item = pending.back();
            pending.pop_back();
            if (matching && (item.after == target || item.after == mirrored))
                return item.node;
            // Matching turns on only after the current node has been tested, so the first pass
            // finds the next match after it. The wrap-around pass tests every node, the current
            // one included.
            if (item.node == m_current)
                matching = true;
            for (auto it = item.node->child.rbegin(); it != item.node->child.rend(); ++it) {
                TBoard after = item.after;
                dv::move(after, (*it)->from.x, (*it)->from.y, (*it)->to.x, (*it)->to.y);
                pending.push_back({it->get(), after});
            }
        }
        return nullptr;
    };
    TMoveNode* hit = search(false);
    if (!hit)
        hit = search(true);
    if (!hit)
        return false;

    // Each selection on the path from the root to the hit is set to lead toward it. Going to the
    // first position and then to the hit's number therefore follows that line.
    for (TMoveNode* node = hit; node->parent; node = node->parent) {
        auto& siblings = node->parent->child;
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == node)
                node->parent->select = int(i);
    }
    quietly([&] {
        First();
        gohere(hit->no);
    });
    notify(false);
    return true;
}

// The first row marks the start and carries @ when the root has a comment. Each later row is one
// move of the selected line, reached by following each parent's selection clamped into range.
QStringList TMoveManage::MoveListRows() const
{
    const bool traditional = language == lgTraditional;
    QStringList rows;
    rows << (m_root->comment.isEmpty() ? (traditional ? QStringLiteral("      ==開始==    ")
                                                      : QStringLiteral("      ==开始==    "))
                                       : (traditional ? QStringLiteral("      ==開始== @  ")
                                                      : QStringLiteral("      ==开始== @  ")));
    const TMoveNode* parent = m_root.get();
    while (!parent->child.empty()) {
        const int selected = std::clamp(parent->select, 0, int(parent->child.size()) - 1);
        const TMoveNode& node = *parent->child[size_t(selected)];
        QString row;
        // Move number 1 always gets a bout number, so a record whose first move is Black's still
        // opens with a numbered row.
        if (SideToMoveAt(node.no) == pcRed && node.no != 1)
            row = QString(6, QLatin1Char(' ')); // Black's move continues the bout of the row above
        else
            row = QStringLiteral("%1. ").arg(BoutOf(node.no), 4);
        row += GetNodeName(node);
        row += node.comment.isEmpty() ? QStringLiteral("   ") : QStringLiteral(" @ ");
        // With two or more alternatives, the row ends with their count and the selected one's
        // letter: A to Z for the first 26, a to z for the next 26, then z. For example, the third
        // of 3 alternatives gives 3C.
        if (parent->child.size() >= 2) {
            const QChar letter = selected < 26   ? QChar(u'A' + selected)
                                 : selected < 52 ? QChar(u'a' + selected - 26)
                                                 : QChar(u'z');
            row += QString::number(parent->child.size()) + letter;
        } else {
            row += QStringLiteral("   ");
        }
        rows << row;
        parent = &node;
    }
    return rows;
}

} // namespace dv
