// Whole levels played over the game's own code and the built content pack, without the screens:
// the game's statics, its hook tables as the game installs them, the database tables, the English
// texts and the board layouts of the pack; a level started as the play screen starts one, then
// frames on a headless clock, 60 ms each, running the play update, with a player that touches
// landing cells (pointerDirection) and hint screens that close at once.
//
// The install folder is a fresh temporary one holding the built pack (linked), where the record
// stores go; a child process given the folder in VESK_LEVEL_FOLDER works in that one instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLifecycleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MetaGameHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace level_play {

inline constexpr int32_t FRAME_MS = 60;

inline Ref<Random> gameRandom() {
    return GameClock::gameRandom();
}

// How a played level ended, and when.
struct Outcome {
    bool over = false;
    bool won = false;
    bool timeRanOut = false;
    int32_t frames = 0;           // frames played until STAGE_DONE_KEY (or the limit)
    int32_t fadeFrame = -1;       // the frame the fade began
    int32_t fadeStartTime = 0;    // the play clock then
    int32_t stageDoneFrame = -1;  // the first frame that posted STAGE_DONE_KEY
    int32_t stageDoneTime = 0;    // the play clock then
    int32_t hintsClosed = 0;
    int32_t moves = 0;
    bool landingAtFade = false;  // the figure had a move left when the fade began
};

// The environment variable that hands a child process its install folder.
inline constexpr char FOLDER_VARIABLE[] = "VESK_LEVEL_FOLDER";

class LevelPlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* given = std::getenv(FOLDER_VARIABLE)) {
            folder_ = given;
            setInstallDirectory(String::fromUtf8(folder_.string()));
        } else {
            ownFolder_.emplace();
            folder_ = ownFolder_->path();
            std::filesystem::create_symlink(std::filesystem::path(VESK_BINARY_DIR) / "vesk.res",
                                            folder_ / "vesk.res");
        }
        initAllStatics();
        setGameRandomSource(&gameRandom);
        installAdventureRuleHooks();
        MetaGameHooks::install();
        installLevelLifecycleHooks();
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
        ASSERT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(1)), GameData::Status::Loaded);
        ASSERT_TRUE(LevelLayouts::loadLayouts()) << LevelLayouts::statusText(LevelLayouts::statics().status);
        loadEnglishTexts();
    }
    void TearDown() override {
        removeLevelLifecycleHooks();
        MetaGameHooks::remove();
        playRuleHooks() = defaultPlayRuleHooks();
        setGameRandomSource(nullptr);
        releaseAllStatics();
        if (ownFolder_) {
            ownFolder_.reset();
        } else {
            releaseInstallDirectory();
        }
    }

    std::filesystem::path folder_;
    std::optional<TemporaryInstallFolder> ownFolder_;

    static void loadEnglishTexts() {
        Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
        ASSERT_EQ(buildTextIndex(), TextTable::TEXT_COUNT);
        ByteArrayRef every = ResourceGroups::maskOf(24);
        dropUnneededTexts(every);
        bool done = false;
        for (int32_t step = 0; step < 1000 && !done; ++step) {
            openTextPack(0, every);
            done = loadNextTexts(every, nullptr);
        }
        ASSERT_TRUE(done);
    }

    // The start of level play as the play screen's entry runs it: the play clock from 0, the level
    // intro, the cues and intro steps forgotten, the tutorial told that play started. A board
    // restored from its record drops the messages and popups and lays its cells out again.
    static void startLevelPlay(bool restored = false) {
        GameClock& clock = *mainStatics().playClock;
        clock.reset();
        clock.resume();
        PlayTimingBlock& timing = playTiming();
        timing.playFrame = 0;
        timing.playPhase = PlayPhase::INTRO;
        if (restored) {
            clearMessages();
            clearPopups();
            layoutBoardCells();
        } else {
            timing.savedPlayPhase = -1;
        }
        clearSoundCues();
        clearIntroSteps();
        removalState().figureCellCleared = false;
        playRuleHooks().onTutorialEvent(0, 0);
    }

    // A direction with a landing: one that grows the chain first, else any; the first of them
    // from a turning start, so that the player does not slide back and forth for ever.
    static int32_t chooseDirection(int32_t turn) {
        int32_t any = 0;
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t bit = 1 << ((turn + i) % 4);
            if (!hasLanding(bit)) continue;
            if (canExtendChain(landingCell(bit))) return bit;
            if (any == 0) any = bit;
        }
        return any;
    }

    // Frames of play with the player who touches landing cells, up to the level's end.
    static void playFramesOn(int32_t frames) { playUntilStageDone(frames, false); }

    // Frames until the fade posts STAGE_DONE_KEY (or the limit): each frame the flow clock moves on
    // by 60 ms and the play update runs; a posted hint is answered by closing the hint screen. The
    // player touches a landing cell whenever the board waits for one (never, when lazy).
    static Outcome playUntilStageDone(int32_t frameLimit, bool lazy) {
        Outcome outcome;
        MainStatics& statics = mainStatics();
        int32_t turn = 0;
        for (int32_t frame = 1; frame <= frameLimit; ++frame) {
            // What the last frame (or the start of play) posted is handled first.
            if (statics.postedCommand == FlowCodes::HINT_KEY) {
                TutorialSteps::closeHintScreen();
                ++outcome.hintsClosed;
            }
            statics.postedCommand = -1;
            const bool waiting = playTiming().playPhase == PlayPhase::INTRO ||
                                 boardState().boardSubState == BoardSubState::INPUT;
            if (!lazy && waiting && !boardState().levelOver && figureState().pointerDirection == 0) {
                const int32_t bit = chooseDirection(turn++);
                figureState().pointerDirection = bit;
                outcome.moves += bit != 0 ? 1 : 0;
            }
            flowClock().time += FRAME_MS;
            updatePlayScreen();
            outcome.frames = frame;
            if (outcome.fadeFrame < 0 && boardState().boardSubState == BoardSubState::LEVEL_END_FADE) {
                outcome.fadeFrame = frame;
                outcome.fadeStartTime = boardState().subStateTime;
                outcome.landingAtFade = hasAnyLanding();
            }
            if (statics.postedCommand == FlowCodes::STAGE_DONE_KEY) {
                outcome.stageDoneFrame = frame;
                outcome.stageDoneTime = playClockTime();
                break;
            }
        }
        outcome.over = boardState().levelOver;
        outcome.won = boardState().levelWon;
        outcome.timeRanOut = playTiming().timeLeft == 0;
        return outcome;
    }
};

}  // namespace level_play
