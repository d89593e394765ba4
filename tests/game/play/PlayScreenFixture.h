// Test helper: the play screen's painters over the built pack on a 480 x 800 recording screen,
// with a fresh puzzle state, the clocks at 0, the head-up display laid out, and the shadowed fonts
// 4 and 11 recorded as texts (font, text, screen x, y, anchor) instead of drawn.
#pragma once

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectHash.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"
#include "tests/game/play/PackFixture.h"
#include "tests/game/play/RecordingGraphics.h"

namespace play_test {

// Puts the game's global state into a known condition before each test and collects what the
// painters draw, so a test can set a few values, paint and compare. Setting up starts from the
// pack, installs the text recorder in the font table, renews clocks, record and layout, and last
// opens a frame on the recording screen. Tearing down closes the frame first and then undoes the
// shared state. Texts go to one list and the other drawing calls to the screen's recorder, both in
// screen coordinates or drawing order as they arrive.
struct DrawnText {
    int32_t font;
    std::string text;
    int32_t x, y, anchor;

    friend bool operator==(const DrawnText&, const DrawnText&) = default;
    // GoogleTest finds this by argument lookup and prints it when a comparison of texts fails.
    friend void PrintTo(const DrawnText& t, std::ostream* out) {
        *out << "font " << t.font << " \"" << t.text << "\" at " << t.x << "," << t.y << " anchor "
             << t.anchor;
    }
};

class TextRecorder : public TextDrawHooks {
public:
    int32_t drawCompositeText(int32_t font, Ref<Graphics> g, StringRef text, int32_t start, int32_t count,
                              int32_t x, int32_t y, int32_t anchor) override {
        // start and count are in UTF-16 units, and a null text is recorded as an empty one.
        const std::u16string units = text ? std::u16string(text->view().substr(start, count)) : u"";
        // The translation is added so that a test compares screen positions, whatever origin the
        // painter had set.
        texts.push_back(
            {font, toUtf8(String::fromUtf16(units)), x + g->getTranslateX(), y + g->getTranslateY(), anchor});
        return 0;
    }
    // Text sent through this call or drawFont11 is swallowed unrecorded, so textsIn does not find
    // it.
    int32_t drawFont4(Ref<Graphics>, StringRef, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return 0;
    }
    int32_t drawFont11(Ref<Graphics>, StringRef, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return 0;
    }

    std::vector<DrawnText> texts;
};

class PlayScreenFixture : public PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        computeLayout(480, 800);
        FontTable::setDrawHooks(&textRecorder);
        MainStatics& s = mainStatics();
        s.playClock = makeRef<GameClock>(GameClockRef());
        s.flowClock = makeRef<GameClock>(GameClockRef());
        s.GameMode = GameModes::CLASSIC;
        s.currentScreen = 7;  // the game screen
        s.frameCounter = 0;
        puzzleRecord() = PuzzleRecord{};
        resetPuzzleRuleState();
        // The size has to be set before layoutPlayScreen runs below; a test that wants the frame
        // to follow another size lays out again.
        board().width = 6;
        board().rows = 6;
        HudValues::initStatics();
        initHudLayout();
        installPlayScreenHooks();
        unblockHudLayout();
        layoutPlayScreen();
        beginFrame(screen.graphics());
    }

    void TearDown() override {
        endFrame();
        playViewHooks() = defaultPlayViewHooks();
        playRuleHooks() = defaultPlayRuleHooks();
        releaseHudLayout();
        HudValues::releaseStatics();
        resetPuzzleRuleState();
        puzzleRecord() = PuzzleRecord{};
        MainStatics& s = mainStatics();
        s.playClock.clear();
        s.flowClock.clear();
        s.GameMode = 0;
        s.currentScreen = 0;
        // The recorder is a member and dies with the fixture, so the font table must not keep its
        // address.
        FontTable::setDrawHooks(nullptr);
        PackFixture::TearDown();
    }

    // Sets an absolute time, and works only between SetUp and TearDown, while the clock exists.
    void setPlayTime(int32_t ms) { mainStatics().playClock->time = ms; }
    void setFlowTime(int32_t ms) { mainStatics().flowClock->time = ms; }

    // Forgets what was drawn so far.
    void clearDrawn() {
        // Pixels and a test's own sprite recorder stay as they are.
        textRecorder.texts.clear();
        screen.recorder().calls.clear();
    }
    // The texts drawn in a font.
    std::vector<DrawnText> textsIn(int32_t font) const {
        std::vector<DrawnText> found;
        for (const DrawnText& t : textRecorder.texts)
            if (t.font == font) found.push_back(t);
        return found;
    }

    RecordingScreen screen{480, 800};
    TextRecorder textRecorder;
};

}  // namespace play_test
