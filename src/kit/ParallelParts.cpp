// PartTeam: the threads of one call into the server, and the parts they take in turn.
#include "kit/ParallelParts.h"

namespace vorlane {

namespace {

thread_local PartTeam* t_team = nullptr;

}  // namespace

PartTeam::Scope::Scope()
{
    if (t_team)
        return;
    m_team = std::make_unique<PartTeam>();
    t_team = m_team.get();
}

PartTeam::Scope::~Scope()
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
        } catch (const std::exception&) {
            return;  // no more threads: the ones there are share the work
        }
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
    m_busy = true;
    StartThreads(parts - 1);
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
