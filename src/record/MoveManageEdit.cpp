// Editing operations of the record manager.

#include "MoveManage.h"

#include "MoveWalk.h"

#include "core/InternalError.h"
#include "core/MoveName.h"
#include "core/MoveNameParser.h"
#include "core/Rules.h"

namespace dv {

namespace {

// Any node handed in must be a child of `parent`; otherwise it is an internal error.
int indexOf(const TMoveNode& parent, const TMoveNode* node)
{
    for (size_t i = 0; i < parent.child.size(); ++i)
        if (parent.child[i].get() == node)
            return int(i);
    DV_INTERNAL_ERROR(QStringLiteral("Move node is not a child of its parent"));
}

// Turns a board by 180 degrees and exchanges the colours.
TBoard swappedSides(const TBoard& b)
{
    TBoard result = EmptyBoard;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            // Square (x, y) takes the piece from the opposite corner, so the board turns half a
            // turn.
            TPiece p = b.at(BoardWidth - 1 - x, BoardHeight - 1 - y);
            // Only red and black pieces change colour; a square without either keeps its piece as
            // it is.
            if (p.Color == pcRed || p.Color == pcBlack)
                p.Color = opponent(p.Color);
            result.at(x, y) = p;
        }
    return result;
}

} // namespace

void TMoveManage::describeMove(TMoveNode& node, const TBoard& before) const
{
    // The moving and captured pieces are what gohere puts back when stepping back over this move,
    // so they must come from the board before the move.
    node.current = before.at(node.from.x, node.from.y);
    node.captured = before.at(node.to.x, node.to.y);
    node.name = getmovecode(before, node.from.x, node.from.y, node.to.x, node.to.y, language);
}

TMoveNode& TMoveManage::addMoveNode(int fx, int fy, int tx, int ty, const QString& comment)
{
    // The caller has already checked the move and called beginEdit. The new node is appended last,
    // becomes the selected continuation and the current node, and the board plays its move.
    auto node = NewMoveNode();
    node->from = {std::int8_t(fx), std::int8_t(fy)};
    node->to = {std::int8_t(tx), std::int8_t(ty)};
    describeMove(*node, m_board);
    node->comment = comment;
    TMoveNode* added = AppendChild(*m_current, std::move(node));
    m_current->select = int(m_current->child.size()) - 1;
    m_current = added;
    dv::move(m_board, fx, fy, tx, ty);
    return *added;
}

bool TMoveManage::move(int fx, int fy, int tx, int ty, const QString& comment)
{
    // Off-board squares are refused before anything else.
    if (!inRange(fx, fy) || !inRange(tx, ty))
        return false;

    if (!AllowVariations) {
        // The scratch board checked the move; an empty source still has no
        // move to describe.
        if (!IsEditable() || isEmpty(m_board.at(fx, fy)))
            return false;
        beginEdit();
        // Without variations the selected continuation is dropped, and the new move takes its
        // place.
        if (!m_current->child.empty())
            deleteselected(*m_current);
        addMoveNode(fx, fy, tx, ty, comment);
        m_modified = true;
        notify(true);
        return true;
    }

    const TNodeSquare from{std::int8_t(fx), std::int8_t(fy)}, to{std::int8_t(tx), std::int8_t(ty)};
    // An existing move is followed rather than added again.
    if (TMoveNode* existing = FindChildByMove(*m_current, from, to)) {
        // Following an existing move is navigation; a comment it brings is
        // an edit, and one that cannot be kept refuses the whole move rather
        // than be dropped unseen.
        QString merged = existing->comment;
        // If the existing comment is empty it takes the new one, and if it already contains the
        // new one it is unchanged. Otherwise the new comment is appended under a label: existing
        // "A" with comment "B" becomes A, the label, then B, while "A" again changes nothing and
        // is no edit.
        if (!comment.isEmpty()) {
            if (merged.isEmpty())
                merged = comment;
            else if (!merged.contains(comment))
                merged += QStringLiteral("\r\n\r\n注解粘贴：\r\n") + comment;
        }
        const bool edited = merged != existing->comment;
        // A read-only record can still follow the move when its comment stays unchanged.
        if (edited && !IsEditable())
            return false;
        quietly([&] {
            m_current->select = indexOf(*m_current, existing);
            Next();
        });
        if (edited) {
            existing->comment = merged;
            m_modified = true;
        }
        // One notification, flagged as a content change only when the comment changed.
        notify(edited);
        return true;
    }
    // A new move must use a piece of the side to move, and canmove must accept it.
    if (!IsEditable() || m_board.at(fx, fy).Color != currcolor() || !canmove(m_board, fx, fy, tx, ty, false))
        return false;
    beginEdit();
    addMoveNode(fx, fy, tx, ty, comment);
    m_modified = true;
    notify(true);
    return true;
}

