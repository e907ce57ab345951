#pragma once

#include "core/Board.h"
#include "core/MoveGen.h"
#include "core/TreeMoveNode.h"
#include "core/XQData.h"
#include "core/XQDataHeader.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace dv {

// One open game record: header, move tree, current node and the position
// there, with navigation, editing and undo. It is the only place where a
// tree is changed interactively; every editing operation keeps the tree's
// invariants (parents, numbers, selections, names and pieces of every move
// in its position). Used from one thread.
class TMoveManage {
public:
    // Called after an operation that changed the current node or the record;
    // `changed` is true when the content (tree, header, comments) changed.
    using ChangeHandler = std::function<void(TMoveManage& sender, bool changed)>;

    TMoveManage();
    ~TMoveManage();
    TMoveManage(const TMoveManage&) = delete;
    TMoveManage& operator=(const TMoveManage&) = delete;

    // --- state -------------------------------------------------------------
    TXQDataHeader header;           // its board/color/bout describe the root position
    TLanguage language = lgSimplified;
    ChangeHandler OnChange;
    bool NotifyEnabled = true;
    bool AllowVariations = true;    // false: a new move replaces the selected continuation
    bool KeepsUndo = true;          // false for temporary managers
    bool ReadOnly = false;          // the user's or the record script's: editing operations do nothing
    // Held by engine play while an engine thinks: editing operations do
    // nothing either, but the record does not count as read-only (the title
    // shows no mark, and releasing the lock leaves ReadOnly as it was).
    bool Locked = false;
    QString LastError;
    int ClipboardFormat = 0;
    QString SavedGuid;
    // Undo limits, set by the owner from the settings; 0 in either turns undo off.
    int UndoStep = 100;
    int UndoMaxNode = 5000;

    TMoveNode& rootmovenode() { return *m_root; }
    const TMoveNode& rootmovenode() const { return *m_root; }
    TMoveNode& currmovenode() { return *m_current; }
    const TMoveNode& currmovenode() const { return *m_current; }
    const TBoard& board() const { return m_board; }
    bool modified() const { return m_modified; }
    bool undoEnabled() const { return m_undoEnabled; }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }

    // --- queries -----------------------------------------------------------
    int no() const { return m_current->no; }
    TPieceColor currcolor() const { return SideToMoveAt(no()); }
    int count() const;
    TPieceColor SideToMoveAt(int n) const;
    int BoutOf(int n) const;
    int NoCaptureRun() const;
    int BranchIndex() const;
    int BranchCount() const;
    bool IsFirst() const { return m_current == m_root.get(); }
    bool IsLast() const { return m_current->child.empty(); }
    bool HasBranchBelow() const { return BranchNextTarget() >= 0; }
    bool HasBranchAbove() const { return BranchPrevTarget() >= 0; }
    bool HasAnyBranch() const;
    int BranchNextTarget() const;
    int BranchPrevTarget() const;
    TBoard PositionAt(int n) const;
    // The moves (each with everything after it) that starting from this
    // board with this side to move would drop: all of them when the side
    // changes, else those the rules refuse from the new board.
    int CountMovesDroppedBy(const TBoard& board, TPieceColor color) const;
    bool CanDelete() const;
    bool CanCut() const;
    // Neither read-only nor locked: the editing operations work.
    bool IsEditable() const { return !ReadOnly && !Locked; }
    bool CanUndo() const { return !m_undo.empty() && IsEditable(); }
    bool CanRedo() const { return !m_redo.empty() && IsEditable(); }

    // --- navigation (content unchanged) ------------------------------------
    void gohere(int n);
    void First() { gohere(0); }
    void Last() { gohere(count()); }
    void Next();
    void Prev();
    void SelectBranch(int index);

    // --- editing (each refuses unless IsEditable) ---------------------------
    // Adds the move, or follows the existing one; a comment given for an
    // existing move is merged into its comment, which makes the move an edit.
    bool move(int fx, int fy, int tx, int ty, const QString& comment = QString());
    bool movestring(const QString& name, const QString& comment, bool checkself);
    // Adds a line of moves from the current node (an engine's principal
    // variation) as one edit, following the moves that are there already;
    // the current node stays where it was and the line becomes its selected
    // continuation. Refused, the record unchanged, when a move is not legal
    // for the side to move or the whole line is there already.
    bool AddLine(const std::vector<TMove>& moves);
    void DeleteFromCurrent();
    // The variation list's delete: removes the current variation and shows
    // the next remaining one.
    void DeleteBranch();
    void MoveBranchDown();
    void MoveBranchUp();
    void SetModified(bool value);
    // Runs `steps` (editing operations) as one edit, as an import into the
    // record is: one undo snapshot before, none and no notification inside,
    // then modified and one content notification. False, running nothing,
    // unless IsEditable.
    bool EditAsOneStep(const std::function<void()>& steps);
    void MirrorRecord();
    void SwapColors();
    // The header editor's result becomes the record's header, as one edit:
    // the record goes to its start; a new side to move deletes every move
    // (the comment before the first move stays), a new start board drops
    // the moves the rules refuse there (as RevalidateTree).
    void ChangeHeader(const TXQDataHeader& edited);
    void Undo();
    void Redo();

    // --- paste and combination (each refuses unless IsEditable) -------------
    // `source` is a record read from the clipboard, a file or a stream and
    // validated; its current node is where it was copied. Each changing
    // operation is one edit; a refusal leaves the record unchanged and says
    // why in LastError.
    // The source's continuations from its current node under ours; the
    // positions and the sides to move must agree.
    bool PasteMovesFrom(const TMoveManage& source);
    // The whole source merged into the record; the starts must agree.
    bool PasteCombinationFrom(const TMoveManage& source);
    // The source's header (our guid kept); the record goes to its start.
    bool PastePropertyFrom(const TMoveManage& source);
    // The record replaced by the source from its current position on.
    bool PasteOverrideFrom(const TMoveManage& source);
    // The source's continuations under every node with the source's position.
    bool PasteAllFrom(const TMoveManage& source);
    // The whole source merged with a ply limit (0: none); with `annotate`
    // a single-line source's last move is noted with where it came from
    // (`fileName` names it; empty for a stream).
    bool CombineFrom(TMoveManage& source, int limit, bool annotate, const QString& fileName = QString());
    // The cut after the copy: every continuation of the current node goes,
    // as one edit (requires CanCut).
    bool CutContinuations();
    // A FEN text becomes the starting position; moves still legal stay.
    bool PasteFEN(const QString& text);
    // A move list given as plain text (Chinese names or coordinates) added
    // as a line from the current node, or, when it cannot be played there,
    // from the start (a whole game copied from elsewhere); one edit, the
    // current node where the line begins. A text that is no legal list is
    // refused, the record unchanged, with the reason in LastError; a line
    // that is there already adds nothing and answers true.
    bool PasteMoveList(const QString& text);
    // The continuations of every other node with the current position, or
    // its mirror image (mirrored back), under the current node; Move also
    // removes those nodes.
    bool CopySameBoardNodes();
    bool MoveSameBoardNodes();
    // Merges the mirror-image moves from left-right symmetric positions into
    // the first of each pair; the record goes to its start.
    void MergeSymmetricMoves();

    // --- whole record ------------------------------------------------------
    void NewRecord();
    // After a reader filled `header` and the tree: completes every node, drops
    // moves the rules refuse (with what follows them) and answers whether
    // nothing was dropped.
    bool ValidateTree();
    // Builds the tree from the flat form; fails, leaving the record as it
    // was, when a move is refused.
    bool LoadFromFlat(const TXQData& data);
    void RevalidateTree();
    // header.ecco from the installed classifier: the letter names of the
    // first EccoPlies moves of the first line, for a record that starts from
    // the start position with Red to move; 0 otherwise.
    void ClassifyECCO();
    void SetLastPos(bool withoutState);
    bool FindPosition(const QString& fen);
    QString GetBookmarkPath() const;
    void GoToBookmarkPath(const QString& path);
    QString GetCurrentFEN() const;
    QStringList MoveListRows() const;

    // Counts the nodes of the tree, root included.
    int NodeCount() const;

