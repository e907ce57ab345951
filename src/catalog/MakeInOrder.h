#pragma once

#include <QByteArray>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace dv {

// Makes the pieces 0 .. count - 1 of something written in order (a file)
// on `threads` threads, `make(i, bytes)` giving piece i, and hands them to
// `take(i, bytes)` on the calling thread in order, while the next pieces are
// being made. At most two pieces per thread are made ahead of the one taken,
// so memory stays bounded. `take` returning false stops the making and gives
// false. `make` must touch only what is its own or what nobody writes.
template <class Make, class Take>
bool MakeInOrder(size_t count, int threads, const Make& make, const Take& take)
{
    const size_t makers = size_t(std::clamp(threads, 1, 64));
    const size_t window = 2 * makers;
    std::vector<QByteArray> pieces(window);
    std::vector<char> ready(window, 0);
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;  // the first piece not yet being made
    size_t taken = 0; // the first piece not yet taken
    bool stopping = false;

    auto maker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || next >= count || next < taken + window; });
            if (stopping || next >= count)
                return;
            const size_t i = next++;
            lock.unlock();
            QByteArray bytes;
            make(i, bytes);
            lock.lock();
            pieces[i % window] = std::move(bytes);
            ready[i % window] = 1;
            changed.notify_all();
        }
    };
    std::vector<std::thread> running;
    for (size_t t = 0; t < std::min(makers, count); ++t)
        running.emplace_back(maker);
    bool ok = true;
    for (size_t i = 0; i < count && ok; ++i) {
        QByteArray bytes;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready[i % window] != 0; });
            bytes = std::move(pieces[i % window]);
            pieces[i % window] = QByteArray();
            ready[i % window] = 0;
            taken = i + 1;
        }
        changed.notify_all();
        ok = take(i, bytes);
    }
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& t : running)
        t.join();
    return ok;
}

} // namespace dv