bool TMoveManage::movestring(const QString& name, const QString& comment, bool checkself)
{
    if (!IsEditable())
        return false;
    int fx, fy, tx, ty;
    // Fails when the name does not give a move for the side to move on the current board;
    // checkself is passed through.
    if (!parsemovename(m_board, name, currcolor(), checkself, fx, fy, tx, ty))
        return false;
    return move(fx, fy, tx, ty, comment);
}

bool TMoveManage::EditAsOneStep(const std::function<void()>& steps)
{
    if (!IsEditable())
        return false;
    // The one snapshot. With m_undoEnabled off below, any beginEdit inside `steps` clears redo but
    // takes no snapshot of its own.
    beginEdit();
    // Restored however the steps end: an internal error inside must not
    // leave undo or notifications off for the rest of the session, nor a
    // record changed halfway look unchanged.
    struct TRestore {
        TMoveManage& record;
        bool undo;
        bool notify;
        // Runs even when `steps` throws, so the flags return and the record counts as modified.
        ~TRestore()
        {
            record.m_undoEnabled = undo;
            record.NotifyEnabled = notify;
            record.m_modified = true;
        }
    };
    {
        const TRestore restore{*this, m_undoEnabled, NotifyEnabled};
        m_undoEnabled = false;
        NotifyEnabled = false;
        steps();
    }
    // Reached only when `steps` returned normally.
    notify(true);
    return true;
}

bool TMoveManage::AddLine(const std::vector<TMove>& moves)
{
    if (!IsEditable() || moves.empty())
        return false;
    // Checked on a scratch board first, so that a bad move leaves nothing half added.
    TBoard board = m_board;
    TPieceColor side = currcolor();
    const TMoveNode* node = m_current;
    bool allThere = true;
    for (const TMove m : moves) {
        if (!inRange(m.fx, m.fy) || !inRange(m.tx, m.ty) || board.at(m.fx, m.fy).Color != side ||
            !canmove(board, m.fx, m.fy, m.tx, m.ty, true))
            return false;
        const TNodeSquare from{std::int8_t(m.fx), std::int8_t(m.fy)}, to{std::int8_t(m.tx), std::int8_t(m.ty)};
        // Once one move is missing, `node` stays null, so allThere is false. For example, with the
        // first two of three moves present, the third is missing and the line is added.
        node = node ? FindChildByMove(*node, from, to) : nullptr;
        allThere = allThere && node;
        dv::move(board, m.fx, m.fy, m.tx, m.ty);
        side = opponent(side);
    }
    // A line that is wholly present changes nothing.
    if (allThere)
        return false;
    beginEdit();
    const int start = no();
    // Existing moves are followed and missing ones added. Each step sets the parent's select, so
    // returning to `start` leaves the line as the selected continuation.
    quietly([&] {
        for (const TMove m : moves) {
            const TNodeSquare from{std::int8_t(m.fx), std::int8_t(m.fy)}, to{std::int8_t(m.tx), std::int8_t(m.ty)};
            if (TMoveNode* existing = FindChildByMove(*m_current, from, to)) {
                m_current->select = indexOf(*m_current, existing);
                Next();
            } else {
                addMoveNode(m.fx, m.fy, m.tx, m.ty, QString());
            }
        }
        gohere(start);
    });
    m_modified = true;
    notify(true);
    return true;
}

