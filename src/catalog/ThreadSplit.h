#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace dv {

// Runs `work(t)` for t = 0 .. threads - 1 at once, share 0 on the calling
// thread, and returns when all are done. Each share must touch only what is
// its own (or what nobody writes).
template <class Work>
void RunOnThreads(size_t threads, const Work& work)
{
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back([&work, t] { work(t); });
    if (threads > 0)
        work(0);
    for (std::thread& h : helpers)
        h.join();
}

} // namespace dv
