// PartTeam: the threads of one call into the server, and the parts they take in turn.
#include "platform/ParallelParts.h"

#include <new>

namespace vorlane {

namespace {

thread_local PartTeam* t_team = nullptr;

}  // namespace

PartTeamScope::PartTeamScope()
{
    if (t_team)
        return;
    m_team.emplace();
    t_team = &*m_team;
}

PartTeamScope::~PartTeamScope()
{
    if (m_team)
        t_team = nullptr;
}

PartTeam* PartTeam::Current()
{
    return t_team;
}

PartTeam::~PartTeam()
{
    if (m_threads.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void PartTeam::StartThreads(int wanted)
{
    if (wanted > kMaxParts - 1)
        wanted = kMaxParts - 1;
    while (Threads() < wanted) {
        try {
            m_threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            return;  // no more threads: the ones there are share the work
        }
    }
}

// The mutex may take its memory on its first use (Windows' threads library does): that
// first use is here, before any thread depends on it, and no memory for it is reported as
// memory exhaustion.
void PartTeam::Prepare()
{
    if (!m_threads.empty())
        return;
    try {
        std::lock_guard<std::mutex> lock(m_mutex);
    } catch (const std::system_error& e) {
        if (e.code() == std::errc::not_enough_memory)
            throw std::bad_alloc();
        throw;
    }
}

bool PartTeam::TakePart(std::unique_lock<std::mutex>& lock)
{
    if (m_next >= m_parts)
        return false;
    const int part = m_next++;
    void (*const run)(void*, int) = m_run;
    void* const context = m_context;
    lock.unlock();
    run(context, part);
    lock.lock();
    if (++m_finished == m_parts)
        m_done.notify_all();
    return true;
}

void PartTeam::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_next < m_parts; });
        if (m_stop)
            return;
        TakePart(lock);
    }
}

void PartTeam::Run(int parts, void (*run)(void*, int), void* context)
{
    Prepare();
    StartThreads(parts - 1);
    m_busy = true;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_run = run;
    m_context = context;
    m_parts = parts;
    m_next = 0;
    m_finished = 0;
    lock.unlock();
    m_wake.notify_all();
    lock.lock();
    while (TakePart(lock)) {
    }
    m_done.wait(lock, [this] { return m_finished == m_parts; });
    m_parts = 0;
    m_next = 0;
    m_busy = false;
}

}  // namespace vorlane
