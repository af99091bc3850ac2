// RunParts: one piece of work split into parts run side by side, all done before it returns.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Sys.h"

namespace vorlane {

// The parts to split work of the given size into, at most kMaxParts and one for each
// minPart of it, and no more than the processors the process may run on (taken once):
// 1 (no thread at all) for small work.
constexpr int kMaxParts = 16;

inline int PartsFor(std::size_t size, std::size_t minPart)
{
    static const unsigned processors = sys::UsableProcessors();
    std::size_t parts = size / minPart;
    if (parts > kMaxParts)
        parts = kMaxParts;
    if (processors && parts > processors)
        parts = processors;
    return parts < 1 ? 1 : static_cast<int>(parts);
}

// Threads kept for the work of one call into the server (an import, a Copy), so that every
// piece of work it splits into parts starts no thread of its own: a thread costs tens of
// microseconds to start natively and about half a millisecond under Wine, and a Copy of a
// large curve splits four pieces of work. The threads start when work first needs them and
// are joined when the team's scope ends, so none outlives the call.
class PartTeam {
public:
    PartTeam() = default;
    PartTeam(const PartTeam&) = delete;
    PartTeam& operator=(const PartTeam&) = delete;
    ~PartTeam();

    // The team of the calling thread's scope; null outside one and on the team's own threads.
    static PartTeam* Current();
    // True while the team runs work (a part that splits its own work does it without it).
    bool Busy() const { return m_busy; }
    // Runs run(context, 0) to run(context, parts - 1) on the team's threads and the caller's,
    // and returns when every one is done. run must not throw. A thread that cannot be started
    // leaves its share to the others; with none, the caller runs every part. Throws
    // std::bad_alloc (nothing run) when there is no memory for the team.
    void Run(int parts, void (*run)(void*, int), void* context);
    // The threads started so far.
    int Threads() const { return static_cast<int>(m_threads.size()); }

private:
    void StartThreads(int wanted);
    void Prepare();
    void Work();
    // Takes the next part of the running work; false when every part is taken.
    bool TakePart(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // work to take, or the end
    std::condition_variable m_done;  // every part of the work done
    void (*m_run)(void*, int) = nullptr;
    void* m_context = nullptr;
    int m_parts = 0;     // parts of the running work, 0 between works
    int m_next = 0;      // the next part to take
    int m_finished = 0;  // parts done
    bool m_stop = false;
    bool m_busy = false;
};

// Makes a team current on this thread for the scope, unless one already is (a Copy made
// within an import uses the import's team).
class PartTeamScope {
public:
    PartTeamScope();
    PartTeamScope(const PartTeamScope&) = delete;
    PartTeamScope& operator=(const PartTeamScope&) = delete;
    ~PartTeamScope();

private:
    std::optional<PartTeam> m_team;  // in place: a scope itself takes no memory
};

// Runs part(0) to part(parts - 1) side by side and returns when every one is done. Parts
// share nothing they write. The first exception a part threw is thrown here once every part
// is done. Within a team's scope the team's threads run the parts; elsewhere each part but
// the last gets a thread of its own, and the last runs on the caller's thread. A part whose
// thread cannot be started runs on the caller's thread too. What a part writes as it goes
// should lie apart from the other parts' (not in one cache line), or the parts slow each
// other down.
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
    PartTeam* team = parts > 1 ? PartTeam::Current() : nullptr;
    if (team && !team->Busy()) {
        team->Run(parts, [](void* context, int i) { (*static_cast<decltype(run)*>(context))(i); }, &run);
    } else {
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
    }
    for (const std::exception_ptr& e : failed) {
        if (e)
            std::rethrow_exception(e);
    }
}

}  // namespace vorlane
