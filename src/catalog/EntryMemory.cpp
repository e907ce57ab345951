#include "EntryMemory.h"

#include "LargeBuffers.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace dv {

namespace {

constexpr size_t Align = 8; // what entries, lines and texts need
constexpr size_t FirstBlock = size_t(64) << 10;
constexpr size_t LargestBlock = size_t(32) << 20;
// Larger allocations would leave too much of a block unused.
constexpr size_t LargestTaken = size_t(256) << 10;

// A block: this head, then allocations, each after the address of its block
// (null for one from the heap). `holders` counts the allocations not yet
// freed and the thread while it still takes from the block.
struct TBlock {
    std::atomic<size_t> holders{1};
    size_t size = 0;

    std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(this + 1); }

    static TBlock* make(size_t size)
    {
        void* memory = std::malloc(sizeof(TBlock) + size);
        if (!memory)
            throw std::bad_alloc();
        auto* block = new (memory) TBlock;
        block->size = size;
        AdviseHugePages(block->data(), size);
        return block;
    }
    static void drop(TBlock* block) noexcept
    {
        if (block && block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            block->~TBlock();
            std::free(block);
        }
    }
};
static_assert(sizeof(TBlock) % Align == 0);

// The block a thread takes from.
struct TThreadBlock {
    TBlock* block = nullptr;
    size_t used = 0;
    size_t nextSize = FirstBlock;
};

// Blocks of threads that ended, for threads that start next: loaders that
// start threads for each batch of their work still fill large blocks.
class TSpareBlocks {
public:
    void Give(const TThreadBlock& block)
    {
        std::lock_guard lock(m_mutex);
        if (m_spares.size() < MaxSpares)
            m_spares.push_back(block);
        else
            TBlock::drop(block.block);
    }
    TThreadBlock Take()
    {
        std::lock_guard lock(m_mutex);
        if (m_spares.empty())
            return {};
        const TThreadBlock spare = m_spares.back();
        m_spares.pop_back();
        return spare;
    }

private:
    static constexpr size_t MaxSpares = 16;
    std::mutex m_mutex;
    std::vector<TThreadBlock> m_spares;
};

// Never destroyed: threads may end after static objects are gone.
TSpareBlocks& spareBlocks = *new TSpareBlocks;

// A thread's block, given to the spares when the thread ends.
struct TOwnBlock : TThreadBlock {
    TOwnBlock() : TThreadBlock(spareBlocks.Take()) {}
    ~TOwnBlock()
    {
        if (block)
            spareBlocks.Give(*this);
    }
};

thread_local TOwnBlock ownBlock;

size_t rounded(size_t bytes) { return (bytes + Align - 1) / Align * Align; }

} // namespace

void* AllocateEntryMemory(size_t bytes)
{
    const size_t need = sizeof(TBlock*) + rounded(std::max<size_t>(bytes, 1));
    if (need > LargestTaken) {
        void* memory = std::malloc(need);
        if (!memory)
            throw std::bad_alloc();
        *static_cast<TBlock**>(memory) = nullptr;
        return static_cast<std::uint8_t*>(memory) + sizeof(TBlock*);
    }
    TOwnBlock& own = ownBlock;
    if (!own.block || own.used + need > own.block->size) {
        TBlock* next = TBlock::make(std::max(own.nextSize, need));
        own.nextSize = std::min(own.nextSize * 2, LargestBlock);
        TBlock::drop(own.block);
        own.block = next;
        own.used = 0;
    }
    std::uint8_t* at = own.block->data() + own.used;
    own.used += need;
    own.block->holders.fetch_add(1, std::memory_order_relaxed);
    *reinterpret_cast<TBlock**>(at) = own.block;
    return at + sizeof(TBlock*);
}

void FreeEntryMemory(void* memory) noexcept
{
    if (!memory)
        return;
    auto* at = static_cast<std::uint8_t*>(memory) - sizeof(TBlock*);
    TBlock* block = *reinterpret_cast<TBlock**>(at);
    if (block)
        TBlock::drop(block);
    else
        std::free(at);
}

} // namespace dv
