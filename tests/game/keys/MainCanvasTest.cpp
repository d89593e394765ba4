// The main canvas: the pending pointer while the game runs, the immediate frame step of each
// stylus event while it is paused, a resume from inside the pause panel's paint, and the rebuild
// after a size change.
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "host/graphics/ScreenPresenter.h"
#include "tests/game/app/AppFixture.h"

namespace {

using app_test::AppTest;

// Accepts frames and drops them, so a paint step can run to its end without a display.
class DiscardingScreen : public ScreenPresenter {
public:
    int32_t bitCount() override { return 16; }
    void present(int32_t, int32_t, const void*) override {}
};

// What the painter saw, one text per paint. depth goes up on entry and down on exit, so deepest
// stays at 1 as long as no paint starts inside another.
struct PaintLog {
    std::vector<std::string> calls;
    int depth = 0;
    int deepest = 0;
    bool resumeOnTap = false;
};

// The painter is a plain function with no object of its own, so it finds the running test's log
// here. The fixture removes the painter before it sets this to null.
PaintLog* paintLog = nullptr;

// Stands in for the frame paint: records the pointer the pause panel would hit-test, and, like the
// pause panel's resume button, resumes the game on a paused tap.
void recordingPainter(Ref<Graphics>, int32_t width, int32_t height) {
    MainStatics& s = mainStatics();
    ++paintLog->depth;
    paintLog->deepest = std::max(paintLog->deepest, paintLog->depth);
    paintLog->calls.push_back((s.GameState == GameStates::PAUSED ? "paused " : "running ") +
                              std::to_string(s.PointerState) + " at " + std::to_string(s.hitTestX) + "," +
                              std::to_string(s.hitTestY) + " " + std::to_string(width) + "x" +
                              std::to_string(height));
    // The entry is logged before the resume, so this paint reads "paused". The resume runs while
    // depth is still raised: a paint started directly from it would bring deepest to 2.
    if (paintLog->resumeOnTap && s.GameState == GameStates::PAUSED && s.PointerState == 1)
        resumePausedGame(0);
    --paintLog->depth;
}

// Serves the resize hooks, which capture nothing, in the same way. It points at a local vector of
// the one test that uses it and is null otherwise.
std::vector<std::string>* resizeCalls = nullptr;

// Puts the recording painter in place before the canvas is made and publishes the canvas in the
// main statics. Teardown restores the painter and hooks first, then drops both references to the
// canvas before the application fixture goes, and removes the screen last.
class MainCanvasTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        setScreenPresenter(makeRef<DiscardingScreen>());
        paintLog = &log_;
        MainCanvas::setFramePainter(recordingPainter);
        canvas = makeRef<MainCanvas>();
        mainStatics().mainCanvas = canvas;
    }
    void TearDown() override {
        MainCanvas::setFramePainter(nullptr);
        MainCanvas::resizeHooks() = CanvasResizeHooks::defaults();
        mainStatics().mainCanvas.clear();
        canvas.clear();
        paintLog = nullptr;
        AppTest::TearDown();
        setScreenPresenter(nullptr);
    }

    PaintLog log_;
    Ref<MainCanvas> canvas;
};

// While the game runs, stylus events only fill the pending fields for the next frame. A press
// fixes the position: after events at 10,20, 30,40 and 50,60 both flags are set and the position
// is still 10,20.
TEST_F(MainCanvasTest, WhileRunningAPendingPressKeepsItsPosition) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::RUNNING;
    canvas->pointerPressed(10, 20);
    canvas->pointerDragged(30, 40);   // the drag does not move a pending press
    canvas->pointerReleased(50, 60);  // a quick tap is seen where it started
    EXPECT_EQ(s.pendingPointerPress, 1);
    EXPECT_EQ(s.pendingPointerRelease, 1);
    EXPECT_EQ(s.pendingPointerX, 10);
    EXPECT_EQ(s.pendingPointerY, 20);
    EXPECT_TRUE(log_.calls.empty());  // no frame step outside the frame task
}

// With no press pending there is no position to protect, so the latest event wins: first 30,40,
// then 50,60.
TEST_F(MainCanvasTest, WhileRunningADragWithoutPressMovesThePendingPosition) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::RUNNING;
    canvas->pointerDragged(30, 40);
    EXPECT_EQ(s.pendingPointerX, 30);
    canvas->pointerReleased(50, 60);
    EXPECT_EQ(s.pendingPointerX, 50);
    EXPECT_EQ(s.pendingPointerY, 60);
}

