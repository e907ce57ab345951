#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace dv {

// Memory for what index entries keep for the whole session: the entries
// themselves, their lines and their texts. A load or build makes a million
// of each, several on every thread; from the heap that is three allocations
// per entry, each first write to a fresh 4 KB page a page fault, which
// under virtualisation costs more than parsing the entry. Here each thread
// takes them one after another from blocks of its own, which grow from 64 KB
// to 32 MB and are asked for as huge pages. A block is freed once the thread
// has moved past it and everything taken from it was freed; what was taken
// may be freed on any thread. Large allocations come from the heap.
void* AllocateEntryMemory(size_t bytes);
void FreeEntryMemory(void* memory) noexcept;

struct TEntryMemoryFree {
    void operator()(std::uint8_t* bytes) const noexcept { FreeEntryMemory(bytes); }
};
using TEntryBytes = std::unique_ptr<std::uint8_t[], TEntryMemoryFree>;

inline TEntryBytes MakeEntryBytes(size_t count)
{
    return TEntryBytes(static_cast<std::uint8_t*>(AllocateEntryMemory(count)));
}

} // namespace dv
