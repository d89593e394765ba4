// The staged loader with a fake clock and counting fake loaders: the order of the work, the
// frame budget, the minimum time, the progress count, the sound waits and the end keys.
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"

#include <gtest/gtest.h>

#include "tests/game/loader/LoaderFakes.h"

namespace {

using loader_test::LoaderTest;
using StagedLoaderTest = LoaderTest;

const std::string STOP_MUSIC = "5/63/0/1000";
const std::string STOP_ALL = "7/63/0/0";

TEST_F(StagedLoaderTest, ALoadWithNothingToDoCountsToAHundredAndLastsASecond) {
    EXPECT_FALSE(frame());  // start
    const uint32_t stamp = StagedLoader::statics().loadStamp;
    EXPECT_EQ(stamp, services.now);
    EXPECT_FALSE(frame());  // plan
    EXPECT_EQ(total(), 100);
    EXPECT_EQ(StagedLoader::statics().loaderState, StagedLoader::LOAD);
    // Each frame adds the time since the stamp / 10, by growing amounts.
    EXPECT_FALSE(frame());
    EXPECT_EQ(done(), 12);
    EXPECT_FALSE(frame());
    EXPECT_EQ(done(), 12 + 18);
    int frames = 4 + framesUntilDone();
    EXPECT_GE(services.now - stamp, 1000u);
    EXPECT_LT(services.now - stamp, 1060u);
    EXPECT_GE(done(), 100);
    EXPECT_EQ(frames, 1 + 17);  // the stamp frame and 17 frames of 60 ms
    EXPECT_EQ(services.posted, 61);
    EXPECT_EQ(services.sounds, (std::vector<std::string>{STOP_MUSIC, STOP_ALL}));
    EXPECT_EQ(StagedLoader::statics().loaderState, StagedLoader::IDLE);
    EXPECT_TRUE(mainStatics().stopAllPending);
}

TEST_F(StagedLoaderTest, ThePlanCountsJobsAndAssets) {
    services.neededJobs = {0, 5, 13};
    services.textsToLoad = 20;
    frame();
    EXPECT_EQ(StagedLoader::statics().pendingJobCount, 3);
    EXPECT_EQ(total(), 3);
    frame();
    EXPECT_EQ(total(), 23);
    EXPECT_EQ(done(), 0);
}

TEST_F(StagedLoaderTest, WorkRunsInOrderAndEveryPieceCounts) {
    services.neededJobs = {1, 8, 11};
    services.imagesToLoad = 2;
    services.soundsToLoad = 1;
    services.textsToLoad = 2;
    EXPECT_GT(framesUntilDone(), 3);
    EXPECT_EQ(services.log, (std::vector<std::string>{"tables", "before 8", "image", "image", "sound", "text",
                                                      "text", "job 1", "job 11"}));
    EXPECT_EQ(total(), 3 + 2 + 1 + 2);
    EXPECT_GE(done(), total());
    EXPECT_EQ(StagedLoader::statics().pendingJobCount, 0);
}

TEST_F(StagedLoaderTest, AFrameSpendsAtMostOneFramePeriod) {
    services.textsToLoad = 50;
    services.workMs = 25;  // the third unit crosses 60 ms
    frame();
    frame();
    const size_t before = services.log.size();
    frame();
    EXPECT_EQ(services.log.size() - before, 3u);
    services.workMs = 500;  // a slow unit still runs, one per frame
    const size_t slow = services.log.size();
    frame();
    EXPECT_EQ(services.log.size() - slow, 1u);
}

TEST_F(StagedLoaderTest, AStoreErrorTurnsTheEndKeyIntoLoadFailedOnce) {
    GameStores::markStoreError();
    framesUntilDone();
    EXPECT_EQ(services.posted, 62);
    EXPECT_FALSE(GameStores::statics().storeErrorFlag);
    framesUntilDone();
    EXPECT_EQ(services.posted, 61);
}

TEST_F(StagedLoaderTest, APlayingSoundHoldsTheStartForTheFirstSecondOfTheScreen) {
    services.playing = true;
    services.screenMs = 200;
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(services.sounds, std::vector<std::string>{STOP_MUSIC});
    EXPECT_EQ(StagedLoader::statics().loaderState, StagedLoader::START);
    services.playing = false;  // the music has stopped
    EXPECT_FALSE(frame());
    EXPECT_EQ(services.sounds, (std::vector<std::string>{STOP_MUSIC, STOP_ALL}));
    EXPECT_EQ(StagedLoader::statics().loaderState, StagedLoader::PLAN);
    EXPECT_GT(framesUntilDone(), 0);
    EXPECT_EQ(services.sounds.size(), 2u);  // stop-all once per load
}

TEST_F(StagedLoaderTest, ASoundThatKeepsPlayingCannotStallTheLoad) {
    services.textsToLoad = 3;
    frame();  // start
    // A looping tune starts after the stop-all and never ends by itself.
    services.playing = true;
    services.screenMs = 5000;
    const int frames = framesUntilDone();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(services.posted, 61);
    int stopAlls = 0;
    for (const std::string& sound : services.sounds)
        stopAlls += sound == STOP_ALL;
    EXPECT_EQ(stopAlls, 2);  // the load's own and one more after the wait limit
}

TEST_F(StagedLoaderTest, AJobThatNeverCompletesCannotStallTheLoad) {
    services.neededJobs = {2, 4};
    services.jobsThatNeverComplete = {4};
    EXPECT_GT(framesUntilDone(), 0);
    EXPECT_EQ(services.posted, 61);
    EXPECT_EQ(StagedLoader::statics().pendingJobCount, 0);
    EXPECT_EQ(StagedLoader::statics().jobCursor, 0);
}

TEST_F(StagedLoaderTest, TheLanguageJobAloneFinishesTheBeforePassInOneCall) {
    services.neededJobs = {8};
    StagedLoader::planLoadJobs();
    EXPECT_TRUE(StagedLoader::runLoadJobs(true));
    EXPECT_EQ(StagedLoader::statics().pendingJobCount, 0);
    EXPECT_EQ(services.log, std::vector<std::string>{"before 8"});
}

TEST_F(StagedLoaderTest, TheBeforePassEndsOnTheFirstScanThatFindsNoJob) {
    services.neededJobs = {3, 8};
    StagedLoader::planLoadJobs();
    EXPECT_FALSE(StagedLoader::runLoadJobs(true));  // job 8 done, job 3 still pending
    EXPECT_TRUE(StagedLoader::runLoadJobs(true));
    EXPECT_EQ(StagedLoader::statics().pendingJobCount, 1);
    EXPECT_TRUE(StagedLoader::runLoadJobs(false));  // job 3
    EXPECT_EQ(services.log, (std::vector<std::string>{"before 8", "job 3"}));
}

TEST_F(StagedLoaderTest, ALoadInProgressIsCarriedOnForANewMask) {
    frame();
    mask = makeRef<ByteArray>(3);
    (*mask)[0] = 4;
    frame();
    EXPECT_EQ((*StagedLoader::requestedGroupMask())[0], 4);
    EXPECT_EQ((*StagedLoader::activeGroupMask())[0], 4);
    EXPECT_EQ(StagedLoader::statics().loaderState, StagedLoader::LOAD);
}

}  // namespace