private:
    struct Snapshot {
        TXQDataHeader header;
        std::unique_ptr<TMoveNode> tree;
    };
    enum class SnapshotKind { Undo, Redo };

    // A header's side to move: Black, or Red for any other value.
    static TPieceColor SideOf(std::int32_t color) { return color == pcBlack ? pcBlack : pcRed; }
    void notify(bool changed);
    // Runs `steps` with notifications off, then restores the previous state.
    template <class F>
    void quietly(F steps)
    {
        const bool was = NotifyEnabled;
        NotifyEnabled = false;
        steps();
        NotifyEnabled = was;
    }
    void takeUndoSnapshot();
    std::unique_ptr<Snapshot> makeSnapshot(int limit) const;
    void restoreFrom(Snapshot& snapshot);
    void clearHistory();
    void beginEdit(); // clears redo and takes an undo snapshot
    void moveBranch(int delta);
    TMoveNode& addMoveNode(int fx, int fy, int tx, int ty, const QString& comment);
    // Completes `node`'s pieces and name for its move on `before`.
    void describeMove(TMoveNode& node, const TBoard& before) const;
    // Walks the tree from the root with the carried board; nodes whose move
    // the rules refuse are removed. Returns whether any was removed.
    bool renewTree(bool resetSelections, int* nodeCount);
    void resetToRoot();
    bool sameStart(const TMoveManage& source) const;
    bool refuse(const QString& simplified, const QString& traditional);
    bool gatherSameBoard(bool removeThem);

    std::unique_ptr<TMoveNode> m_root;
    TMoveNode* m_current = nullptr;
    TBoard m_board = EmptyBoard;
    bool m_modified = false;
    bool m_undoEnabled = true;
    std::deque<std::unique_ptr<Snapshot>> m_undo;
    std::deque<std::unique_ptr<Snapshot>> m_redo;
};

} // namespace dv
