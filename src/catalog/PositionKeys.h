#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace dv {

class TPositionKeyStore;

// The keys of an index entry's positions, for the posting lists: the
// fingerprint of every position of every line and the material signature
// after every capture, each sorted and unique. An entry holds them only from
// its making until the lists take them, so they sit behind one pointer: the
// million entries that have given theirs away spend 8 bytes each on them.
// Keys never change once set; copies share them.
class TPositionKeys {
public:
    TPositionKeys() = default;
    TPositionKeys(const TPositionKeys& other) : m_keys(other.m_keys) { hold(); }
    TPositionKeys& operator=(const TPositionKeys& other);
    TPositionKeys(TPositionKeys&& other) noexcept : m_keys(other.m_keys) { other.m_keys = nullptr; }
    TPositionKeys& operator=(TPositionKeys&& other) noexcept;
    ~TPositionKeys() { Release(); }

    std::span<const std::uint32_t> Fingerprints() const;
    std::span<const std::uint32_t> Signatures() const;
    bool Held() const { return m_keys != nullptr; }
    // Copies the keys in: into `store`'s current block when given (see
    // TPositionKeyStore), else into an allocation of their own.
    void Set(std::span<const std::uint32_t> fingerprints, std::span<const std::uint32_t> signatures,
             TPositionKeyStore* store = nullptr);
    void Release();

private:
    friend class TPositionKeyStore;
    struct Block;
    // In a block, each entry's keys come after this header, the signatures
    // after the fingerprints.
    struct Header {
        Block* block;
        std::uint32_t fingerprints, signatures;
    };
    void hold() const;

    const Header* m_keys = nullptr;
};

// Where the keys of many entries are made one after another, on one thread:
// they are kept side by side in blocks that grow to many megabytes (asked
// for as huge pages) instead of an allocation or three for each entry, and a
// block is freed once neither the store nor any entry holds keys in it.
// Entries may release their keys on any thread.
class TPositionKeyStore {
public:
    TPositionKeyStore() = default;
    ~TPositionKeyStore();
    TPositionKeyStore(const TPositionKeyStore&) = delete;
    TPositionKeyStore& operator=(const TPositionKeyStore&) = delete;

private:
    friend class TPositionKeys;
    // Room for a header and `keys` keys, held once for the caller.
    TPositionKeys::Header* take(size_t keys);

    TPositionKeys::Block* m_block = nullptr;
    size_t m_used = 0;              // words of the block taken
    size_t m_nextWords = 1u << 14; // the next block's size: 64 KB, doubling up to 32 MB
};

} // namespace dv
