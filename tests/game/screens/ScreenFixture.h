// Test helper for the screen painters: the game's statics with the layout of a chosen screen size,
// a 24-bit frame surface of that size, system fonts of distinct colours in place of the game's
// fonts, the sprites recorded instead of drawn, list models and screen-flow hooks that the test
// fills, and the scenes of the other modules recorded by name.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListStyles.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"
#include "host/graphics/Display.h"
#include "host/graphics/ScreenPresenter.h"
#include "tests/game/play/RecordingGraphics.h"
#include "tests/game/text/DrawingSurface.h"
#include "tests/game/widgets/SpriteRecorder.h"

namespace screen_test {

// The colour each game font draws in here (system fonts), so that text can be found on the surface.
inline uint32_t fontColour(int32_t font) {
    return 0x010101u * static_cast<uint32_t>(0x10 + font);
}

inline StringRef text(const char16_t* value) {
    return String::fromUtf16(value);
}

// The texts a recording screen was asked to draw, in order.
inline std::vector<std::string> textsOf(play_test::RecordingScreen& screen) {
    std::vector<std::string> texts;
    for (const play_test::DrawCall& call : screen.recorder().callsOf("text"))
        texts.push_back(call.text);
    return texts;
}

// The colour of a pixel of a 480-pixel-wide recording screen.
inline uint32_t pixelOf(const play_test::RecordingScreen& screen, int32_t x, int32_t y) {
    return screen.pixels()[static_cast<size_t>(y) * 480 + x] & 0xFFFFFF;
}

// The list models and flow hooks of the application, as far as the painters ask them.
class ModelHooks : public FlowHooks, public ListModelProvider {
public:
    std::map<int32_t, std::vector<std::u16string>> rows;  // screen -> row texts of its model list
    std::map<int32_t, int32_t> states;                    // row -> state (every list)
    int32_t aboutPages = 2;
    std::vector<std::string> actions;

    void paintScreen(int32_t, Ref<Graphics>) override {}
    int32_t runAction(int32_t action) override {
        actions.push_back("action " + std::to_string(action));
        return 0;
    }
    bool testCondition(int32_t) override { return true; }
    void startWorker(int32_t) override {}
    void onStateChange() override {}
    StringRef dynamicScreenText() override { return nullptr; }
    ListModelProvider* listModels() override { return this; }
    int32_t requestGroups(ByteArrayRef) override { return 0; }
    void quitApplication() override {}

