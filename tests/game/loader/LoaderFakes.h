// A fake clock, sound system, job table and asset loaders for the staged loader and the start-up
// stages: each unit of work is counted, logged and may take fake time.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LoadServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"

namespace loader_test {

// Answers the loader from plain fields that a test sets, and writes down the order of the work.
// Time moves only when a test or a unit of work moves it, so a run gives the same result each
// time.
class FakeLoadServices : public LoadServices {
public:
    uint32_t now = 5000;
    // Added to the clock by work() alone. The start-up steps, such as loadFonts, are logged but
    // take no time.
    uint32_t workMs = 1;  // fake time each unit of loading work takes
    bool playing = false;
    int32_t screenMs = 0;
    std::set<int32_t> neededJobs;
    // Running one of these answers false and leaves no log entry and no time passed, so a load
    // that needs it stays unfinished.
    std::set<int32_t> jobsThatNeverComplete;
    int32_t imagesToLoad = 0, soundsToLoad = 0, textsToLoad = 0;
    // Units still open in the current load. They are refilled from the counts above whenever the
    // loader marks what it needs, so a second load does the full amount again.
    int32_t imagesLeft = 0, soundsLeft = 0, textsLeft = 0;
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    int32_t posted = -1;

    uint32_t tickCount() override { return now; }
    bool isAnyPlaying() override { return playing; }
    int32_t screenElapsedMs() override { return screenMs; }
    void queueSound(int32_t type, int32_t soundId, int32_t volume, int32_t parameter) override {
        // A sound is logged as type/id/volume/parameter, so one string comparison checks all four.
        sounds.push_back(std::to_string(type) + "/" + std::to_string(soundId) + "/" + std::to_string(volume) +
                         "/" + std::to_string(parameter));
    }
    void postCommand(int32_t key) override { posted = key; }
    void loadGroupTables(const Ref<ByteArray>&) override { log.push_back("tables"); }
    bool isJobNeeded(int32_t job, const Ref<ByteArray>&) override { return neededJobs.count(job) != 0; }
    void prepareLoadJob(int32_t) override {}
    // Job 8 is the one job that does its work in this step, logged as "before 8". Its runLoadJob
    // answers false, so "job 8" never appears in the log; the other jobs do the reverse.
    bool stepLoadJob(int32_t job) override {
        if (job != 8) return false;
        work("before " + std::to_string(job));
        return true;
    }
    bool runLoadJob(int32_t job) override {
        if (job == 8 || jobsThatNeverComplete.count(job)) return false;
        work("job " + std::to_string(job));
        return true;
    }
    // Sets the open count and answers it in one go: with imagesToLoad at 3, the loader is told 3
    // and three units follow.
    int32_t markNeededImages(const Ref<ByteArray>&) override { return imagesLeft = imagesToLoad; }
    bool loadNextImage(const Ref<IntArray>& progress) override {
        return loadOne("image", imagesLeft, progress);
    }
    int32_t releaseUnusedSounds(const Ref<ByteArray>&) override { return soundsLeft = soundsToLoad; }
    void openSoundBank() override {}
    bool loadNextSound(const Ref<ByteArray>&, const Ref<IntArray>& progress) override {
        return loadOne("sound", soundsLeft, progress);
    }
    int32_t dropUnneededTexts(const Ref<ByteArray>&) override { return textsLeft = textsToLoad; }
    void openTextPack(const Ref<ByteArray>&) override {}
    bool loadNextTexts(const Ref<ByteArray>&, const Ref<IntArray>& progress) override {
        return loadOne("text", textsLeft, progress);
    }
    bool initLanguage() override {
        log.push_back("language");
        return true;
    }
    void loadFonts() override { log.push_back("fonts"); }
    void loadOutfits() override { log.push_back("outfits"); }
    void createTextScreens() override { log.push_back("textScreens"); }
    void loadSoundBankIndex() override { log.push_back("soundIndex"); }
    void buildTextIndex() override { log.push_back("textIndex"); }
    void refreshCommandsIfChanged() override { log.push_back("commands"); }

private:
    // The entry is written first and the clock moves after it, so the loader sees the time spent
    // on its next tickCount.
    void work(const std::string& what) {
        log.push_back(what);
        now += workMs;
    }
    // Does at most one unit and answers whether none are left. With left at 2, the first call
    // answers false and the second true. With left at 0 it answers true at once, with no log
    // entry, time or progress. Slot 1 of progress is the count that done() reads.
    bool loadOne(const char* what, int32_t& left, const Ref<IntArray>& progress) {
        if (left > 0) {
            work(what);
            --left;
            (*progress)[1] += 1;
        }
        return left == 0;
    }
};

// Resets the static state of the loader, the start-up stages and the stores, which would otherwise
// carry over between tests, and then installs the fake services. They are a member of the fixture,
// so TearDown has to uninstall them before they are destroyed.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainStatics& s = mainStatics();
        s.loadProgress = makeRef<IntArray>(2);
        s.stopAllPending = true;
        s.postedCommand = -1;
        s.startupLoaded = 0;
        s.workerSlots = makeRef<ObjectArray>(4);
        StagedLoader::resetStatics();
        StartupStages::resetStatics();
        GameStores::resetStatics();
        setLoadServices(&services);
    }
    void TearDown() override {
        setLoadServices(nullptr);
        MainStatics& s = mainStatics();
        s.loadProgress.clear();
        s.activeGroupMask.clear();
        s.requestedGroupMask.clear();
        s.workerSlots.clear();
    }

    // One frame: the clock moves on by a frame period, then the loader is asked once.
    bool frame(uint32_t frameMs = 60) {
        // The clock starts at 5000, so the first request comes at 5060. Work done during a request
        // adds to that: one unit of 1 ms leaves 5061 for the next frame to build on.
        services.now += frameMs;
        return StagedLoader::requestGroups(mask);
    }
    // Frames until the load completes; answers their number (gives up after 1000).
    int framesUntilDone(uint32_t frameMs = 60) {
        for (int n = 1; n <= 1000; ++n)
            if (frame(frameMs)) return n;
        // -1 lets a load that never completes fail its test instead of looping forever.
        return -1;
    }
    // Slot 0 holds the planned units and slot 1 the finished ones. Both need the array made in
    // SetUp, which TearDown releases.
    int32_t total() const { return (*mainStatics().loadProgress)[0]; }
    int32_t done() const { return (*mainStatics().loadProgress)[1]; }

    FakeLoadServices services;
    // The same array goes into each request, so a change to its bytes counts from the next frame
    // on.
    Ref<ByteArray> mask = makeRef<ByteArray>(3);
};

}  // namespace loader_test
