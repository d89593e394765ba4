// Test helper for the screen hooks: the game's statics and records fresh for each test, the hook
// context with a plain language part, numbered stand-in texts, and readers of what the hooks
// queued for the sound manager.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookConditions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioClipDescriptor.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundCommand.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "cpp/defaultpkg/interfaces/SplashStages.h"
#include "host/graphics/Display.h"

namespace hook_test {

// A language part with the text toolkit's defaults.
class PlainLanguages : public LanguageSelector {
public:
    bool instanceOf(TypeId id) override { return id == TypeIds::Object; }
    void* castTo(TypeId id) override { return id == TypeIds::Object ? static_cast<Object*>(this) : nullptr; }
};

class NoSplash : public SplashStages {};

// What a queued sound word asks for.
struct QueuedSound {
    int32_t type;
    int32_t soundId;
    bool operator==(const QueuedSound&) const = default;
};

inline std::u16string textOf(const StringRef& text) {
    return text ? std::u16string(text->view()) : u"(null)";
}

// "t" and the number: the stand-in text of each id.
inline std::u16string numberedText(int32_t id) {
    std::u16string text = u"t";
    for (char c : std::to_string(id))
        text.push_back(static_cast<char16_t>(c));
    return text;
}

// A started puzzle is a new board: the moves of the board played before it are gone.
inline constexpr int32_t PLAYED_MOVES = 77;
inline void playSomeMoves() {
    puzzleRecord().boardState.moveCount = PLAYED_MOVES;
}
inline bool puzzleStarted() {
    return puzzleRecord().boardState.moveCount == 0;
}

class HookTest : public ::testing::Test {
protected:
    void SetUp() override {
        mainStatics() = MainStatics{};
        initAllStatics();
        resetFlowState();
        saveRecord() = SaveRecord{};
        puzzleRecord() = PuzzleRecord{};
        GameStores::resetStatics();
        resetPuzzleRuleState();
        resultStage() = ResultStage{};
        EventScene::resetState();
        HeroWalk::resetState();
        GemRegions::resetState();
        KeyGemBoard::resetState();
        describeSoundSlots();
    }
    void TearDown() override {
        resetFlowState();
        releaseAllStatics();
    }

    int32_t run(int32_t action) { return ScreenHookActions::run(action, context); }
    bool test(int32_t condition) { return ScreenHookConditions::test(condition, context); }

    // Every text id reads as its stand-in text.
    static void loadNumberedTexts() {
        Ref<StringArray>& texts = TextTable::statics().texts;
        for (int32_t id = 0; id < texts->length(); ++id)
            (*texts)[id] = String::fromUtf16(numberedText(id));
    }
    static void setText(int32_t id, const std::u16string& text) {
        (*TextTable::statics().texts)[id] = String::fromUtf16(text);
    }

    // The current screen has been shown for `ms` milliseconds (no deadline).
    static void setShownMs(int32_t ms) {
        MainStatics& s = mainStatics();
        s.screenStartTime = 1000;
        s.screenDeadline = ScreenFlow::NO_DEADLINE;
        s.flowClock->time = 1000 + ms;
    }

    static std::vector<QueuedSound> queuedSounds() {
        std::vector<QueuedSound> words;
        const SoundManager::Statics& sound = SoundManager::statics();
        for (int32_t i = 0; i < sound.queueCount; ++i) {
            const int32_t word = (*sound.queue)[i];
            words.push_back({SoundCommand::typeOf(word), SoundCommand::soundIdOf(word)});
        }
        return words;
    }
    static void clearQueuedSounds() { SoundManager::statics().queueCount = 0; }

    // The bank's slots as the game's bank lays them out: effects up to slot 17, music from 18 on.
    // Only the descriptors: the sound manager queues by them.
    static void describeSoundSlots() {
        constexpr int32_t kFirstMusicSlot = 18;
        for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
            ClipParameters parameters;
            parameters.soundId = slot;
            parameters.channel =
                slot < kFirstMusicSlot ? SoundManager::EFFECTS_CHANNEL : SoundManager::MUSIC_CHANNEL;
            parameters.sourceSlot = slot;
            (*SoundBank::statics().descriptors)[slot] = makeRef<AudioClipDescriptor>(parameters);
        }
    }

    static void clearRepaintFlags() {
        mainStatics().repaintPending = 0;
        mainStatics().fullRepaintPending = 0;
    }

    PlainLanguages languages;
    NoSplash splash;
    HookContext context{languages, splash};
};

inline constexpr QueuedSound music(int32_t id) {
    return {SoundCommand::PLAY_MUSIC, id};
}
inline constexpr QueuedSound effect(int32_t id) {
    return {SoundCommand::PLAY_EFFECT, id};
}
inline constexpr QueuedSound stopAll() {
    return {SoundCommand::STOP_ALL, SoundCommand::ANY_SOUND};
}
inline constexpr QueuedSound stopMusic() {
    return {SoundCommand::STOP_MUSIC, SoundCommand::ANY_SOUND};
}

}  // namespace hook_test
