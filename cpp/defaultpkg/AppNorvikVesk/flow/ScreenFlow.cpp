#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "platform/Windows.h"

namespace ScreenFlow {

void initScreens(CountedRef<MainCanvas> canvas) {
    canvas.clear();
    MainStatics& s = mainStatics();
    s.currentScreen = FIRST_SCREEN;
    s.screenStartTime = flowClock().time;
    s.screenDeadline = NO_DEADLINE;
    requestRepaint(true);
}

void updateCurrentScreen() {}

void paintCurrentScreen(Ref<Graphics> graphics) {
    MainStatics& s = mainStatics();
    if (s.repaintPending == 0 && s.GameState != GameStates::PAUSED) return;
    s.fullRepaintThisPaint = s.fullRepaintPending;
    s.fullRepaintPending = 0;
    s.repaintPending = 0;
    VirtualRef<MainApplication> application = mainObject();
    if (application && s.currentScreen >= 1 && s.currentScreen <= ScreenHooks::SCREEN_COUNT)
        application->paintScreen(s.currentScreen, std::move(graphics));
    s.fullRepaintThisPaint = 0;
}

int32_t handleScreenKey(int32_t) {
    mainStatics().postedCommand = NO_COMMAND;
    return 0;
}

void requestRepaint(bool full) {
    MainStatics& s = mainStatics();
    s.repaintPending = 1;
    if (full) s.fullRepaintPending = 1;
}

void quitAndOpenUrl(StringRef url) {
    mainStatics().pendingExitUrl = std::move(url);
    PostQuitMessage(0);
}

}  // namespace ScreenFlow

void updateFlowClock() {
    if (GameClockRef clock = mainStatics().flowClock) clock->update();
}

void stepPointerState() {
    MainStatics& s = mainStatics();
    bool active = false;
    if (s.pendingPointerPress != 0) {
        s.PointerState = 1;
        active = true;
    } else if (s.PointerState == 1) {
        s.PointerState = 2;
    } else if (s.pendingPointerRelease != 0) {
        s.PointerState = 3;
        active = true;
    } else if (s.PointerState == 3) {
        s.PointerState = 0;
    }
    if (s.pendingPointerRelease != 0 && s.pendingPointerPress != 0) active = true;
    s.hitTestX = s.pendingPointerX;
    s.hitTestY = s.pendingPointerY;
    s.pendingPointerPress = 0;
    s.pendingPointerRelease = 0;
    if (active) ScreenFlow::requestRepaint(true);
}
