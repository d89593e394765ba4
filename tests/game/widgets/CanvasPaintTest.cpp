// The canvas paint: the frame of the running game, the pause panel instead of it while paused (and
// over it when the frame paused the game), the resume button, and the hidden keypad with its
// corner gesture.
#include "cpp/defaultpkg/AppNorvikVesk/flow/CanvasPaint.h"

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/FrameServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "tests/game/app/AppFixture.h"
#include "tests/game/text/DrawingSurface.h"

namespace {

using app_test::AppTest;

// The frame and the panel text use different colours, so counting pixels of one colour tells which
// of the two was drawn.
constexpr uint32_t kFrameColour = 0xFF0000;
constexpr uint32_t kPanelText = 0x0000C0;

// The frame of the running game fills the screen red; its screen update may pause the game.
class PaintingServices : public FrameServices {
public:
    bool pauseDuringUpdate = false;
    int frames = 0;
    int touchedFrames = 0;  // frames whose paint saw the pointer other than idle
    void updateSounds() override {}
    void updateFlowClock() override {}
    void updateCurrentScreen() override {
        // The pause comes in the update step, before the same frame paints its screen. This gives
        // the case of a frame that begins running and ends paused.
        if (pauseDuringUpdate) pauseRunningGame(1);
    }
    void endKeyFrame() override {}
    void setClipRect(Graphics&, int32_t, int32_t) override {}
    void paintCurrentScreen(Ref<Graphics> graphics) override {
        ++frames;
        // Read at paint time, so it records what a screen would see of the pointer after the
        // keypad has had its turn.
        if (mainStatics().PointerState != PointerInput::IDLE) ++touchedFrames;
        graphics->setColor(kFrameColour);
        graphics->fillRect(0, 0, 240, 320);
    }
    int32_t handleScreenKey(int32_t) override { return 0; }
};

// Runs paintCanvas on a 240 by 320 surface with fake frame services. Painting and input go through
// the program's shared statics, so SetUp resets what a test changes and TearDown does it again.
class CanvasPaintTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        computeLayout(240, 320);
        surface = std::make_unique<DrawingSurface>(240, 320);
        mainStatics().applicationObject = application;
        mainStatics().GameState = GameStates::RUNNING;
        setFrameServices(&services);
        // Text on the panel, the soft key and the keypad is drawn with these fonts. Giving them
        // one known colour makes their pixels countable.
        setSystemFont(PauseOverlay::TEXT_FONT, kPanelText);
        setSystemFont(SoftKeyBar::BOLD_HIGHLIGHTED_FONT, kPanelText);
        setSystemFont(HiddenKeypad::LABEL_FONT, kPanelText);
        PointerInput::resetStatics();
        HiddenKeypad::resetStatics();
        // Blank routes stand in for the default ones during a test, which then reads a key from
        // lastKeyCode. TearDown installs the defaults again.
        KeyState::routes() = KeyState::Routes{};
        hitTestPosition = {};
    }
    void TearDown() override {
        KeyState::routes() = KeyState::defaultRoutes();
        HiddenKeypad::resetStatics();
        PointerInput::resetStatics();
        // The program holds a pointer to the `services` member, which dies with the fixture, so it
        // has to be cleared before that.
        setFrameServices(nullptr);
        surface.reset();
        AppTest::TearDown();
    }

    void paint() { paintCanvas(surface->graphics(), 240, 320); }
    // A frame step of the running canvas: the pointer step, then the paint.
    void step() {
        // The pointer step turns pending presses and releases into the pointer state that the
        // paint then reads; in the other order a touch would show one frame late.
        PointerInput::stepPointerState();
        paint();
    }
    // The paused canvas sets the pointer straight away and paints at once.
    void pausedPointer(int32_t x, int32_t y, int32_t state) {
        mainStatics().hitTestX = x;
        mainStatics().hitTestY = y;
        mainStatics().PointerState = state;
        paint();
    }
    // A tap takes two frames, one for the press and one for the release. It leaves the pointer
    // released; the step after it brings it back to idle.
    void tapRunning(int32_t x, int32_t y) {
        MainStatics& s = mainStatics();
        s.pendingPointerX = x;
        s.pendingPointerY = y;
        s.pendingPointerPress = 1;
        step();
        s.pendingPointerRelease = 1;
        step();
    }
    void setTime(int32_t ms) { mainStatics().flowClock->time = ms; }
    // Asks the soft key code for the box instead of repeating numbers, as the box depends on the
    // localized label.
    LayoutBox continueButton() const {
        return SoftKeyBar::buttonBox(true, getLocalizedWord(LocalizedWords::CONTINUE), true, true);
    }

    PaintingServices services;
    std::unique_ptr<DrawingSurface> surface;
};

TEST_F(CanvasPaintTest, ARunningGamePaintsItsFrame) {
    paint();
    EXPECT_EQ(services.frames, 1);
    EXPECT_EQ(surface->at(120, 160), kFrameColour);
}