// PointerState is 1 for a press, 2 for a drag and 3 for a release. Each event is painted before
// the call returns, with its own position as the hit-test point. The pending position follows too,
// ending at 15,16, unlike in a running game, where the press would have held it.
TEST_F(MainCanvasTest, WhilePausedEachStylusEventPaintsOneStepAtOnce) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::PAUSED;
    canvas->pointerPressed(11, 12);
    canvas->pointerDragged(13, 14);
    canvas->pointerReleased(15, 16);
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"paused 1 at 11,12 480x800", "paused 2 at 13,14 480x800",
                                                    "paused 3 at 15,16 480x800"}));
    EXPECT_EQ(s.PointerState, 3);
    EXPECT_EQ(s.pendingPointerX, 15);
    EXPECT_EQ(s.pendingPointerY, 16);
}

// The tap resumes the game from inside the paint. The step this calls for has to wait until the
// current paint has returned, so the log holds one "paused 1" entry followed by one "running"
// entry.
TEST_F(MainCanvasTest, AResumeTapRunsOneFollowingStepAndNeverNestsThePaint) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::PAUSED;
    log_.resumeOnTap = true;
    canvas->pointerPressed(240, 400);
    EXPECT_EQ(s.GameState, GameStates::RUNNING);
    EXPECT_EQ(log_.deepest, 1);
    ASSERT_EQ(log_.calls.size(), 2u);
    EXPECT_EQ(log_.calls[0].rfind("paused 1", 0), 0u);
    EXPECT_EQ(log_.calls[1].rfind("running", 0), 0u);
    // Later steps run normally again.
    canvas->paintStep();
    // Exactly one more entry shows that the held-back step was used up: a leftover request would
    // have painted a second time here.
    EXPECT_EQ(log_.calls.size(), 3u);
}

TEST_F(MainCanvasTest, ShowNotifyPaintsWithoutResuming) {
    mainStatics().GameState = GameStates::PAUSED;
    canvas->showNotify();
    EXPECT_EQ(log_.calls.size(), 1u);
    EXPECT_EQ(mainStatics().GameState, GameStates::PAUSED);
}

// The rebuild steps run in a fixed order, and two of them depend on state: the text screens are
// told whether one is showing, and the fit check runs only when there is a report to renew.
TEST_F(MainCanvasTest, ASizeChangeRebuildsInOrderAndRepaintsInFull) {
    std::vector<std::string> calls;
    resizeCalls = &calls;
    CanvasResizeHooks& hooks = MainCanvas::resizeHooks();
    hooks.rebuildTextScreens = [](bool showing) {
        resizeCalls->push_back(showing ? "textScreens+text" : "textScreens");
    };
    hooks.layoutPlayScreen = [] { resizeCalls->push_back("playScreen"); };
    hooks.buildListStyles = [] { resizeCalls->push_back("listStyles"); };
    hooks.runTextFitCheck = [] { resizeCalls->push_back("textFit"); };
    hooks.refreshCommandsIfChanged = [] { resizeCalls->push_back("commands"); };
    MainStatics& s = mainStatics();
    s.GameState = GameStates::PAUSED;
    // A selection, a text screen and a report are set up so that the size change has something to
    // reset or react to.
    s.lastPaintedListSelection = 4;
    s.currentTextScreen = makeRef<Object>();
    s.textFitReport = String::fromUtf16(u"report");
    canvas->sizeChanged(800, 480);
    EXPECT_EQ(calls, (std::vector<std::string>{"textScreens+text", "playScreen", "listStyles", "textFit",
                                               "commands"}));
    EXPECT_EQ(s.lastPaintedListSelection, -1);
    // The old report is dropped. The fake check writes no new one, which is why the second size
    // change leaves "textFit" out.
    EXPECT_FALSE(s.textFitReport);
    // Both flags are still set after the one paint because the recording painter does not clear
    // them.
    EXPECT_EQ(s.repaintPending, 1);
    EXPECT_EQ(s.fullRepaintPending, 1);
    EXPECT_EQ(log_.calls.size(), 1u);

    calls.clear();
    s.currentTextScreen.clear();
    // The size is the same as before, yet the rebuild runs again: an unchanged size is no reason
    // to skip it.
    canvas->sizeChanged(800, 480);
    EXPECT_EQ(calls, (std::vector<std::string>{"textScreens", "playScreen", "listStyles", "commands"}));
    // The vector is about to go out of scope. The hooks that use this pointer stay installed until
    // TearDown puts the defaults back.
    resizeCalls = nullptr;
}

// The canvas passes key codes on unchanged, and a release answers 0.
TEST_F(MainCanvasTest, KeysGoToTheKeyState) {
    mainStatics().GameState = GameStates::RUNNING;
    canvas->keyPressed(6);
    EXPECT_EQ(mainStatics().lastKeyCode, 6);
    EXPECT_EQ(canvas->keyReleased(6), 0);
}

}  // namespace
