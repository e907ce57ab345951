// Transpositions and symmetric moves: lines that reach one position by
// different move orders, or its mirror image, gathered in one place.

#include "MoveManage.h"

#include "core/InternalError.h"
#include "core/Rules.h"
#include "core/TreeMerge.h"

namespace dv {

namespace {

// Gathers, under the current move, the continuations of other tree nodes whose position equals the
// current one or its mirror image, and folds mirrored sibling moves together wherever a position
// is its own mirror. Both operations pair each node with the board after its move, built by
// replaying moves from the header's start board on an explicit preorder stack instead of
// recursion. Gathering copies continuations with MergeTree, mirroring and describing them first
// when the match is mirrored, and can delete the matched nodes. Symmetric merging folds each
// mirrored child into its twin with foldInto, then relies on renewTree to rename the moves and
// prune illegal ones. Each edit opens with beginEdit and ends by setting the modified flag and
// notifying.
struct TPlaced {
    TMoveNode* node;
    TBoard after; // the position after the node's move
};

// Every node of the tree with the position after it, in preorder.
std::vector<TPlaced> placedNodes(TMoveNode& root, const TBoard& start)
{
    std::vector<TPlaced> result;
    std::vector<TPlaced> pending{{&root, start}};
    while (!pending.empty()) {
        const TPlaced item = pending.back();
        pending.pop_back();
        result.push_back(item);
        for (auto it = item.node->child.rbegin(); it != item.node->child.rend(); ++it) {
            TBoard after = item.after;
            dv::move(after, (*it)->from.x, (*it)->from.y, (*it)->to.x, (*it)->to.y);
            pending.push_back({it->get(), after});
        }
    }
    return result;
}

// Searches the parent's children linearly by pointer identity. A node missing from its parent's
// list is an internal error, not a -1 result, so the caller can use the index directly as a
// selection.
int indexIn(const TMoveNode& parent, const TMoveNode* node)
{
    for (size_t i = 0; i < parent.child.size(); ++i)
        if (parent.child[i].get() == node)
            return int(i);
    DV_INTERNAL_ERROR(QStringLiteral("Move node is not a child of its parent"));
}

// Follows `source`'s subtree from `target` as far as the same moves exist,
// adding the rest; a comment already there is not repeated.
void foldInto(TMoveNode& target, const TMoveNode& source)
{
    // Pairs a source node still to be copied with the node of the target tree it belongs under.
    // Children are pushed in reverse, so they are copied in their source order.
    struct TStep {
        const TMoveNode* node;
        TMoveNode* under;
    };
    std::vector<TStep> pending;
    for (auto it = source.child.rbegin(); it != source.child.rend(); ++it)
        pending.push_back({it->get(), &target});
    while (!pending.empty()) {
        const TStep step = pending.back();
        pending.pop_back();
        // A move already present under the target is reused, so only the part of the source that
        // diverges is added. The match is made on the from and to squares only.
        TMoveNode* there = FindChildByMove(*step.under, step.node->from, step.node->to);
        if (!there) {
            auto made = NewMoveNode();
            made->from = step.node->from;
            made->to = step.node->to;
            // Only the move, the pieces and the comment are copied. Names and numbers are not set
            // here; MergeSymmetricMoves renews them afterwards through renewTree.
            made->current = step.node->current;
            made->captured = step.node->captured;
            made->comment = step.node->comment;
            there = AppendChild(*step.under, std::move(made));
        } else if (!step.node->comment.isEmpty() && !there->comment.contains(step.node->comment)) {
            // Comments are joined with CR LF.
            there->comment += QStringLiteral("\r\n") + step.node->comment;
        }
        for (auto it = step.node->child.rbegin(); it != step.node->child.rend(); ++it)
            pending.push_back({it->get(), there});
    }
}

// Tells whether b is a's move reflected across the central file: the ranks are equal and each file
// x maps to 8 - x. For example, a move from file 1 to file 2 mirrors one from file 7 to file 6.
bool mirrors(const TMoveNode& a, const TMoveNode& b)
{
    return a.from.y == b.from.y && a.to.y == b.to.y && b.from.x == 8 - a.from.x && b.to.x == 8 - a.to.x;
}

} // namespace

// Returns false without editing when the record is not editable or no other matching node exists.
// Only nodes after which the same side is to move as now are candidates. Nodes on the path from
// the root to the current move are excluded, which also keeps the root, the current node and its
// ancestors from ever being deleted below.
bool TMoveManage::gatherSameBoard(bool removeThem)
{
    if (!IsEditable())
        return false;
    const TPieceColor side = currcolor();
    const TBoard direct = m_board, mirrored = mirror(m_board);
    struct TFound {
        TMoveNode* node;
        bool mirrored;
    };
    std::vector<TFound> found;
    for (const TPlaced& p : placedNodes(*m_root, header.board)) {
        // The root has no move, so its side to move comes from the header's color. For every other
        // node it is the opponent of the piece that moved.
        const TPieceColor next = p.node->parent ? opponent(p.node->current.Color) : SideOf(header.color);
        if (next != side)
            continue;
        // The direct match is tested first, so a position equal to its own mirror counts as
        // direct.
        if (p.after == direct)
            found.push_back({p.node, false});
        else if (p.after == mirrored)
            found.push_back({p.node, true});
    }
    std::erase_if(found, [&](const TFound& f) {
        for (const TMoveNode* n = m_current; n; n = n->parent)
            if (n == f.node)
                return true;
        return false;
    });
    if (found.empty())
        return false;

    beginEdit();
    // Matches are handled in reverse preorder, so a descendant is processed before any matched
    // ancestor whose deletion would free it.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        TMoveNode& node = *it->node;
        if (!it->mirrored) {
            // Only the children are merged. The matched node itself stands for the current
            // position.
            for (const auto& c : node.child)
                MergeTree(*m_current, *c, 0, language);
        } else {
            // The mirrored match is copied whole, so the original subtree stays intact until the
            // optional deletion below. Only the copy's children are mirrored.
            auto copy = NewMoveNode();
            CopyTree(*copy, node);
            for (auto& c : copy->child)
                MirrorTree(*c);
            struct TStep {
                TMoveNode* node;
                TBoard before;
            };
            // Mirrored moves still carry their old descriptions, so each copied move is described
            // again against the board before it. That board is replayed from the current position.
            std::vector<TStep> pending;
            for (auto& c : copy->child)
                pending.push_back({c.get(), direct});
            while (!pending.empty()) {
                const TStep step = pending.back();
                pending.pop_back();
                describeMove(*step.node, step.before);
                TBoard after = step.before;
                dv::move(after, step.node->from.x, step.node->from.y, step.node->to.x, step.node->to.y);
                for (auto& c : step.node->child)
                    pending.push_back({c.get(), after});
            }
            for (const auto& c : copy->child)
                MergeTree(*m_current, *c, 0, language);
        }
        if (removeThem) {
            // The parent is dereferenced without a check. This holds because the root lies on the
            // current node's path and was filtered out above.
            TMoveNode& parent = *node.parent;
            parent.select = indexIn(parent, &node);
            deleteselected(parent);
        }
    }
    m_modified = true;
    notify(true);
    return true;
}