TEST_F(CanvasPaintTest, WhilePausedOnlyThePanelIsDrawn) {
    mainStatics().GameState = GameStates::PAUSED;
    paint();
    // The frame is not painted and then covered: while paused, the screen's paint is not called at
    // all.
    EXPECT_EQ(services.frames, 0);
    EXPECT_EQ(surface->countOf(kFrameColour), 0);
    EXPECT_EQ(surface->at(2, 2), 0xFFFFFFu);
    EXPECT_GT(surface->countOf(kPanelText), 0);  // the notice
    const LayoutBox button = continueButton();
    EXPECT_EQ(boxX(button), 8);
    // The button ends 6 pixels above the bottom of the screen, at y 314.
    EXPECT_EQ(boxY(button) + boxHeight(button), 320 - 6);
    EXPECT_EQ(surface->at(boxX(button) + boxWidth(button) / 2, boxY(button) + boxHeight(button) - 12),
              ButtonColours::BODY);
}

TEST_F(CanvasPaintTest, AFrameThatPausesTheGameGetsThePanelOverIt) {
    services.pauseDuringUpdate = true;
    paint();
    EXPECT_EQ(services.frames, 1);
    EXPECT_EQ(mainStatics().GameState, GameStates::PAUSED);
    // The frame was painted once, yet no red pixel is left, so the panel must cover the whole
    // screen and not just its middle.
    EXPECT_EQ(surface->countOf(kFrameColour), 0);
    EXPECT_EQ(surface->at(120, 10), 0xFFFFFFu);
}

TEST_F(CanvasPaintTest, TouchingContinueResumesAndTheNextFramePaintsTheScreen) {
    mainStatics().GameState = GameStates::PAUSED;
    const LayoutBox button = continueButton();
    const int32_t x = boxX(button) + boxWidth(button) / 2, y = boxY(button) + boxHeight(button) / 2;
    // Pressing changes only the look of the button. The game resumes on the release, so both
    // halves of the touch are checked apart.
    pausedPointer(x, y, PointerInput::PRESSED);
    EXPECT_EQ(mainStatics().GameState, GameStates::PAUSED);
    EXPECT_EQ(surface->at(x, boxY(button) + boxHeight(button) - 12), ButtonColours::BODY_PRESSED);
    pausedPointer(x, y, PointerInput::RELEASED);
    EXPECT_EQ(mainStatics().GameState, GameStates::RUNNING);
    EXPECT_EQ(application->resumes, 1);
    // The pointer is set idle on resuming; otherwise the game's screen would receive the release
    // of a touch meant for the panel.
    EXPECT_EQ(mainStatics().PointerState, PointerInput::IDLE);
    EXPECT_EQ(mainStatics().postedCommand, -1);  // the soft key posts nothing while paused
    step();
    // One frame after three paints: neither paint of the paused touch drew the game, not even the
    // one that resumed it.
    EXPECT_EQ(services.frames, 1);
    EXPECT_EQ(surface->at(120, 160), kFrameColour);
}

TEST_F(CanvasPaintTest, ATouchElsewhereOnThePanelDoesNotResume) {
    mainStatics().GameState = GameStates::PAUSED;
    // The button sits at the bottom left, so this point is on the panel but well outside the
    // button.
    pausedPointer(200, 100, PointerInput::PRESSED);
    pausedPointer(200, 100, PointerInput::RELEASED);
    EXPECT_EQ(mainStatics().GameState, GameStates::PAUSED);
    EXPECT_EQ(application->resumes, 0);
}

// The keypad opens by a gesture in the top left corner: a long hold, then a short tap.
// HiddenKeypad counts its progress in gestureStep, which the tests read to see how far it got.
class HiddenKeypadTest : public CanvasPaintTest {
protected:
    // Press in the corner and hold it three seconds, then release.
    void holdInCorner() {
        MainStatics& s = mainStatics();
        setTime(1000);
        s.pendingPointerX = 5;
        s.pendingPointerY = 5;
        s.pendingPointerPress = 1;
        step();
        // The hold is measured on the flow clock, from 1000 to 4000, so no real time passes and no
        // frames are needed in between.
        setTime(4000);
        s.pendingPointerRelease = 1;
        step();
    }
    // The long hold, then a quick tap, all in the corner.
    void openKeypad() {
        MainStatics& s = mainStatics();
        holdInCorner();
        // The pointer has to be idle before the next press can begin a new touch.
        step();  // back to idle
        setTime(4500);
        // The pending position is still (5, 5) from holdInCorner. This tap starts 500 ms after the
        // release and lasts 300 ms.
        s.pendingPointerPress = 1;
        step();
        setTime(4800);
        s.pendingPointerRelease = 1;
        step();
        step();
    }
    // Looks one pixel inside the pad's corner, where the pad is black and the game's frame red. It
    // reads the last paint, so the canvas must be painted before asking.
    bool keypadShown() const { return surface->at(30 + 1, 40 + 1) == 0x000000u; }
    // The centre of cell n on the 240 x 320 screen (keypad 180 x 240 at 30, 40).
    static std::pair<int32_t, int32_t> cellCentre(int32_t n) {
        // Cells are numbered row by row, three to a row. For cell 4, j and i are 1, and with
        // whole-number division x is 30 + 56 + 11 + 22 = 119 and y is 40 + 6 + 46 + 20 = 112.
        const int32_t kw = 180, kh = 240, j = n % 3, i = n / 3;
        return {30 + j * (kw * 5 / 16) + kw / 16 + kw / 8, 40 + kh / 36 + (kh * 7 / 36) * i + kh / 12};
    }
};

