#include "cpp/defaultpkg/AppNorvikVesk/flow/CanvasPaint.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextFitCheck.h"
#include "cpp/defaultpkg/MainApplication.h"

namespace {

bool gamePaused() {
    return mainStatics().GameState == GameStates::PAUSED;
}

}  // namespace

void paintCanvas(Ref<Graphics> graphics, int32_t width, int32_t height) {
    // The canvas stored the pointer for this step in screen coordinates; the clip stack is at its
    // base here.
    PointerInput::syncHitTestPosition();
    // A touch on the open hidden keypad is the keypad's: the screen beneath (or the pause panel)
    // sees the pointer idle, and the keypad gets it back when it paints last.
    MainStatics& s = mainStatics();
    const int32_t pointer = s.PointerState;
    const bool keypadTakesPointer = hiddenKeypadTakesPointer();
    if (keypadTakesPointer) s.PointerState = PointerInput::IDLE;
    if (gamePaused()) {
        paintPauseOverlay(graphics);
    } else {
        if (VirtualRef<MainApplication> application = mainObject())
            application->onFrame(graphics, width, height);
        if (gamePaused()) paintPauseOverlay(graphics);
    }
    drawFontPreview(graphics, width, height);
    drawTextFitReport(graphics, width, height);
    if (keypadTakesPointer) s.PointerState = pointer;
    paintHiddenKeypad(std::move(graphics));
}
