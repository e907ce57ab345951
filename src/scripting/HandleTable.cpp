/*
 * Maps program objects to opaque pointer-sized handles that a script holds, and turns handles back
 * into objects of a checked kind. Each handle packs the table's serial, the slot's generation and
 * the slot number plus one, so a handle of another table, of a retired slot or of a reused slot is
 * refused. An entry may own its object (whatever Adopt takes) and may list parts made from it,
 * such as a manager's board; retiring an entry retires its parts and frees what it owns last.
 * Every live table is registered, so a watched move node that is freed retires its handle in all
 * of them.
 */
#include "HandleTable.h"

#include "ScriptCall.h"

#include "record/MoveManage.h"

#include <algorithm>

namespace dv {

namespace {

// A handle is serial << 48 | generation << 24 | (slot + 1), e.g. serial 1, generation 0, slot 0
// gives 0x1000000000001.
constexpr std::uint64_t SlotBits = 24;
constexpr std::uint64_t SlotMask = (std::uint64_t(1) << SlotBits) - 1;
// Keeps slot + 1 inside the 24-bit field.
constexpr std::uint32_t MaxSlots = std::uint32_t(SlotMask) - 1;

// The tables alive now, told of every watched node that is freed.
std::vector<THandleTable*>& liveTables()
{
    // Shared by every table in the process; constructors add, destructors remove.
    static std::vector<THandleTable*> tables;
    return tables;
}

template <class T>
void deleteObject(void* object)
{
    delete static_cast<T*>(object);
}

// A type-erased deleter, so one field can own an object of any kind.
template <class T>
std::unique_ptr<void, void (*)(void*)> owning(T* object)
{
    return {object, &deleteObject<T>};
}

// Argument 0 or below names the handle itself in messages.
QString argumentText(int argument)
{
    return argument > 0 ? QStringLiteral("argument %1").arg(argument) : QStringLiteral("the handle");
}

} // namespace

QString HandleKindName(THandleKind kind)
{
    switch (kind) {
    case THandleKind::Manager:
        return QStringLiteral("record manager");
    case THandleKind::Node:
        return QStringLiteral("move node");
    case THandleKind::List:
        return QStringLiteral("list");
    case THandleKind::Board:
        return QStringLiteral("board");
    case THandleKind::Header:
        return QStringLiteral("header");
    case THandleKind::Criteria:
        return QStringLiteral("search criteria");
    case THandleKind::State:
        return QStringLiteral("script state");
    }
    return QString();
}

// A serial of 0 becomes 1; the node watcher is set on every construction.
THandleTable::THandleTable(std::uint16_t serial, void* state)
    : m_serial(serial == 0 ? 1 : serial)
    , m_state(state)
{
    liveTables().push_back(this);
    SetMoveNodeWatcher(&THandleTable::nodeWatcher);
}

THandleTable::~THandleTable()
{
    // From here nodeGone ignores this table, whose entries are being torn down.
    m_closing = true;
    auto& tables = liveTables();
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
    // Parts go before their owners; nodes the script kept die with their
    // subtrees, and other tables hear of the watched ones.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        it->owned.reset();
}

void THandleTable::nodeWatcher(const TMoveNode* node)
{
    // A node can have handles in several tables, so each one is told.
    for (THandleTable* table : liveTables())
        table->nodeGone(node);
}

void THandleTable::nodeGone(const TMoveNode* node)
{
    if (m_closing)
        return;
    const auto it = m_index.find(TKey{THandleKind::Node, node});
    if (it != m_index.end())
        retire(it->second);
}

THandleTable::THandle THandleTable::handleOf(std::uint32_t slot) const
{
    // The generation is masked, so it wraps after 2^24 retirements of one slot.
    const std::uint64_t generation = m_entries[slot].generation & SlotMask;
    const std::uint64_t value = (std::uint64_t(m_serial) << (2 * SlotBits)) | (generation << SlotBits) | (slot + 1);
    return reinterpret_cast<THandle>(static_cast<std::uintptr_t>(value));
}

const THandleTable::TEntry* THandleTable::find(THandle handle) const
{
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    if (value == 0 || (value >> (2 * SlotBits)) != m_serial)
        return nullptr;
    // A field of 0 wraps to the largest value and fails the size check below.
    const std::uint64_t slot = (value & SlotMask) - 1;
    if (slot >= m_entries.size())
        return nullptr;
    const TEntry& entry = m_entries[slot];
    // A retired slot is not live, and a reused one has a newer generation than the handle carries.
    if (!entry.live || (entry.generation & SlotMask) != ((value >> SlotBits) & SlotMask))
        return nullptr;
    return &entry;
}

THandleTable::TRef THandleTable::refOf(THandle handle) const
{
    const TEntry* entry = find(handle);
    if (!entry)
        return {};
    const auto slot = std::uint32_t(entry - m_entries.data());
    return {slot, entry->generation};
}

// Makes the same checks as find, but throws a distinct message for each failure, in the order
// empty, foreign table, stale, wrong kind.
THandleTable::TEntry& THandleTable::lookUp(THandle handle, THandleKind kind, int argument)
{
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    if (value == 0)
        throw EScriptError(argumentText(argument) + QStringLiteral(" is the empty handle, not a ") +
                           HandleKindName(kind));
    if ((value >> (2 * SlotBits)) != m_serial)
        throw EScriptError(argumentText(argument) + QStringLiteral(" is not a handle of this script state"));
    const TEntry* entry = find(handle);
    if (!entry)
        throw EScriptError(argumentText(argument) + QStringLiteral(" is a handle of a ") +
                           QStringLiteral("program object that no longer exists"));
    if (entry->kind != kind)
        throw EScriptError(argumentText(argument) + QStringLiteral(" is a ") + HandleKindName(entry->kind) +
                           QStringLiteral(" handle, not a ") + HandleKindName(kind) + QStringLiteral(" handle"));
    // find is const; the entry belongs to this non-const table.
    return const_cast<TEntry&>(*entry);
}

bool THandleTable::KindOf(THandle handle, THandleKind& kind) const
{
    const TEntry* entry = find(handle);
    if (!entry)
        return false;
    kind = entry->kind;
    return true;
}

std::uint32_t THandleTable::newSlot()
{
    // Freed slots are reused last-in first-out; retire already bumped their generation, so old
    // handles stay dead.
    if (!m_free.empty()) {
        const std::uint32_t slot = m_free.back();
        m_free.pop_back();
        return slot;
    }
    if (m_entries.size() >= MaxSlots)
        throw EScriptError(QStringLiteral("too many handles in one script state"));
    m_entries.emplace_back();
    return std::uint32_t(m_entries.size() - 1);
}

THandleTable::THandle THandleTable::findOrAdd(THandleKind kind, void* object, TRef owner, bool readOnly)
{
    // One entry per kind and object: asking again returns the same handle, while the same pointer
    // under another kind, such as a node's child list, gets its own entry.
    const auto it = m_index.find(TKey{kind, object});
    if (it != m_index.end())
        return handleOf(it->second);
    const std::uint32_t slot = newSlot();
    TEntry& entry = m_entries[slot];
    entry.kind = kind;
    entry.live = true;
    entry.readOnly = readOnly;
    entry.object = object;
    entry.owner = owner;
    // A reused slot may still hold the old parts list.
    entry.parts.clear();
    m_index.emplace(TKey{kind, object}, slot);
    if (!owner.IsNone())
        m_entries[owner.slot].parts.push_back({slot, entry.generation});
    if (kind == THandleKind::Node)
        static_cast<TMoveNode*>(object)->watched = true;
    return handleOf(slot);
}

THandleTable::THandle THandleTable::adopt(THandleKind kind, void* object, std::unique_ptr<void, void (*)(void*)> owned)
{
    // If the object already has a handle, that entry takes ownership.
    const THandle handle = findOrAdd(kind, object, {}, false);
    m_entries[refOf(handle).slot].owned = std::move(owned);
    return handle;
}

void THandleTable::retire(std::uint32_t slot)
{
    TEntry& entry = m_entries[slot];
    if (!entry.live)
        return;
    entry.live = false;
    // Bumping the generation makes every handle issued for this slot fail find.
    ++entry.generation;
    const auto it = m_index.find(TKey{entry.kind, entry.object});
    // Erased only if the index still points at this slot.
    if (it != m_index.end() && it->second == slot)
        m_index.erase(it);
    // Ownership and parts are moved out before the recursion, so nested retires see this entry
    // already dead.
    std::unique_ptr<void, void (*)(void*)> owned = std::move(entry.owned);
    const std::vector<TRef> parts = std::move(entry.parts);
    entry.parts.clear();
    entry.object = nullptr;
    m_free.push_back(slot);
    for (const TRef& part : parts)
        if (m_entries[part.slot].live && m_entries[part.slot].generation == part.generation)
            retire(part.slot);
    // Freed last: the nodes it frees report to the tables, this one included.
    owned.reset();
}

// --- making handles -------------------------------------------------------------

THandleTable::THandle THandleTable::ProgramManager(TMoveManage& manager)
{
    return findOrAdd(THandleKind::Manager, &manager, {}, false);
}

void THandleTable::ReleaseProgramManager(TMoveManage& manager)
{
    const auto it = m_index.find(TKey{THandleKind::Manager, &manager});
    // A manager the table owns keeps its handle.
    if (it != m_index.end() && !m_entries[it->second].owned)
        retire(it->second);
}

bool THandleTable::HasManager(const TMoveManage& manager) const
{
    return m_index.count(TKey{THandleKind::Manager, &manager}) != 0;
}

THandleTable::THandle THandleTable::StateHandle() { return findOrAdd(THandleKind::State, m_state, {}, false); }

THandleTable::THandle THandleTable::Adopt(std::unique_ptr<TMoveManage> manager)
{
    TMoveManage* object = manager.get();
    return adopt(THandleKind::Manager, object, owning(manager.release()));
}

THandleTable::THandle THandleTable::Adopt(std::unique_ptr<TMoveNode> node)
{
    // The adopted node becomes a root that the table owns.
    node->parent = nullptr;
    TMoveNode* object = node.get();
    return adopt(THandleKind::Node, object, owning(node.release()));
}

THandleTable::THandle THandleTable::Adopt(std::unique_ptr<TScriptList> list)
{
    TScriptList* object = list.get();
    return adopt(THandleKind::List, object, owning(list.release()));
}

THandleTable::THandle THandleTable::Adopt(std::unique_ptr<TBoard> board)
{
    TBoard* object = board.get();
    return adopt(THandleKind::Board, object, owning(board.release()));
}

THandleTable::THandle THandleTable::Adopt(std::unique_ptr<TXQDataHeader> header)
{
    TXQDataHeader* object = header.get();
    return adopt(THandleKind::Header, object, owning(header.release()));
}

THandleTable::THandle THandleTable::Adopt(std::unique_ptr<TDVASearchData> criteria)
{
    TDVASearchData* object = criteria.get();
    return adopt(THandleKind::Criteria, object, owning(criteria.release()));
}

THandleTable::THandle THandleTable::NodeHandle(TMoveNode& node)
{
    return findOrAdd(THandleKind::Node, &node, {}, false);
}

THandleTable::THandle THandleTable::ChildList(THandle node, int argument)
{
    TEntry& entry = lookUp(node, THandleKind::Node, argument);
    // Keyed by the node's own pointer and owned by the node's entry; List tells the two list kinds
    // apart by that owner.
    return findOrAdd(THandleKind::List, entry.object, refOf(node), false);
}

THandleTable::THandle THandleTable::ManagerBoard(THandle manager, int argument)
{
    TMoveManage& m = Manager(manager, argument);
    // Marked read-only: Board refuses it for writing.
    return findOrAdd(THandleKind::Board, const_cast<TBoard*>(&m.board()), refOf(manager), true);
}

THandleTable::THandle THandleTable::ManagerHeader(THandle manager, int argument)
{
    TMoveManage& m = Manager(manager, argument);
    return findOrAdd(THandleKind::Header, &m.header, refOf(manager), false);
}

THandleTable::THandle THandleTable::HeaderBoard(THandle header, int argument)
{
    TXQDataHeader& h = Header(header, argument);
    return findOrAdd(THandleKind::Board, &h.board, refOf(header), false);
}

THandleTable::THandle THandleTable::CriteriaBoard(THandle criteria, int argument)
{
    TDVASearchData& c = Criteria(criteria, argument);
    return findOrAdd(THandleKind::Board, &c.board, refOf(criteria), false);
}

// --- using handles ---------------------------------------------------------------

TMoveManage& THandleTable::Manager(THandle handle, int argument)
{
    return *static_cast<TMoveManage*>(lookUp(handle, THandleKind::Manager, argument).object);
}

TMoveNode& THandleTable::Node(THandle handle, int argument)
{
    return *static_cast<TMoveNode*>(lookUp(handle, THandleKind::Node, argument).object);
}

TListRef THandleTable::List(THandle handle, int argument)
{
    TEntry& entry = lookUp(handle, THandleKind::List, argument);
    // No owner: a script list; with an owner: the children of the node.
    if (entry.owner.IsNone())
        return {static_cast<TScriptList*>(entry.object), nullptr};
    return {nullptr, static_cast<TMoveNode*>(entry.object)};
}

TBoard& THandleTable::Board(THandle handle, int argument, bool forWriting)
{
    TEntry& entry = lookUp(handle, THandleKind::Board, argument);
    if (forWriting && entry.readOnly)
        throw EScriptError(argumentText(argument) +
                           QStringLiteral(" is the board of a record manager's position, which scripts only read"));
    return *static_cast<TBoard*>(entry.object);
}

TXQDataHeader& THandleTable::Header(THandle handle, int argument)
{
    return *static_cast<TXQDataHeader*>(lookUp(handle, THandleKind::Header, argument).object);
}

TDVASearchData& THandleTable::Criteria(THandle handle, int argument)
{
    return *static_cast<TDVASearchData*>(lookUp(handle, THandleKind::Criteria, argument).object);
}

TMoveManage* THandleTable::OwningManager(THandle handle) const
{
    // Walks up owner links until a manager; a dead link or an entry without an owner gives null.
    for (const TEntry* entry = find(handle); entry;) {
        if (entry->kind == THandleKind::Manager)
            return static_cast<TMoveManage*>(entry->object);
        if (entry->owner.IsNone())
            return nullptr;
        entry = &m_entries[entry->owner.slot];
        if (!entry->live)
            return nullptr;
    }
    return nullptr;
}

std::vector<TMoveManage*> THandleTable::Managers() const
{
    std::vector<TMoveManage*> managers;
    for (const TEntry& entry : m_entries)
        if (entry.live && entry.kind == THandleKind::Manager)
            managers.push_back(static_cast<TMoveManage*>(entry.object));
    return managers;
}

void THandleTable::Free(THandle handle, THandleKind kind, int argument)
{
    TEntry& entry = lookUp(handle, kind, argument);
    // Only objects the table owns can be freed.
    if (!entry.owned)
        throw EScriptError(argumentText(argument) + QStringLiteral(" is a ") + HandleKindName(kind) +
                           QStringLiteral(" of the program or of a record: only what a script made with "
                                          "\"create\" can be freed"));
    retire(std::uint32_t(&entry - m_entries.data()));
}

// --- nodes between trees and the script -------------------------------------------

std::unique_ptr<TMoveNode> THandleTable::TakeDetached(TMoveNode& node)
{
    const auto it = m_index.find(TKey{THandleKind::Node, &node});
    // Ownership passes to the caller while the handle stays live.
    if (it == m_index.end() || !m_entries[it->second].owned)
        return nullptr;
    return std::unique_ptr<TMoveNode>(static_cast<TMoveNode*>(m_entries[it->second].owned.release()));
}

void THandleTable::KeepOrFree(std::unique_ptr<TMoveNode> node)
{
    node->parent = nullptr;
    const auto it = m_index.find(TKey{THandleKind::Node, node.get()});
    // No entry, so no handle reaches the node, and it is freed when `node` goes out of scope.
    if (it == m_index.end())
        return; // nobody can reach it: freed here
    m_entries[it->second].owned = owning(node.release());
}

bool THandleTable::IsDetached(const TMoveNode& node) const
{
    const auto it = m_index.find(TKey{THandleKind::Node, &node});
    return it != m_index.end() && m_entries[it->second].owned != nullptr;
}

// Counts index entries, i.e. live handles.
int THandleTable::LiveCount() const { return int(m_index.size()); }

} // namespace dv
