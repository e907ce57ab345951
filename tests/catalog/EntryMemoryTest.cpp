// Entry memory is taken on many threads and freed on any: every allocation
// keeps its own bytes, apart from every other, until it is freed.

#include "catalog/EntryMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using namespace dv;

namespace {

struct TTaken {
    std::uint8_t* bytes;
    size_t size;
    std::uint8_t fill;
};

// Sizes from one byte to beyond the largest taken from a block, the largest
// first (more than a thread's first block holds); their sum runs through
// blocks of every size.
const size_t Sizes[] = {(256 << 10) - 8, 1, 7, 8, 9, 100, 4000, 70000, 256 << 10};

std::vector<TTaken> take(int thread)
{
    std::vector<TTaken> taken;
    for (int round = 0; round < 40; ++round)
        for (const size_t size : Sizes) {
            const auto fill = std::uint8_t(thread * 31 + round * 7 + int(taken.size()));
            auto* bytes = static_cast<std::uint8_t*>(AllocateEntryMemory(size));
            std::memset(bytes, fill, size);
            taken.push_back({bytes, size, fill});
        }
    return taken;
}

bool intact(const TTaken& t)
{
    for (size_t i = 0; i < t.size; ++i)
        if (t.bytes[i] != t.fill)
            return false;
    return true;
}

} // namespace

TEST(EntryMemory, AllocationsKeepTheirBytesAcrossThreadsAndAreFreedOnAny)
{
    constexpr int Threads = 4;
    std::vector<std::vector<TTaken>> taken(Threads);
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&taken, t] { taken[size_t(t)] = take(t); });
        for (std::thread& t : threads)
            t.join(); // the threads' blocks are still held by what was taken from them
    }
    for (const auto& ofThread : taken)
        for (const TTaken& t : ofThread) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.bytes) % 8, 0u);
            ASSERT_TRUE(intact(t)) << t.size << " bytes overwritten";
        }
    // Half freed here, half on another thread, which frees each block last.
    std::thread other([&taken] {
        for (size_t t = 0; t < taken.size(); t += 2)
            for (const TTaken& one : taken[t])
                FreeEntryMemory(one.bytes);
    });
    for (size_t t = 1; t < taken.size(); t += 2)
        for (const TTaken& one : taken[t]) {
            ASSERT_TRUE(intact(one));
            FreeEntryMemory(one.bytes);
        }
    other.join();
    FreeEntryMemory(nullptr);
}
