// A fresh headless platform for each test: no windows, an empty queue, a virtual clock at 0.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/HeadlessBackend.h"
#include "platform/Options.h"
#include "platform/PlatformInternals.h"
#include "platform/Registry.h"
#include "platform/Windows.h"

namespace platform_test {

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message a test window's procedure receives, in order.
inline std::vector<RecordedMessage>& received() {
    static std::vector<RecordedMessage> messages;
    return messages;
}

inline LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received().push_back({window, message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless({}); }
    void TearDown() override {
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
    }

    void startHeadless(platform::HeadlessSettings settings, bool endWhenScriptDone = false) {
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
        platform::markMainThread();
        platform::setScreenSize(480, 800);
        settings.endWhenScriptDone = endWhenScriptDone;
        platform::installBackend(std::make_unique<platform::HeadlessBackend>(std::move(settings)));
        headless = platform::headlessBackend();
        platform::resetRegistry();
        received().clear();
    }

    // Registers the test class (once per test) and creates a window of it.
    HWND createWindow(const char16_t* title = u"Glyphrunner - The Sunken Riddles") {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = recordingProcedure;
        windowClass.lpszClassName = u"vesk";
        RegisterClassW(&windowClass);
        HWND window =
            CreateWindowExW(0, u"vesk", title, 0, 0, 0, 480, 800, nullptr, nullptr, nullptr, nullptr);
        received().clear();
        return window;
    }

    // Takes every waiting message (without waiting) and dispatches it; answers their numbers.
    std::vector<UINT> drainMessages() {
        std::vector<UINT> numbers;
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            numbers.push_back(message.message);
            if (message.message != WM_QUIT) DispatchMessageW(&message);
        }
        return numbers;
    }

    platform::HeadlessBackend* headless = nullptr;
};

}  // namespace platform_test
