// A minimal application for the host's tests: it records every call the host makes on it, on its
// canvas and on its environment into one log, so a test can check what happened and in which order.
#pragma once

#include <string>
#include <vector>

#include "host/ApplicationEnvironment.h"
#include "host/graphics/Canvas.h"
#include "host/graphics/Display.h"
#include "media/AudioDevice.h"
#include "platform/Windows.h"

namespace host_test {

inline std::vector<std::string>& hostLog() {
    static std::vector<std::string> log;
    return log;
}

inline void note(std::string entry) {
    hostLog().push_back(std::move(entry));
}

// The canvas records the raw virtual keys and stylus points it is handed.
class RecordingCanvas final : public Canvas {
public:
    RecordingCanvas() { setSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }
    int32_t onHostKeyDown(int32_t key) override {
        note("down " + std::to_string(key));
        return 0;
    }
    int32_t onHostKeyUp(int32_t key) override {
        note("up " + std::to_string(key));
        return 0;
    }
    void pointerPressed(int32_t x, int32_t y) override { note("pressed " + point(x, y)); }
    void pointerReleased(int32_t x, int32_t y) override { note("released " + point(x, y)); }
    void pointerDragged(int32_t x, int32_t y) override { note("dragged " + point(x, y)); }
    void onHostResize(int32_t width, int32_t height) override {
        setSize(width, height);
        note("resize " + point(width, height));
    }
    void showNotify() override { note("show"); }

private:
    static std::string point(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
};

struct TestApplicationSettings {
    bool quitRequested = false;
    bool makeCanvasCurrent = true;
};

inline TestApplicationSettings& testSettings() {
    static TestApplicationSettings settings;
    return settings;
}

class TestApplication final : public MIDlet {
public:
    ~TestApplication() override { note("application deleted"); }
    void startApp() override {
        note("startApp");
        if (!testSettings().makeCanvasCurrent) return;
        Display::getDisplay(VirtualRef<MIDlet>(this))->setCurrent(makeRef<RecordingCanvas>());
    }
    void pauseApp() override { note("pauseApp"); }
    void destroyApp(int32_t unconditional) override {
        note("destroyApp " + std::to_string(unconditional));
        // What a player stopped here would find: the device must be gone for good.
        note(getAudioDevice() == nullptr ? "no audio device" : "audio device reachable");
    }
};

inline VirtualRef<MIDlet> startTestEnvironment() {
    note("environment start");
    return makeRef<TestApplication>();
}

inline void exitTestEnvironment(VirtualRef<MIDlet> application) {
    note(application ? "environment exit" : "environment exit without application");
}

inline bool testQuitRequested(MIDlet&) {
    return testSettings().quitRequested;
}

inline ApplicationEnvironment testEnvironment() {
    return ApplicationEnvironment{&startTestEnvironment, &exitTestEnvironment, &testQuitRequested};
}

}  // namespace host_test
