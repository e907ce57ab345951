#pragma once

#include "catalog/SearchData.h"
#include "core/Board.h"
#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace dv {

class TMoveManage;

enum class THandleKind : std::uint8_t { Manager, Node, List, Board, Header, Criteria, State };

QString HandleKindName(THandleKind kind);

// An ordered list of handles a script made; it holds the values only.
struct TScriptList {
    std::vector<void*> items;
};

// What a list handle reaches: a script's own list, or the continuations of a
// move node.
struct TListRef {
    TScriptList* list = nullptr;
    TMoveNode* node = nullptr;
};

// The program objects one script state reaches, by handle. A handle is an
// opaque value that names a slot of this table with the slot's generation
// and the table's serial, so that every use can be checked: the empty
// handle, a handle of another state, of an object that is gone or of the
// wrong kind is refused with a script error, never followed.
//
// Objects are of three sorts: the program's own (the record on the board,
// never freed here); those the script made with "create", owned here until
// the script frees them or the state closes; and parts of other objects (a
// manager's board and header, a header's board, the criteria's board, a
// node's continuations, the nodes of a tree), which live as long as their
// owner. Nodes are watched: when the tree frees one, its handle dies with
// it. One object has one handle, so scripts may compare handles.
//
// Used on the interface thread only.
class THandleTable {
public:
    using THandle = void*;

    THandleTable(std::uint16_t serial, void* state);
    ~THandleTable();
    THandleTable(const THandleTable&) = delete;
    THandleTable& operator=(const THandleTable&) = delete;

    // --- making handles ----------------------------------------------------
    THandle ProgramManager(TMoveManage& manager);
    // The handle of a program manager that goes away before the state (a
    // batch operation's record) dies with its parts; nothing when it has none.
    void ReleaseProgramManager(TMoveManage& manager);
    // Whether the manager has a handle here already.
    bool HasManager(const TMoveManage& manager) const;
    THandle StateHandle();
    THandle Adopt(std::unique_ptr<TMoveManage> manager);
    THandle Adopt(std::unique_ptr<TMoveNode> node);
    THandle Adopt(std::unique_ptr<TScriptList> list);
    THandle Adopt(std::unique_ptr<TBoard> board);
    THandle Adopt(std::unique_ptr<TXQDataHeader> header);
    THandle Adopt(std::unique_ptr<TDVASearchData> criteria);
    // A node of a live tree or a detached node the script holds.
    THandle NodeHandle(TMoveNode& node);
    THandle ChildList(THandle node, int argument);
    THandle ManagerBoard(THandle manager, int argument);
    THandle ManagerHeader(THandle manager, int argument);
    THandle HeaderBoard(THandle header, int argument);
    THandle CriteriaBoard(THandle criteria, int argument);

    // --- using handles: each throws EScriptError naming the argument --------
    TMoveManage& Manager(THandle handle, int argument);
    TMoveNode& Node(THandle handle, int argument);
    TListRef List(THandle handle, int argument);
    // A board the script may change: the board of a record manager's
    // position is only read.
    TBoard& Board(THandle handle, int argument, bool forWriting);
    TXQDataHeader& Header(THandle handle, int argument);
    TDVASearchData& Criteria(THandle handle, int argument);
    // The kind of a live handle of this table; none for any other value.
    bool KindOf(THandle handle, THandleKind& kind) const;

    // The record manager that an object (a header, a board) is part of, or
    // null; its changes mark that record modified.
    TMoveManage* OwningManager(THandle handle) const;
    // Every record manager this table reaches: its own and the program's.
    std::vector<TMoveManage*> Managers() const;

    // Frees an object the script made; anything else is refused.
    void Free(THandle handle, THandleKind kind, int argument);

    // --- moving nodes between trees and the script --------------------------
    // The script's detached node, to be put into a tree; null when the node
    // already belongs to a tree.
    std::unique_ptr<TMoveNode> TakeDetached(TMoveNode& node);
    // A node taken out of a tree: kept, detached, while the script holds a
    // handle to it, else freed.
    void KeepOrFree(std::unique_ptr<TMoveNode> node);
    bool IsDetached(const TMoveNode& node) const;

    // Live handles (tests and the fuzzer look at the table's size).
    int LiveCount() const;

private:
    struct TRef {
        std::uint32_t slot = UINT32_MAX;
        std::uint32_t generation = 0;
        bool IsNone() const { return slot == UINT32_MAX; }
    };
    struct TEntry {
        THandleKind kind = THandleKind::Manager;
        std::uint32_t generation = 1;
        bool live = false;
        bool readOnly = false;
        void* object = nullptr;
        std::unique_ptr<void, void (*)(void*)> owned{nullptr, nullptr};
        TRef owner;
        std::vector<TRef> parts;
    };
    struct TKey {
        THandleKind kind;
        const void* object;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        size_t operator()(const TKey& key) const
        {
            return std::hash<const void*>()(key.object) ^ (size_t(key.kind) << 1);
        }
    };

    THandle handleOf(std::uint32_t slot) const;
    THandle findOrAdd(THandleKind kind, void* object, TRef owner, bool readOnly);
    THandle adopt(THandleKind kind, void* object, std::unique_ptr<void, void (*)(void*)> owned);
    std::uint32_t newSlot();
    TEntry& lookUp(THandle handle, THandleKind kind, int argument);
    const TEntry* find(THandle handle) const;
    TRef refOf(THandle handle) const;
    void retire(std::uint32_t slot);
    void nodeGone(const TMoveNode* node);
    static void nodeWatcher(const TMoveNode* node);

    std::uint16_t m_serial;
    void* m_state;
    std::vector<TEntry> m_entries;
    std::vector<std::uint32_t> m_free;
    std::unordered_map<TKey, std::uint32_t, TKeyHash> m_index;
    bool m_closing = false;
};

} // namespace dv
