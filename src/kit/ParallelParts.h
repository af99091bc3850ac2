// RunParts: one piece of work split into parts run side by side, all done before it returns.
#pragma once

#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vorlane {

// The parts to split work of the given size into, at most kMaxParts and one for each
// minPart of it, and no more than the processors: 1 (no thread at all) for small work.
constexpr int kMaxParts = 8;

inline int PartsFor(std::size_t size, std::size_t minPart)
{
    const unsigned processors = std::thread::hardware_concurrency();
    std::size_t parts = size / minPart;
    if (parts > kMaxParts)
        parts = kMaxParts;
    if (processors && parts > processors)
        parts = processors;
    return parts < 1 ? 1 : static_cast<int>(parts);
}

// Runs part(0) to part(parts - 1), each on a thread of its own but the last, which the caller's
// thread runs, and returns when every one is done. Parts share nothing they write. The first
// exception a part threw is thrown here once every thread is joined. A part whose thread
// cannot be started runs on the caller's thread too. What a part writes as it goes should lie
// apart from the other parts' (not in one cache line), or the parts slow each other down.
template <class Part>
void RunParts(int parts, Part part)
{
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(parts));
    auto run = [&](int i) {
        try {
            part(i);
        } catch (...) {
            failed[static_cast<std::size_t>(i)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(parts));
    int started = 0;
    for (; started + 1 < parts; ++started) {
        try {
            threads.emplace_back(run, started);
        } catch (const std::system_error&) {
            break;  // no more threads: the rest runs here
        }
    }
    for (int i = started; i < parts; ++i)
        run(i);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& e : failed) {
        if (e)
            std::rethrow_exception(e);
    }
}

}  // namespace vorlane
