// Test helper for the widgets: the game's statics, a 24-bit frame surface the size of the layout's
// screen, a flow clock the test sets, and the stylus driven the way the canvas drives it (pending
// press and release, then one pointer step per frame).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Display.h"
#include "tests/game/text/DrawingSurface.h"

namespace widget_test {

class WidgetTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 240;
    static constexpr int32_t kHeight = 320;

    void SetUp() override {
        mainStatics() = MainStatics{};
        initAllStatics();
        PointerInput::resetStatics();
        computeLayout(kWidth, kHeight);
        surface = std::make_unique<DrawingSurface>(kWidth, kHeight);
        hitTestPosition = {};
        mainStatics().GameState = GameStates::RUNNING;
    }
    void TearDown() override {
        surface.reset();
        PointerInput::resetStatics();
        releaseAllStatics();
    }

    static MainStatics& s() { return mainStatics(); }
    static void setTime(int32_t ms) { mainStatics().flowClock->time = ms; }

    // What the canvas does between frames.
    static void press(int32_t x, int32_t y) {
        if (s().pendingPointerPress == 0) {
            s().pendingPointerX = x;
            s().pendingPointerY = y;
        }
        s().pendingPointerPress = 1;
    }
    static void drag(int32_t x, int32_t y) {
        if (s().pendingPointerPress != 0) return;
        s().pendingPointerX = x;
        s().pendingPointerY = y;
    }
    static void release(int32_t x, int32_t y) {
        s().pendingPointerRelease = 1;
        if (s().pendingPointerPress == 0) {
            s().pendingPointerX = x;
            s().pendingPointerY = y;
        }
    }

    // Opens a frame on the surface after the pointer step.
    void beginPaint() {
        PointerInput::stepPointerState();
        beginFrame(surface->graphics());
    }
    static void endPaint() { endFrame(); }

    std::unique_ptr<DrawingSurface> surface;
};

}  // namespace widget_test
