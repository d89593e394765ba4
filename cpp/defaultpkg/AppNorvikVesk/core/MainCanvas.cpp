#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/CanvasPaint.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/MainApplication.h"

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
    if (id == TypeIds::Object) return static_cast<Object*>(this);
    return nullptr;
}

void MainCanvas::sizeChanged(int32_t width, int32_t height) {
    paintGraphics_ = getGraphics();
    computeLayout(width, height);
    mainStatics().lastPaintedListSelection = -1;
    ScreenFlow::requestRepaint(true);
    paintStep();
}

void MainCanvas::pointerPressed(int32_t x, int32_t y) {
    MainStatics& s = mainStatics();
    if (s.pendingPointerPress == 0) {
        s.pendingPointerX = x;
        s.pendingPointerY = y;
    }
    s.pendingPointerPress = 1;
}

void MainCanvas::pointerReleased(int32_t x, int32_t y) {
    MainStatics& s = mainStatics();
    s.pendingPointerRelease = 1;
    if (s.pendingPointerPress == 0) {
        s.pendingPointerX = x;
        s.pendingPointerY = y;
    }
}

void MainCanvas::pointerDragged(int32_t x, int32_t y) {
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
    if (!paintGraphics_) paintGraphics_ = getGraphics();
    if (mainStatics().GameState != GameStates::PAUSED) stepPointerState();
    paintCanvas(paintGraphics_, getWidth(), getHeight());
    flushGraphics();
}

void startMainCanvas(CountedRef<MainApplication> application) {
    MainStatics& s = mainStatics();
    s.applicationObject = application;
    s.gameDisplay = Display::getDisplay(ObjectRef(static_cast<Object*>(application.get())));
    application.clear();
    s.mainCanvas = makeRef<MainCanvas>();
}