// Copy keeps the matched nodes; Move deletes each one after merging its continuations.
bool TMoveManage::CopySameBoardNodes() { return gatherSameBoard(false); }

bool TMoveManage::MoveSameBoardNodes() { return gatherSameBoard(true); }

// Works only where a position equals its own mirror, since only there are two mirrored child moves
// equivalent. There, the later child of a pair is mirrored in place and folded into the earlier
// one. Every selection is set to 0. The current node is moved to the root before any children are
// erased.
void TMoveManage::MergeSymmetricMoves()
{
    if (!IsEditable())
        return;
    beginEdit();
    resetToRoot();
    std::vector<TPlaced> pending{{m_root.get(), header.board}};
    while (!pending.empty()) {
        const TPlaced item = pending.back();
        pending.pop_back();
        TMoveNode& node = *item.node;
        node.select = 0;
        if (item.after == mirror(item.after)) {
            // Marks the children already folded away, so each one joins at most one earlier twin
            // and is never used as a first partner.
            std::vector<bool> merged(node.child.size(), false);
            for (size_t i = 0; i < node.child.size(); ++i) {
                if (merged[i])
                    continue;
                for (size_t j = i + 1; j < node.child.size(); ++j) {
                    if (merged[j] || !mirrors(*node.child[i], *node.child[j]))
                        continue;
                    merged[j] = true;
                    // Mirroring the later child in place makes its move equal to the earlier
                    // child's move, which the assertion checks. foldInto can then match their
                    // subtrees by squares.
                    MirrorTree(*node.child[j]);
                    DV_ASSERT(node.child[j]->from == node.child[i]->from && node.child[j]->to == node.child[i]->to);
                    foldInto(*node.child[i], *node.child[j]);
                }
            }
            // Children are erased from the back, so the indices still to be checked stay valid.
            for (size_t j = node.child.size(); j-- > 0;)
                if (merged[j])
                    node.child.erase(node.child.begin() + std::ptrdiff_t(j));
            node.select = 0;
        }
        // Children are pushed only after erasing, so folded-away nodes are not visited. Their
        // moves now live under the twin and are walked there.
        for (auto it = node.child.rbegin(); it != node.child.rend(); ++it) {
            TBoard after = item.after;
            dv::move(after, (*it)->from.x, (*it)->from.y, (*it)->to.x, (*it)->to.y);
            pending.push_back({it->get(), after});
        }
    }
    // Names, pieces and numbers of the folded moves are renewed here, and a
    // move that is not legal where it landed goes.
    renewTree(true, nullptr);
    m_modified = true;
    notify(true);
}

} // namespace dv
