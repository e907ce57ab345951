// Sorting a record's position keys: the same keys, in the same order, as
// std::sort and std::unique give, whichever way the keys are spread.

#include "catalog/SortedKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace dv;

// Checks SortUniqueKeys against a reference made by std::sort then std::unique over fourteen key
// sets: empty, single, small, sizes either side of 64, long, all equal, heavily repeated, keys
// differing in only some bytes, descending steps and the range's ends. Each case copies its keys,
// so both sides start from the same input. One scratch vector is kept across every call.
TEST(SortedKeys, GivesWhatSortAndUniqueGive)
{
    // A fixed seed gives the same keys on every run, so a failing case repeats.
    std::mt19937 rng(5);
    // Each key is masked and then offset. Mask 0x000000FF with add 0xABCDEF00 keeps keys within
    // 0xABCDEF00..0xABCDEFFF, so only the low byte varies. Mask 7 leaves just eight values.
    auto random = [&](size_t n, std::uint32_t mask, std::uint32_t add = 0) {
        std::vector<std::uint32_t> keys(n);
        for (auto& k : keys)
            k = (std::uint32_t(rng()) & mask) + add;
        return keys;
    };
    std::vector<std::uint32_t> descending(1000);
    for (size_t i = 0; i < descending.size(); ++i)
        descending[i] = std::uint32_t(descending.size() - i) * 0x01010101u;
    std::vector<std::uint32_t> extremes = random(300, 0xFFFFFFFF);
    extremes.insert(extremes.end(), {0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0x80000000});
    const struct {
        const char* name;
        std::vector<std::uint32_t> keys;
    } cases[] = {
        {"none", {}},
        {"one", {42}},
        {"a few", {9, 3, 9, 0xFFFFFFFF, 0, 3}},
        {"just below the radix sort", random(63, 0xFFFFFFFF)},
        {"where the radix sort begins", random(64, 0xFFFFFFFF)},
        {"a usual record", random(400, 0xFFFFFFFF)},
        {"a long record", random(5000, 0xFFFFFFFF)},
        {"all the same", std::vector<std::uint32_t>(200, 0xDEADBEEF)},
        {"many repeats", random(500, 7)},
        {"only the top byte differs", random(300, 0xFF000000, 0x00123456)},
        {"only the low byte differs", random(300, 0x000000FF, 0xABCDEF00)},
        {"the middle bytes alike", random(300, 0xFF0000FF, 0x00777700)},
        {"descending", descending},
        {"the extremes", extremes},
    };
    // One scratch buffer for every case, as a decoding thread keeps it.
    std::vector<std::uint32_t> scratch;
    for (const auto& c : cases) {
        std::vector<std::uint32_t> expected = c.keys;
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        std::vector<std::uint32_t> keys = c.keys;
        SortUniqueKeys(keys, scratch);
        EXPECT_EQ(keys, expected) << c.name;
    }
}