    int32_t optionItemState(int32_t row) override { return state(row); }
    int32_t locationCount() override { return count(24); }
    StringRef locationText(int32_t row) override { return rowText(24, row); }
    int32_t locationState(int32_t row) override { return state(row); }
    int32_t languageCount() override { return count(42); }
    StringRef languageText(int32_t row) override { return rowText(42, row); }
    int32_t highScoreTableCount() override { return count(80); }
    StringRef highScoreTableText(int32_t row) override { return rowText(80, row); }
    int32_t experienceCount() override { return count(84); }
    StringRef experienceRowName(int32_t row) override { return rowText(84, row); }
    int32_t experienceRowState(int32_t row) override { return state(row); }
    int32_t helpTopicCount() override { return count(88); }
    StringRef helpTopicText(int32_t row) override { return rowText(88, row); }
    int32_t aboutPageCount() override { return aboutPages; }
    StringRef aboutPageTitle(int32_t page) override { return page == 0 ? text(u"Story") : text(u"Makers"); }

private:
    int32_t count(int32_t screen) { return static_cast<int32_t>(rows[screen].size()); }
    StringRef rowText(int32_t screen, int32_t row) {
        const std::vector<std::u16string>& list = rows[screen];
        if (row < 0 || row >= static_cast<int32_t>(list.size())) return nullptr;
        return String::fromUtf16(list[static_cast<size_t>(row)]);
    }
    int32_t state(int32_t row) {
        auto found = states.find(row);
        return found == states.end() ? 0 : found->second;
    }
};

// The scenes of the other modules, recorded by name in the order they are asked for.
inline std::vector<std::string>* sceneLog = nullptr;

inline void logScene(const std::string& name) {
    if (sceneLog != nullptr) sceneLog->push_back(name);
}

inline ScreenPaintHooks recordingScenes() {
    ScreenPaintHooks hooks = defaultScreenPaintHooks();
    hooks.paintPlayScreen = [](bool decorations, bool live) {
        logScene(std::string("play") + (decorations ? " decorations" : "") + (live ? " live" : ""));
    };
    hooks.paintTally = [] { logScene("tally"); };
    hooks.paintAdventureRoom = [](bool background, bool actors) {
        logScene(std::string("room") + (background ? " background" : "") + (actors ? " actors" : ""));
    };
    hooks.paintAdventureResultScene = [] { logScene("result scene"); };
    hooks.paintKeyGemScene = [] { logScene("key gems"); };
    hooks.paintTreasureShower = [] { logScene("treasure shower"); };
    return hooks;
}

// A display of 32-bit pixels, so that images made for the screen (the background cache) keep the
// colours drawn into them exactly.
class TrueColourPresenter : public ScreenPresenter {
public:
    int32_t bitCount() override { return 32; }
    void present(int32_t, int32_t, const void*) override {}
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setScreenPresenter(makeRef<TrueColourPresenter>());
        mainStatics() = MainStatics{};
        initAllStatics();
        PointerInput::resetStatics();
        resetFlowState();
        setFlowHooks(&models);
        ScreenPainters::installGameHooks();
        resetScreenHookState();
        screenPaintHooks() = recordingScenes();
        sceneLog = &scenes;
        for (int32_t font = 0; font < FontTable::FONT_COUNT; ++font)
            setSystemFont(font, static_cast<int32_t>(fontColour(font)));
        mainStatics().GameState = GameStates::RUNNING;
        ScreenFlow::clearCommands();
        resize(480, 800);
    }
    void TearDown() override {
        if (ClipStack::statics().top != 0) endFrame();
        sprites.reset();
        sceneLog = nullptr;
        screenPaintHooks() = defaultScreenPaintHooks();
        playRuleHooks() = defaultPlayRuleHooks();
        adventureHooks() = defaultAdventureHooks();
        setFlowHooks(nullptr);
        surface.reset();
        PointerInput::resetStatics();
        resetFlowState();
        releaseAllStatics();
        setScreenPresenter(nullptr);
    }

    // The layout, the list styles and the surface of a screen of the size.
    void resize(int32_t width, int32_t height) {
        computeLayout(width, height);
        ListStyles::build();
        surface = std::make_unique<DrawingSurface>(width, height);
        hitTestPosition = {};
    }

    void recordSprites() { sprites = std::make_unique<widget_test::SpriteRecorder>(); }
    std::vector<std::string> spriteCalls() const {
        return sprites ? sprites->calls : std::vector<std::string>{};
    }
    // The recorded draws of one sprite.
    std::vector<std::string> spriteCallsOf(int32_t sprite) const {
        std::vector<std::string> found;
        const std::string prefix = "sprite " + std::to_string(sprite) + " ";
        for (const std::string& call : spriteCalls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    static MainStatics& s() { return mainStatics(); }

    // What the canvas does between frames.
    static void press(int32_t x, int32_t y) {
        s().pendingPointerX = x;
        s().pendingPointerY = y;
        s().pendingPointerPress = 1;
    }
    static void release() { s().pendingPointerRelease = 1; }

    // A frame opened on the surface after the pointer step; full marks a full repaint.
    void beginPaint(bool full = false) {
        PointerInput::stepPointerState();
        s().fullRepaintThisPaint = full ? 1 : 0;
        beginFrame(surface->graphics());
    }
    void endPaint() {
        endFrame();
        s().fullRepaintThisPaint = 0;
    }

    // A command list on the current screen: the commands and their slots as the screen flow fills
    // them.
    static void setCommandList(const std::vector<int32_t>& commands) {
        for (size_t i = 0; i < commands.size(); ++i)
            (*s().commandList)[static_cast<int32_t>(i)] = commands[i];
        s().commandListCount = static_cast<int32_t>(commands.size());
    }
    static void setSlot(int32_t slot, int32_t command) { (*s().commandSlots)[slot] = command; }

    ModelHooks models;
    std::vector<std::string> scenes;
    std::unique_ptr<DrawingSurface> surface;
    std::unique_ptr<widget_test::SpriteRecorder> sprites;
};

}  // namespace screen_test
