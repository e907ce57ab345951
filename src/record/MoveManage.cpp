/*
 * Keeps one record's move tree, a current node in it and the board at that node. Queries walk the
 * selected continuation of each node from the root. gohere moves the current node, unmaking moves
 * from the pieces each node stored and replaying moves with dv::move along selected children. Undo
 * and redo hold whole-tree snapshots in two deques; beginEdit takes one before an edit, and
 * restoreFrom rebuilds the board and goes back to the snapshot's saved ply. notify reports to
 * OnChange unless quietly has switched notifications off.
 */
#include "MoveManage.h"

#include "core/Fen.h"
#include "core/Iccs.h"
#include "core/InternalError.h"
#include "core/Rules.h"

namespace dv {

namespace {

// Cast to int so that comparisons with the int `select` do not mix signedness.
int childCount(const TMoveNode& node) { return int(node.child.size()); }

// The selected continuation with `select` clamped into range, as navigation
// follows it; null at a leaf.
TMoveNode* clampedChild(TMoveNode& node)
{
    // The clamped value is written back, so later readers of `select` see the child that
    // navigation followed: with 3 children, a select of 5 becomes 2 and -1 becomes 0.
    if (node.child.empty())
        return nullptr;
    if (node.select >= childCount(node))
        node.select = childCount(node) - 1;
    if (node.select < 0)
        node.select = 0;
    return node.child[size_t(node.select)].get();
}

// The same without changing the node, for queries.
const TMoveNode* clampedChild(const TMoveNode& node)
{
    if (node.child.empty())
        return nullptr;
    // With 3 children, a select of 7 reads child 2, but `select` itself keeps 7.
    const int i = std::clamp(node.select, 0, childCount(node) - 1);
    return node.child[size_t(i)].get();
}

} // namespace

TMoveManage::TMoveManage()
    : m_root(NewRootNode())
{
    // Only the current node is set here; m_board stays EmptyBoard until resetToRoot or NewRecord
    // copies header.board into it.
    m_current = m_root.get();
}

TMoveManage::~TMoveManage() = default;

void TMoveManage::notify(bool changed)
{
    // Both a handler and NotifyEnabled are needed; quietly clears NotifyEnabled for the duration
    // of its steps.
    if (OnChange && NotifyEnabled)
        OnChange(*this, changed);
}

// --- queries -----------------------------------------------------------------

int TMoveManage::count() const
{
    // Follows the selected line to its leaf and answers that leaf's ply number; a root with no
    // moves gives the root's own number.
    const TMoveNode* node = m_root.get();
    while (const TMoveNode* next = clampedChild(*node))
        node = next;
    return node->no;
}

TPieceColor TMoveManage::SideToMoveAt(int n) const
{
    const TPieceColor start = header.color == pcBlack ? pcBlack : pcRed;
    // Even plies have the starting side to move: with Black starting, ply 3 is Red's.
    return n % 2 == 0 ? start : opponent(start);
}

int TMoveManage::BoutOf(int n) const
{
    // Ply 0 or less gives the bout before the first move.
    if (n <= 0)
        return header.bout - 1;
    // With bout 1 and Red starting, plies 1 and 2 are bout 1 and ply 3 is bout 2; with Black
    // starting, ply 1 is bout 1 and plies 2 and 3 are bout 2.
    return header.color == pcBlack ? header.bout + n / 2 : header.bout + (n - 1) / 2;
}

int TMoveManage::NoCaptureRun() const
{
    int run = 0;
    // Counts back from the current node through moves that captured nothing, stopping at the first
    // capture or at the root.
    for (const TMoveNode* node = m_current; node->parent && isEmpty(node->captured); node = node->parent)
        ++run;
    return run;
}

// The parent's raw select, not clamped; -1 at the root.
int TMoveManage::BranchIndex() const { return m_current->parent ? m_current->parent->select : -1; }

int TMoveManage::BranchCount() const { return m_current->parent ? childCount(*m_current->parent) : 0; }

bool TMoveManage::HasAnyBranch() const
{
    // True when the current move has siblings, or when a fork lies on the path above it or on the
    // selected line below it.
    return BranchCount() >= 2 || HasBranchAbove() || HasBranchBelow();
}

int TMoveManage::BranchNextTarget() const
{
    // Starts at the current node itself, so a fork there counts; the answer is the ply of the
    // fork's children. For example, a fork at ply 6 gives 7.
    for (const TMoveNode* node = m_current; node; node = clampedChild(*node))
        if (childCount(*node) >= 2)
            return node->no + 1;
    return -1;
}

int TMoveManage::BranchPrevTarget() const
{
    if (!m_current->parent)
        return -1;
    // Starts at the grandparent, so the fork the current move hangs from is skipped and only forks
    // higher up count.
    for (const TMoveNode* node = m_current->parent->parent; node; node = node->parent)
        if (childCount(*node) >= 2)
            return node->no + 1;
    return -1;
}

TBoard TMoveManage::PositionAt(int n) const
{
    TBoard b = header.board;
    // Replays from header.board along the selected line. It stops at a leaf, so an n past the end
    // gives the final position, and n of 0 or less gives the start.
    for (const TMoveNode* node = m_root.get(); node->no < n;) {
        node = clampedChild(*node);
        if (!node)
            break;
        dv::move(b, node->from.x, node->from.y, node->to.x, node->to.y);
    }
    return b;
}

bool TMoveManage::CanDelete() const
{
    // There is something to delete when the root has moves or a comment.
    return IsEditable() && (!m_root->child.empty() || !m_root->comment.isEmpty());
}

bool TMoveManage::CanCut() const { return CanDelete() && !m_current->child.empty(); }

int TMoveManage::NodeCount() const
{
    int n = 0;
    // The count includes the root.
    ForEachNode(*m_root, [&](const TMoveNode&) { ++n; });
    return n;
}

// --- navigation --------------------------------------------------------------

void TMoveManage::gohere(int n)
{
    // Returns before notify, so a call that asks for the current ply sends no notification.
    if (n == m_current->no)
        return;
    if (n < m_current->no) {
        while (m_current->parent && m_current->no > n) {
            // Unmaking the move puts back the piece that moved and whatever it captured, both
            // recorded by describeMove; the loop stops at the root, so a negative n ends there.
            m_board.at(m_current->from.x, m_current->from.y) = m_current->current;
            m_board.at(m_current->to.x, m_current->to.y) = m_current->captured;
            m_current = m_current->parent;
        }
    } else {
        while (m_current->no < n) {
            // Stops at a leaf, so an n beyond the line lands on its last move.
            TMoveNode* next = clampedChild(*m_current);
            if (!next)
                break;
            m_current = next;
            dv::move(m_board, next->from.x, next->from.y, next->to.x, next->to.y);
        }
    }
    // Sent even when a forward move found no continuation.
    notify(false);
}

void TMoveManage::Next()
{
    // Checked here so that a leaf sends no notification.
    if (!m_current->child.empty())
        gohere(no() + 1);
}

void TMoveManage::Prev()
{
    if (m_current->parent)
        gohere(no() - 1);
}

void TMoveManage::SelectBranch(int index)
{
    TMoveNode* parent = m_current->parent;
    // At the root there are no siblings to choose from.
    if (!parent)
        return;
    DV_ASSERT(index >= 0 && index < childCount(*parent));
    // Steps back to the parent, changes its choice, then steps into the chosen child. For example,
    // being on child 0 at ply 5 with index 2 goes to ply 4, sets select to 2 and lands on child 2
    // at ply 5, with one notification.
    quietly([&] {
        gohere(no() - 1);
        parent->select = index;
        gohere(no() + 1);
    });
    notify(false);
}

// --- undo and redo -----------------------------------------------------------

std::unique_ptr<TMoveManage::Snapshot> TMoveManage::makeSnapshot(int limit) const
{
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->header = header;
    // Saves the current ply, so that restoreFrom returns to it.
    snapshot->header.lastpos = no();
    snapshot->tree = NewRootNode();
    const int nodes = CopyTree(*snapshot->tree, *m_root);
    // The whole tree is copied before the check; a limit of 0 or less accepts any size.
    if (limit > 0 && nodes > limit)
        return nullptr;
    return snapshot;
}

void TMoveManage::takeUndoSnapshot()
{
    // No snapshot is taken when undo is off for this manager or the record, or when either limit
    // is zero or negative.
    if (!KeepsUndo || !m_undoEnabled || UndoStep <= 0 || UndoMaxNode <= 0)
        return;
    auto snapshot = makeSnapshot(UndoMaxNode);
    if (!snapshot) {
        // Too large to keep copies of: undo stays off until the next load.
        m_undo.clear();
        // Stays false until clearHistory turns it back on.
        m_undoEnabled = false;
        return;
    }
    m_undo.push_back(std::move(snapshot));
    // Keeps the newest UndoStep snapshots: with 100, the 101st push evicts the oldest.
    while (int(m_undo.size()) > UndoStep)
        m_undo.pop_front();
}

void TMoveManage::beginEdit()
{
    // A new edit ends the redo line before the state is saved for undo.
    m_redo.clear();
    takeUndoSnapshot();
}

void TMoveManage::restoreFrom(Snapshot& snapshot)
{
    // The guid survives the restore. It is also left in SavedGuid.
    SavedGuid = header.guid;
    header = snapshot.header;
    header.guid = SavedGuid;
    m_board = header.board;
    m_root = std::move(snapshot.tree);
    // The old tree was replaced, so the current node restarts at the new root and the board at
    // header.board.
    m_current = m_root.get();
    m_modified = true;
    // Replays to the saved ply with one notification afterwards.
    quietly([&] { gohere(header.lastpos); });
    notify(true);
}

void TMoveManage::Undo()
{
    if (!CanUndo())
        return;
    // The state being left goes to redo with no size limit.
    m_redo.push_back(makeSnapshot(0));
    std::unique_ptr<Snapshot> snapshot = std::move(m_undo.back());
    m_undo.pop_back();
    restoreFrom(*snapshot);
}

void TMoveManage::Redo()
{
    if (!CanRedo())
        return;
    // Unlike beginEdit, the redo stack is kept so that further redos still work.
    takeUndoSnapshot();
    std::unique_ptr<Snapshot> snapshot = std::move(m_redo.back());
    m_redo.pop_back();
    restoreFrom(*snapshot);
}

void TMoveManage::clearHistory()
{
    m_undo.clear();
    m_redo.clear();
    // Turns undo back on after a tree grew past UndoMaxNode.
    m_undoEnabled = true;
}

// --- life cycle --------------------------------------------------------------

void TMoveManage::resetToRoot()
{
    m_current = m_root.get();
    // Needed after each change of header.board so that the board matches the root.
    m_board = header.board;
}

void TMoveManage::NewRecord()
{
    ReadOnly = false;
    // The tree is emptied before the header is renewed; resetToRoot then reads the new header's
    // board.
    deleteall(*m_root);
    m_root->from = m_root->to = NoSquare;
    NewRecordHeader(header, language);
    resetToRoot();
    clearHistory();
    m_modified = false;
    notify(true);
}

void TMoveManage::SetModified(bool value)
{
    m_modified = value;
    notify(false);
}

// -1 records no position; otherwise the current ply.
void TMoveManage::SetLastPos(bool withoutState) { header.lastpos = withoutState ? -1 : no(); }

QString TMoveManage::GetCurrentFEN() const
{
    // The move number given is the bout of the ply about to be played.
    return PositionToFEN(m_board, currcolor(), NoCaptureRun(), BoutOf(no() + 1));
}

QString TMoveManage::GetBookmarkPath() const
{
    QStringList names;
    // ICCS names from the first move down to the current one, separated by spaces; empty at the
    // root.
    for (const TMoveNode* node = m_current; node->parent; node = node->parent)
        names.prepend(GetNodeICCS(*node));
    return names.join(QLatin1Char(' '));
}

void TMoveManage::GoToBookmarkPath(const QString& path)
{
    if (path.isEmpty()) {
        First();
        return;
    }
    // Spaces and CRLF both separate names. A path of more than 512 names, or one with a name that
    // does not parse, changes nothing.
    const QStringList names = QString(path).replace(QLatin1Char(' '), QLatin1String("\r\n")).split(QLatin1String("\r\n"));
    if (names.size() > 512)
        return;
    std::vector<TNodeSquare> moves;
    for (const QString& name : names) {
        int fx, fy, tx, ty;
        if (!parseiccs(name, fx, fy, tx, ty))
            return;
        // Each move takes two entries: the source square at i and the target square at i+1.
        moves.push_back({std::int8_t(fx), std::int8_t(fy)});
        moves.push_back({std::int8_t(tx), std::int8_t(ty)});
    }
    std::vector<std::pair<TMoveNode*, int>> matched;
    TMoveNode* node = m_root.get();
    // Stops early when the tree ends; gohere below then stops at that leaf.
    for (size_t i = 0; i < moves.size() && !node->child.empty(); i += 2) {
        TMoveNode* next = FindChildByMove(*node, moves[i], moves[i + 1]);
        // An unmatched move abandons the path before any selection has changed.
        if (!next)
            return;
        const auto at = std::find_if(node->child.begin(), node->child.end(),
                                     [&](const auto& c) { return c.get() == next; });
        matched.emplace_back(node, int(at - node->child.begin()));
        node = next;
    }
    for (auto& [parent, index] : matched)
        parent->select = index;
    quietly([&] {
        First();
        // Counting from the root, the number of names is the target ply, reached along the new
        // selections.
        gohere(int(names.size()));
    });
    notify(false);
}

} // namespace dv
