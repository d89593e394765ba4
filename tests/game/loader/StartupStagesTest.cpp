// The start-up stages in order, one per call, and the worker slots.
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"

#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/WorkerSlots.h"
#include "cpp/defaultpkg/interfaces/WorkerTasks.h"
#include "tests/game/loader/LoaderFakes.h"

namespace {

using loader_test::LoaderTest;
using StartupStagesTest = LoaderTest;

// The log is compared whole after every call, so a stage that runs early, twice or out of turn
// fails at the call where it happens. From the eighth call on, the stage function drives the
// staged loader, and the loop below keeps calling it until start-up reports itself loaded.
TEST_F(StartupStagesTest, StagesRunOnePerCallAndTheEighthAsksForGroupOne) {
    const std::vector<std::string> stages = {"language",    "fonts",      "outfits",
                                             "textScreens", "soundIndex", "textIndex"};
    for (int call = 1; call <= 7; ++call) {
        StartupStages::runLoadingStage();
        EXPECT_EQ(StartupStages::statics().loadingStage, call);
        // Six stages write to the log but seven calls are made: after call 7 the minimum is still
        // 6, so the seventh stage has to leave the log as it was.
        const size_t expected = std::min<size_t>(call, stages.size());
        EXPECT_EQ(services.log, std::vector<std::string>(stages.begin(), stages.begin() + expected));
    }
    EXPECT_TRUE(StartupStages::statics().startLanguageGuessed);
    EXPECT_EQ(StagedLoader::statics().loaderState, StagedLoader::IDLE);
    StartupStages::runLoadingStage();  // the eighth call starts the load
    EXPECT_EQ(StagedLoader::statics().loaderState, StagedLoader::PLAN);
    // The loader's start step runs inside the eighth call itself, so the tables are already loaded
    // when that call returns.
    EXPECT_EQ(services.log.back(), "tables");
    int calls = 0;
    // The fake clock moves only here, by 60 ms a call, and the loader waits for time to pass
    // before it ends. The limit of 1000 calls turns a load that hangs into a failed check.
    while (!mainStatics().startupLoaded && calls < 1000) {
        services.now += 60;
        StartupStages::runLoadingStage();
        ++calls;
    }
    EXPECT_EQ(mainStatics().startupLoaded, 1);
    EXPECT_EQ(services.posted, 59);  // replaces the loader's 61
    EXPECT_EQ(services.log.back(), "commands");
    EXPECT_EQ(StartupStages::statics().loadingStage, StartupStages::LAST_STAGE);
}

// Records the number of each task in the order run, so a test can tell which task a slot led to
// and that no other ran with it.
class CountingTasks : public WorkerTasks {
public:
    std::vector<int> ran;
    void runWorkerTask0() override { ran.push_back(0); }
    void runWorkerTask1() override { ran.push_back(1); }
    void runStartupLoader() override { ran.push_back(2); }
    int32_t runWorkerTask3(int32_t argument) override {
        ran.push_back(3);
        return argument;
    }
};

TEST_F(StartupStagesTest, WorkerSlotsOnlyMarkTheirSlot) {
    EXPECT_EQ(WorkerSlots::currentSlot(), 0);
    WorkerSlots::start(2);
    // Kept for the comparison below: starting a marked slot again puts a new object in it.
    ObjectRef first = (*mainStatics().workerSlots)[2];
    WorkerSlots::start(2);
    EXPECT_TRUE((*mainStatics().workerSlots)[2]);
    EXPECT_NE((*mainStatics().workerSlots)[2].get(), first.get());
    EXPECT_TRUE(WorkerSlots::isOtherThread(2));
    EXPECT_FALSE(WorkerSlots::isOtherThread(1));
    WorkerSlots::start(4);  // not a slot: nothing happens
    WorkerSlots::start(-1);
    for (int slot : {0, 1, 3})
        WorkerSlots::start(slot);
    EXPECT_EQ(WorkerSlots::currentSlot(), -1);
    CountingTasks tasks;
    WorkerSlots::run(tasks);  // every slot marked: nothing runs
    EXPECT_TRUE(tasks.ran.empty());
    // Slot 1 is now the only unmarked one, so it becomes the current slot and run has exactly one
    // task to choose.
    WorkerSlots::release(1);
    EXPECT_EQ(WorkerSlots::currentSlot(), 1);
    WorkerSlots::run(tasks);
    EXPECT_EQ(tasks.ran, std::vector<int>{1});
    // This drops the slot array itself, not its marks. Without it every slot asked about counts as
    // another thread's, there is no current slot, and the last start has only to return without
    // touching the array.
    mainStatics().workerSlots.clear();
    EXPECT_TRUE(WorkerSlots::isOtherThread(0));
    EXPECT_EQ(WorkerSlots::currentSlot(), -1);
    WorkerSlots::start(0);
}

}  // namespace
