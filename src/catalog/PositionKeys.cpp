/*
 * Keeps each entry's fingerprints and signatures as a Header followed by the keys inside a
 * reference-counted, malloc'd block. A TPositionKeys points at its Header: copying adds a hold on
 * the block, and release or destruction drops one. The last drop destroys and frees the block.
 * Keys set without a store get a block of their own. With a store, they are packed one after
 * another into the store's current block, which the store holds until it moves on to a new one.
 */
#include "PositionKeys.h"

#include "LargeBuffers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace dv {

// A run of 32-bit words holding headers and keys; `holders` counts the
// entries with keys in it and the store still adding to it.
struct TPositionKeys::Block {
    // Starts at one: in a store's block this is the store's own hold; in a block that Set makes
    // for one entry, it is that entry's hold.
    std::atomic<size_t> holders{1};
    size_t words = 0;

    static constexpr size_t MaxWords = size_t(1) << 23; // 32 MB
    // The words of a header and `keys` keys, rounded up so that the next
    // header stays aligned.
    static constexpr size_t wordsFor(size_t keys)
    {
        constexpr size_t align = alignof(Header) / sizeof(std::uint32_t);
        // With 8-byte pointers the Header is 4 words and aligned to 2, so 3 keys take (4 + 3 + 1)
        // / 2 * 2 = 8 words.
        return (sizeof(Header) / sizeof(std::uint32_t) + keys + align - 1) / align * align;
    }

    // The words start right after the Block object, in the same allocation.
    std::uint32_t* data() { return reinterpret_cast<std::uint32_t*>(this + 1); }

    static Block* make(size_t words)
    {
        void* memory = std::malloc(sizeof(Block) + words * sizeof(std::uint32_t));
        if (!memory)
            throw std::bad_alloc();
        auto* block = new (memory) Block;
        block->words = words;
        AdviseHugePages(block->data(), words * sizeof(std::uint32_t));
        return block;
    }
    static void drop(Block* block)
    {
        // The holder whose decrement takes the count from one to zero frees the block; acq_rel
        // makes every other holder's earlier accesses come before the free.
        if (block && block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            block->~Block();
            std::free(block);
        }
    }
};

TPositionKeys& TPositionKeys::operator=(const TPositionKeys& other)
{
    if (this != &other) {
        // Holding before Release keeps the block alive when both sides already share it.
        other.hold();
        Release();
        m_keys = other.m_keys;
    }
    return *this;
}

TPositionKeys& TPositionKeys::operator=(TPositionKeys&& other) noexcept
{
    if (this != &other) {
        Release();
        m_keys = other.m_keys;
        other.m_keys = nullptr;
    }
    return *this;
}

void TPositionKeys::hold() const
{
    // Relaxed is enough: the caller already holds the block, so the count cannot reach zero
    // meanwhile.
    if (m_keys)
        m_keys->block->holders.fetch_add(1, std::memory_order_relaxed);
}

std::span<const std::uint32_t> TPositionKeys::Fingerprints() const
{
    if (!m_keys)
        return {};
    return {reinterpret_cast<const std::uint32_t*>(m_keys + 1), m_keys->fingerprints};
}

std::span<const std::uint32_t> TPositionKeys::Signatures() const
{
    if (!m_keys)
        return {};
    // The signatures follow the fingerprints, so they start `fingerprints` words after the header.
    return {reinterpret_cast<const std::uint32_t*>(m_keys + 1) + m_keys->fingerprints, m_keys->signatures};
}

void TPositionKeys::Set(std::span<const std::uint32_t> fingerprints, std::span<const std::uint32_t> signatures,
                        TPositionKeyStore* store)
{
    // Setting again first drops the keys held before.
    Release();
    const size_t keys = fingerprints.size() + signatures.size();
    Header* header = nullptr;
    if (store) {
        header = store->take(keys);
    } else {
        Block* own = Block::make(Block::wordsFor(keys));
        // No extra hold: the block's initial count of one is this entry's.
        header = new (own->data()) Header{own, 0, 0};
    }
    header->fingerprints = std::uint32_t(fingerprints.size());
    header->signatures = std::uint32_t(signatures.size());
    auto* out = reinterpret_cast<std::uint32_t*>(header + 1);
    if (!fingerprints.empty())
        std::memcpy(out, fingerprints.data(), fingerprints.size_bytes());
    if (!signatures.empty())
        std::memcpy(out + fingerprints.size(), signatures.data(), signatures.size_bytes());
    m_keys = header;
}

void TPositionKeys::Release()
{
    if (m_keys)
        Block::drop(m_keys->block);
    m_keys = nullptr;
}

TPositionKeyStore::~TPositionKeyStore() { TPositionKeys::Block::drop(m_block); }

TPositionKeys::Header* TPositionKeyStore::take(size_t keys)
{
    const size_t words = TPositionKeys::Block::wordsFor(keys);
    // When the current block lacks room, the store drops its hold and starts another. Entries with
    // keys in the old block keep it alive until they release them.
    if (!m_block || m_block->words - m_used < words) {
        TPositionKeys::Block::drop(m_block);
        // Sizes go 16384, 32768, ... words up to MaxWords; a request larger than the next size
        // gets a block of exactly its words.
        m_block = TPositionKeys::Block::make(std::max(words, m_nextWords));
        m_nextWords = std::min(m_nextWords * 2, TPositionKeys::Block::MaxWords);
        m_used = 0;
    }
    auto* header = new (m_block->data() + m_used) TPositionKeys::Header{m_block, 0, 0};
    m_used += words;
    // The caller's hold; the block's initial one stays the store's.
    m_block->holders.fetch_add(1, std::memory_order_relaxed);
    return header;
}

} // namespace dv
