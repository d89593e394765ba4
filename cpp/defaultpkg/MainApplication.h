// The single application object of the game: the MIDlet the host drives, the game's start,
// shut-down and load-job operations, and the interface parts through which the runtime and the
// screen engine reach the game's hooks. Its Object part is shared by the MIDlet base and every
// part.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/ListModels.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"
#include "cpp/defaultpkg/interfaces/CoreEventHooks.h"
#include "cpp/defaultpkg/interfaces/DynamicTextProvider.h"
#include "cpp/defaultpkg/interfaces/FrameDriver.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"
#include "cpp/defaultpkg/interfaces/PauseHooks.h"
#include "cpp/defaultpkg/interfaces/SaveData.h"
#include "cpp/defaultpkg/interfaces/ScreenHooks.h"
#include "cpp/defaultpkg/interfaces/ScreenTextSource.h"
#include "cpp/defaultpkg/interfaces/SplashStages.h"
#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"
#include "cpp/defaultpkg/interfaces/UnusedParts.h"
#include "cpp/defaultpkg/interfaces/WorkerTasks.h"
#include "runtime/midlet/MIDlet.h"
#include "runtime/util/Timer.h"

class MainApplication : public MIDlet,
                        public FrameDriver,
                        public StandardAudioFactory,
                        public TextDrawHooks,
                        public IdleQueries,
                        public SaveData,
                        public CoreEventHooks,
                        public LanguageSelector,
                        public IdlePaint,
                        public ScreenTextSource,
                        public GameScreenTexts,
                        public GameListModels,
                        public WorkerTasks,
                        public PauseHooks,
                        public GameSplashStages,
                        public ScreenHooks,
                        public ApplicationMarker {
public:
    static constexpr TypeId TYPE_ID = 0x7000000B;
    static constexpr int32_t LOAD_JOB_COUNT = 14;

    MainApplication();
    // Releases the frame task, then the frame timer, then the MIDlet base.
    ~MainApplication() override;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    // The MIDlet operations.
    void destroyApp(int32_t unconditional) override;
    void pauseApp() override;
    void startApp() override;

    // The application's own primary operations.
    virtual void shutdownGame(int32_t unconditional);
    virtual void startGame();
    // Runs load job 0 to 13; 1 when the job did its work, else 0 (a job whose resource is missing
    // or refused, and a number that names no job, answer 0).
    virtual int32_t runLoadJob(int32_t job);
    // The load job that runs before the assets (job 8, the language); 1 when it ran, else 0.
    virtual int32_t stepLoadJob(int32_t job);
    // Undoes what a load job did before the next job plan (job 11, the more-games image).
    virtual int32_t prepareLoadJob(int32_t job);

    // FrameDriver.
    void createTimer() override;
    void startFrameTask() override;
    void stopFrameTask() override;
    int32_t onFrame(Ref<Graphics> graphics, int32_t width, int32_t height) override;
    void paintHook(Ref<Graphics> graphics) override;

    // CoreEventHooks.
    int32_t onKeyPressed(int32_t keyCode) override;

    // SaveData: the records of the game's stores, by key.
    int32_t write(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) override;
    int32_t read(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) override;
    void setDefaults(StringRef key) override;
    void markStoreError() override;

    // ScreenHooks: the paint of each screen, and the actions and conditions that the screen data
    // name by number.
    void paintScreen(int32_t screen, Ref<Graphics> graphics) override;
    int32_t runAction(int32_t action) override;
    bool testCondition(int32_t condition) override;
    int32_t applyCheatCodeSlot(int32_t code) override;

    // CoreEventHooks: a screen change (or another state change) is noted in the screen trace.
    void onStateChange() override;

    // ScreenTextSource: the variable text of the current screen.
    StringRef dynamicScreenText() override;

    // LanguageSelector: the services the language code takes from the application.
    StringRef readAppProperty(StringRef key) override;
    bool isLanguageScreen() override;
    void loadLanguageRecord() override;
    void storeLanguageRecord() override;
    void reloadFonts() override;
    ByteArrayRef activeGroupMask() override;
    void setTextsDone(bool done) override;
    void onLanguageCycled() override;

    // TextDrawHooks.
    int32_t drawCompositeText(int32_t font, Ref<Graphics> graphics, StringRef text, int32_t start,
                              int32_t count, int32_t x, int32_t y, int32_t anchor) override;
    int32_t drawFont4(Ref<Graphics> graphics, StringRef text, int32_t start, int32_t count, int32_t x,
                      int32_t y, int32_t anchor) override;
    int32_t drawFont11(Ref<Graphics> graphics, StringRef text, int32_t start, int32_t count, int32_t x,
                       int32_t y, int32_t anchor) override;

    // Set by the screen flow's own quit just before it posts the quit message; never cleared.
    bool quitRequested = false;

    // Opens a web address in the handset's browser (the platform request).
    virtual void openWebAddress(StringRef url);

    const Ref<Timer>& frameTimer() const { return frameTimer_; }
    const VirtualRef<TimerTask>& frameTask() const { return frameTask_; }

protected:
    // The bodies of the load jobs, in job order; those that answer say whether they did their
    // work.
    virtual void saveGameRecordJob();
    virtual void loadGameRecordJob();
    virtual void savePuzzleJob();
    virtual void loadPuzzleJob();
    virtual bool startPuzzleJob();
    virtual void resetAndSaveAllJob();
    virtual void loadPublisherSplashJob();
    virtual void initGetMoreGamesJob();
    virtual bool loadMoreGamesImageJob();
    virtual bool loadLayoutsJob();

    // GameScreenTexts: the descriptor's properties.
    StringRef unescapedAppProperty(StringRef key) override;

private:
    Ref<Timer> frameTimer_;
    VirtualRef<TimerTask> frameTask_;
};

// A new counted reference to the application object (null before the game has started).
VirtualRef<MainApplication> mainObject();
// Pauses the running game; the argument has no effect.
void pauseRunningGame(int32_t reason);
// Resumes a paused game; the input is cleared in every case. The argument has no effect.
void resumePausedGame(int32_t reason);
// Milliseconds of the current screen, never past its deadline.
int32_t screenElapsedMs();
// Fills the localised word array and makes fonts 8 and 9 system fonts.
void initSharedWords();
// Opens the stored exit web address, when there is one, and forgets it, so that it opens once.
void openPendingExitUrl(MainApplication& application);
