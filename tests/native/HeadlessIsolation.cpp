// Every native test starts from a clean headless back end, and the run ends with nothing held.
#include <gtest/gtest.h>

#include "platform/headless/Headless.h"

namespace {

class HeadlessIsolation : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { vorlane::headless::Reset(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { vorlane::headless::Reset(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeadlessIsolation);
    return true;
}();

}  // namespace
