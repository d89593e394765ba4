/*
 * Turns display events into changes of the shared game statics and into frame steps. While the
 * game runs, pointer events only leave a pending position and flags there, which the pointer step
 * at the start of a frame step can pick up; while it is paused they set the hit-test values and
 * paint at once. A size change recomputes the layout, runs the hooks that depend on it and then
 * paints. All painting goes through paintStep, which keeps steps from nesting.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/CanvasPaint.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextFitCheck.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"
#include "cpp/defaultpkg/MainApplication.h"

namespace {

MainCanvas::FramePainter framePainter = nullptr;

// The new screens must exist before the current one is set up from them. The step time is then set
// to the flow clock's time, or to 0 when there is no clock yet.
void rebuildAllTextScreens(bool currentScreenShowsOne) {
    createTextScreens();
    if (!currentScreenShowsOne) return;
    setUpCurrentTextScreen();
    const MainStatics& s = mainStatics();
    TextScreen::statics().lastStepTime = s.flowClock ? s.flowClock->time : 0;
}

bool gamePaused() {
    return mainStatics().GameState == GameStates::PAUSED;
}

}  // namespace

MainCanvas::MainCanvas() {
    paintGraphics_ = getGraphics();
    computeLayout(getWidth(), getHeight());
}

MainCanvas::~MainCanvas() = default;

bool MainCanvas::instanceOf(TypeId id) {
    return id == TYPE_ID || id == STEPPER_TYPE_ID || id == TypeIds::Object;
}

void* MainCanvas::castTo(TypeId id) {
    if (id == TYPE_ID || id == STEPPER_TYPE_ID) return this;
    // The pointer is converted to Object before it becomes a void pointer, because the Object part
    // need not start at the same address as the canvas.
    if (id == TypeIds::Object) return static_cast<Object*>(this);
    return nullptr;
}

CanvasResizeHooks CanvasResizeHooks::defaults() {
    return CanvasResizeHooks{rebuildAllTextScreens, nullptr, nullptr, ::runTextFitCheck,
                             ScreenFlow::refreshCommandsIfChanged};
}

// Returns the shared hooks by reference, so an entry a module sets here stays in force for later
// size changes.
CanvasResizeHooks& MainCanvas::resizeHooks() {
    static CanvasResizeHooks hooks = CanvasResizeHooks::defaults();
    return hooks;
}

void MainCanvas::setFramePainter(FramePainter painter) {
    framePainter = painter;
}

void MainCanvas::sizeChanged(int32_t width, int32_t height) {
    MainStatics& s = mainStatics();
    const CanvasResizeHooks& hooks = resizeHooks();
    paintGraphics_ = getGraphics();
    // The layout comes before the hooks, since what they rebuild takes its boxes from the new
    // values.
    computeLayout(width, height);
    if (hooks.rebuildTextScreens) hooks.rebuildTextScreens(static_cast<bool>(s.currentTextScreen));
    if (hooks.layoutPlayScreen) hooks.layoutPlayScreen();
    if (hooks.buildListStyles) hooks.buildListStyles();
    s.lastPaintedListSelection = -1;  // list screens draw again in full
    // An existing report belongs to the old layout, so it is dropped and the check run again;
    // without a report no check is started.
    if (s.textFitReport) {
        s.textFitReport.clear();
        if (hooks.runTextFitCheck) hooks.runTextFitCheck();
    }
    if (hooks.refreshCommandsIfChanged) hooks.refreshCommandsIfChanged();
    ScreenFlow::requestRepaint(true);
    paintStep();
}

void MainCanvas::pausedPointer(int32_t x, int32_t y, int32_t pointerState) {
    MainStatics& s = mainStatics();
    s.hitTestX = x;
    s.hitTestY = y;
    s.PointerState = pointerState;
    paintStep();
    // The step can change the pointer state, for instance when the paint resumes the game and a
    // follow-up step runs the pointer step, so it is written once more.
    s.PointerState = pointerState;
    s.pendingPointerX = x;
    s.pendingPointerY = y;
}

void MainCanvas::pointerPressed(int32_t x, int32_t y) {
    if (gamePaused()) return pausedPointer(x, y, POINTER_PRESSED);
    MainStatics& s = mainStatics();
    // The first press keeps its position until the pending flag is back at 0. With a press at (10,
    // 20) and a drag to (50, 60) before that, the pending position stays (10, 20).
    if (s.pendingPointerPress == 0) {
        s.pendingPointerX = x;
        s.pendingPointerY = y;
    }
    s.pendingPointerPress = 1;
}

void MainCanvas::pointerReleased(int32_t x, int32_t y) {
    if (gamePaused()) return pausedPointer(x, y, POINTER_RELEASED);
    MainStatics& s = mainStatics();
    // The press flag is left alone, so a quick tap between two frame steps leaves both flags set,
    // with the position of the press.
    s.pendingPointerRelease = 1;
    if (s.pendingPointerPress == 0) {
        s.pendingPointerX = x;
        s.pendingPointerY = y;
    }
}

// While the game runs a drag sets no flag; it only moves the pending position, and only when no
// press is waiting.
void MainCanvas::pointerDragged(int32_t x, int32_t y) {
    if (gamePaused()) return pausedPointer(x, y, POINTER_DRAGGED);
    MainStatics& s = mainStatics();
    if (s.pendingPointerPress == 0) {
        s.pendingPointerX = x;
        s.pendingPointerY = y;
    }
}

void MainCanvas::hideNotify() {
    pauseRunningGame(1);
}

void MainCanvas::showNotify() {
    paintStep();
}

int32_t MainCanvas::keyPressed(int32_t keyCode) {
    return KeyState::keyPressed(keyCode);
}

int32_t MainCanvas::keyReleased(int32_t keyCode) {
    return KeyState::keyReleased(keyCode);
}

void MainCanvas::makeCurrent(Ref<Display> display) {
    if (display) display->setCurrent(Ref<Displayable>(this));
}

void MainCanvas::paintStep() {
    if (stepInProgress_) {
        // Asked for from inside the paint (a resume paints at once): run it after this step
        // instead of painting over the frame that is being drawn.
        stepRequestedDuringStep_ = true;
        return;
    }
    Ref<MainCanvas> keepAlive(this);  // the paint may drop the last other reference
    runOneStep();
    if (stepRequestedDuringStep_) {
        // Cleared before the second step, so that the flag then tells only of requests made during
        // that step, and these are dropped below. Three requests during the first paint therefore
        // still give just one further step.
        stepRequestedDuringStep_ = false;
        runOneStep();
        stepRequestedDuringStep_ = false;  // at most one follow-up step per call
    }
}

void MainCanvas::runOneStep() {
    stepInProgress_ = true;
    if (!paintGraphics_) paintGraphics_ = getGraphics();
    // A paused game skips this, so the paint sees the pointer state that pausedPointer has just
    // set.
    if (!gamePaused()) PointerInput::stepPointerState();
    if (framePainter)
        framePainter(paintGraphics_, getWidth(), getHeight());
    else
        paintCanvas(paintGraphics_, getWidth(), getHeight());
    flushGraphics();
    // Reset only after the flush, so a step asked for during the flush is also put off.
    stepInProgress_ = false;
}

void startMainCanvas(CountedRef<MainApplication> application) {
    MainStatics& s = mainStatics();
    s.applicationObject = application;
    s.gameDisplay = Display::getDisplay(ObjectRef(static_cast<Object*>(application.get())));
    // The statics hold their own reference by now, and the display lookup above was the last use
    // of this one.
    application.clear();
    s.mainCanvas = makeRef<MainCanvas>();
}
