// Parts side by side: every part runs once, failures come back after all are done, and a
// team's threads serve every piece of work of its scope. Built into the native and the
// Windows test programs.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/ParallelParts.h"

using namespace vorlane;

namespace {

// Runs parts parts that each count their runs and note their thread; gives the runs.
std::vector<int> RunCounted(int parts, std::vector<std::thread::id>* threads = nullptr)
{
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
    std::vector<std::thread::id> ids(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int i) {
        ++runs[static_cast<std::size_t>(i)];
        ids[static_cast<std::size_t>(i)] = std::this_thread::get_id();
    });
    if (threads)
        *threads = ids;
    std::vector<int> out;
    for (const auto& r : runs)
        out.push_back(r.load());
    return out;
}

}  // namespace

TEST(ParallelPartsTest, EveryPartRunsOnceWithAndWithoutATeam)
{
    for (bool team : {false, true}) {
        std::unique_ptr<PartTeamScope> scope(team ? new PartTeamScope : nullptr);
        for (int parts : {1, 2, 5, kMaxParts}) {
            for (int round = 0; round < 20; ++round)
                EXPECT_EQ(RunCounted(parts), std::vector<int>(static_cast<std::size_t>(parts), 1))
                    << parts << " parts, team " << team;
        }
    }
}

TEST(ParallelPartsTest, ATeamStartsItsThreadsOnceAndEndsThemWithItsScope)
{
    ASSERT_EQ(PartTeam::Current(), nullptr);
    {
        PartTeamScope scope;
        PartTeam* team = PartTeam::Current();
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->Threads(), 0);  // none before work needs them
        std::vector<std::thread::id> first, again;
        RunCounted(kMaxParts, &first);
        const int started = team->Threads();
        EXPECT_GE(started, 1);
        EXPECT_LE(started, kMaxParts - 1);
        for (int round = 0; round < 50; ++round)
            RunCounted(kMaxParts, &again);
        EXPECT_EQ(team->Threads(), started);
        {
            PartTeamScope inner;  // a call within the call keeps the outer team
            EXPECT_EQ(PartTeam::Current(), team);
        }
        EXPECT_EQ(PartTeam::Current(), team);
    }
    EXPECT_EQ(PartTeam::Current(), nullptr);
}

TEST(ParallelPartsTest, AFailedPartIsThrownOnceEveryPartIsDone)
{
    for (bool team : {false, true}) {
        std::unique_ptr<PartTeamScope> scope(team ? new PartTeamScope : nullptr);
        std::vector<std::atomic<int>> runs(kMaxParts);
        EXPECT_THROW(RunParts(kMaxParts,
                              [&](int i) {
                                  ++runs[static_cast<std::size_t>(i)];
                                  if (i == 2)
                                      throw std::runtime_error("part 2");
                              }),
                     std::runtime_error);
        for (const auto& r : runs)
            EXPECT_EQ(r.load(), 1) << "team " << team;
        // the team is usable again after a failure
        EXPECT_EQ(RunCounted(kMaxParts), std::vector<int>(kMaxParts, 1));
    }
}

TEST(ParallelPartsTest, APartMaySplitItsOwnWork)
{
    PartTeamScope scope;
    std::vector<std::atomic<int>> runs(kMaxParts * kMaxParts);
    RunParts(kMaxParts, [&](int i) {
        RunParts(kMaxParts, [&](int j) { ++runs[static_cast<std::size_t>(i * kMaxParts + j)]; });
    });
    for (const auto& r : runs)
        EXPECT_EQ(r.load(), 1);
}