void TMoveManage::DeleteFromCurrent()
{
    if (!IsEditable())
        return;
    if (IsFirst()) {
        // At the root a snapshot is taken only if there is something to delete.
        if (!m_root->child.empty() || !m_root->comment.isEmpty())
            beginEdit();
        deleteall(*m_root);
    } else {
        beginEdit();
        // Stepping to the parent makes the deleted node its selected child.
        quietly([&] { Prev(); });
        deleteselected(*m_current);
    }
    // Set even when an empty root had nothing to delete.
    m_modified = true;
    notify(true);
}

void TMoveManage::DeleteBranch()
{
    if (!IsEditable())
        return;
    quietly([&] {
        // After the deletion the current node is the parent, and Next enters whichever child is
        // then selected; the inner notifications are silenced for the single one below.
        DeleteFromCurrent();
        Next();
    });
    notify(true);
}

void TMoveManage::moveBranch(int delta)
{
    TMoveNode* parent = m_current->parent;
    // Needs at least two siblings.
    if (!IsEditable() || !parent || parent->child.size() < 2)
        return;
    const int from = parent->select;
    DV_ASSERT(from >= 0 && from < int(parent->child.size()));
    const int to = from + delta;
    // A variation already at either end stays where it is.
    if (to < 0 || to >= int(parent->child.size()))
        return;
    beginEdit();
    // The current node moves with its slot, since select follows it: with 3 children, select 1 and
    // delta +1 swaps slots 1 and 2 and selects 2.
    std::swap(parent->child[size_t(from)], parent->child[size_t(to)]);
    parent->select = to;
    m_modified = true;
    notify(true);
}

void TMoveManage::MoveBranchDown() { moveBranch(+1); }
void TMoveManage::MoveBranchUp() { moveBranch(-1); }

void TMoveManage::MirrorRecord()
{
    if (!IsEditable())
        return;
    beginEdit();
    header.board = mirror(header.board);
    m_board = mirror(m_board);
    MirrorTree(*m_root);
    // Each move is described again from its new board, since move names depend on the columns.
    walkMoves(*m_root, header.board, [&](TMoveNode& node, const TBoard& before) {
        describeMove(node, before);
        return true;
    });
    m_modified = true;
    notify(true);
}

void TMoveManage::SwapColors()
{
    if (!IsEditable())
        return;
    beginEdit();
    header.board = swappedSides(header.board);
    m_board = swappedSides(m_board);
    // Black becomes Red, and any other value becomes Black.
    header.color = opponent(header.color == pcBlack ? pcBlack : pcRed);
    if (header.recordresult == 1 || header.recordresult == 2)
        header.recordresult = 3 - header.recordresult;
    walkMoves(*m_root, header.board, [&](TMoveNode& node, const TBoard& before) {
        // The squares turn the same half turn as the board, then the pieces and names are taken
        // again.
        node.from = {std::int8_t(BoardWidth - 1 - node.from.x), std::int8_t(BoardHeight - 1 - node.from.y)};
        node.to = {std::int8_t(BoardWidth - 1 - node.to.x), std::int8_t(BoardHeight - 1 - node.to.y)};
        describeMove(node, before);
        return true;
    });
    m_modified = true;
    notify(true);
}

void TMoveManage::ChangeHeader(const TXQDataHeader& edited)
{
    if (!IsEditable())
        return;
    beginEdit();
    // Compared before the assignment; SideOf makes any value other than Black count as Red.
    const bool sideChanged = SideOf(edited.color) != SideOf(header.color);
    const bool boardChanged = edited.board != header.board;
    header = edited;
    // After the new header, so that the board is the new start board.
    resetToRoot();
    if (sideChanged) {
        FreeSubtree(*m_root);
        m_root->select = 0;
    } else if (boardChanged) {
        renewTree(true, nullptr);
    }
    m_modified = true;
    notify(true);
}

} // namespace dv