TEST_F(HiddenKeypadTest, TheCornerGestureOpensTheKeypad) {
    openKeypad();
    EXPECT_EQ(HiddenKeypad::statics().gestureStep, HiddenKeypad::OPEN_STEP);
    paint();
    EXPECT_TRUE(keypadShown());
    const auto [x, y] = cellCentre(4);
    EXPECT_EQ(surface->at(x, y - 15), 0xFFFFFFu);  // a white cell on the black pad
}

TEST_F(HiddenKeypadTest, AShortTapInTheCornerDoesNothing) {
    setTime(1000);
    // Two quick taps have the rhythm of the gesture but lack the long hold, so the keypad must
    // stay closed.
    tapRunning(5, 5);
    setTime(1100);
    step();
    tapRunning(5, 5);
    step();
    EXPECT_NE(HiddenKeypad::statics().gestureStep, HiddenKeypad::OPEN_STEP);
    EXPECT_FALSE(keypadShown());
}

TEST_F(HiddenKeypadTest, APressOutsideTheCornerStartsTheGestureOver) {
    MainStatics& s = mainStatics();
    holdInCorner();
    // The completed hold leaves the gesture at step 2, waiting for the tap.
    EXPECT_EQ(HiddenKeypad::statics().gestureStep, 2);
    step();
    s.pendingPointerX = 200;
    s.pendingPointerPress = 1;
    // The press alone, at (200, 5), already throws the progress away; no release is needed.
    step();
    EXPECT_EQ(HiddenKeypad::statics().gestureStep, 0);
}

TEST_F(HiddenKeypadTest, ACellSendsItsKeyAndOkClosesThePad) {
    openKeypad();
    const auto [x, y] = cellCentre(4);
    tapRunning(x, y);
    EXPECT_EQ(mainStatics().lastKeyCode, '5');
    const auto [sx, sy] = cellCentre(9);
    tapRunning(sx, sy);
    EXPECT_EQ(mainStatics().lastKeyCode, '*');
    const auto [ox, oy] = cellCentre(HiddenKeypad::OK_CELL);
    // Cleared first, so the 1 expected below can only come from closing the pad. The full repaint
    // is what removes the pad from the screen.
    mainStatics().fullRepaintPending = 0;
    tapRunning(ox, oy);
    EXPECT_EQ(HiddenKeypad::statics().gestureStep, 0);
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
    step();
    EXPECT_FALSE(keypadShown());
}

TEST_F(HiddenKeypadTest, ATouchOnTheOpenPadDoesNotReachTheScreenBeneath) {
    openKeypad();
    // The corner touches of the gesture were counted too, so the counter starts again once the pad
    // is open.
    services.touchedFrames = 0;
    const auto [x, y] = cellCentre(4);
    tapRunning(x, y);
    EXPECT_EQ(mainStatics().lastKeyCode, '5');
    // The pad takes touches over its whole area, x 30 to 209 and y 40 to 279, not just on its
    // cells.
    tapRunning(120, 160);  // on the pad between cells
    const auto [ox, oy] = cellCentre(HiddenKeypad::OK_CELL);
    tapRunning(ox, oy);  // its release comes after "ok" closed the pad
    EXPECT_EQ(HiddenKeypad::statics().gestureStep, 0);
    EXPECT_EQ(services.touchedFrames, 0);
    tapRunning(120, 310);  // below the pad, on the screen
    // Two frames, press and release. This also shows that touches reach the screen again once the
    // pad is closed, so the 0 above means something.
    EXPECT_EQ(services.touchedFrames, 2);
}

TEST(HiddenKeypadCells, CellsCarryDigitsStarZeroAndHash) {
    std::string keys;
    // Cells 0 to 8 carry 1 to 9, and the bottom row, cells 9 to 11, carries star, zero and hash.
    // The "ok" cell has no key and answers 0.
    for (int32_t cell = 0; cell < 12; ++cell)
        keys += static_cast<char>(HiddenKeypad::cellKeyCode(cell));
    EXPECT_EQ(keys, "123456789*0#");
    EXPECT_EQ(HiddenKeypad::cellKeyCode(HiddenKeypad::OK_CELL), 0);
}

}  // namespace
