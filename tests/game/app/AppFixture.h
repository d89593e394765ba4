// A headless platform with a test-controlled tick count, the game's statics created, and an
// application object that records its load jobs and the web addresses it opens.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Display.h"
#include "platform/HeadlessBackend.h"
#include "platform/PlatformInternals.h"
#include "platform/Shell.h"
#include "runtime/util/TickSource.h"

namespace app_test {

// One counter serves every source file that includes this header, because a static inside an
// inline function exists once in the program. It outlives each test, so SetUp has to set it again.
// The returned reference lets a test write the count as well as read it.
inline uint32_t& fakeTicks() {
    static uint32_t ticks = 0;
    return ticks;
}

inline uint32_t readFakeTicks() {
    return fakeTicks();
}

// The application with its job bodies and its web-address opener replaced by records.
class RecordingApplication : public MainApplication {
public:
    std::vector<std::string> jobs;
    std::vector<std::u16string> openedUrls;
    std::vector<int32_t> languagesSet;
    int pauses = 0;
    int resumes = 0;

    void openWebAddress(StringRef url) override { openedUrls.emplace_back(url->view()); }
    void setLanguage(int32_t index) override { languagesSet.push_back(index); }
    void onPause() override { ++pauses; }
    void onResume() override { ++resumes; }

protected:
    void saveGameRecordJob() override { jobs.push_back("saveGameRecord"); }
    void loadGameRecordJob() override { jobs.push_back("loadGameRecord"); }
    void savePuzzleJob() override { jobs.push_back("savePuzzle"); }
    void loadPuzzleJob() override { jobs.push_back("loadPuzzle"); }
    bool startPuzzleJob() override {
        jobs.push_back("startPuzzle");
        return true;
    }
    void resetAndSaveAllJob() override { jobs.push_back("resetAndSaveAll"); }
    void loadPublisherSplashJob() override { jobs.push_back("loadPublisherSplash"); }
    void initGetMoreGamesJob() override { jobs.push_back("initGetMoreGames"); }
    // Unlike the other jobs, this one also runs the real body after recording its name. The real
    // answer is dropped and true returned.
    bool loadMoreGamesImageJob() override {
        jobs.push_back("loadMoreGamesImage");
        MainApplication::loadMoreGamesImageJob();
        return true;
    }
    bool loadLayoutsJob() override {
        jobs.push_back("loadLayouts");
        return true;
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
        platform::markMainThread();
        platform::setScreenSize(480, 800);
        platform::installBackend(std::make_unique<platform::HeadlessBackend>(platform::HeadlessSettings{}));
        platform::clearRecordedUrls();
        // A start well above zero keeps a moment read from the clock distinct from a field still
        // at zero.
        fakeTicks() = 100000;
        setTickSource(&readFakeTicks);
        mainStatics() = MainStatics{};  // scalars from an earlier test start from zero again
        initAllStatics();
        application = makeRef<RecordingApplication>();
    }

    // The frame task stops while the statics and the tick source still exist. The check covers a
    // SetUp that ended before the application was made, since the framework runs TearDown after a
    // fatal failure there too.
    void TearDown() override {
        if (application) application->stopFrameTask();
        releaseAllStatics();
        application.clear();
        Display::releaseInstance();
        setTickSource(nullptr);
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
    }

    // Moves the count only; timers run when the test asks for a pass. FrameOrderTest advances 61
    // and then calls runTimerPass to get one more frame step.
    static void advance(uint32_t milliseconds) { fakeTicks() += milliseconds; }

    CountedRef<RecordingApplication> application;
};

}  // namespace app_test
