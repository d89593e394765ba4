// The main() of every test program. Before each test it makes sure a headless platform runs, the
// start-up step the program itself takes in main(): tests of single handset calls need no start-up
// of their own, and a test that stops or replaces the backend leaves the next test a fresh one.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"

namespace {

void startHeadlessWhenNoneRuns() {
    if (platform::hasBackend()) return;
    platform::HeadlessSettings settings;
    settings.endWhenScriptDone = false;
    platform::installBackend(std::make_unique<platform::HeadlessBackend>(std::move(settings)));
}

class PlatformForEveryTest : public ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite&) override { startHeadlessWhenNoneRuns(); }
    void OnTestStart(const ::testing::TestInfo&) override { startHeadlessWhenNoneRuns(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlatformForEveryTest);
    startHeadlessWhenNoneRuns();
    const int result = RUN_ALL_TESTS();
    platform::installBackend(nullptr);
    return result;
}
