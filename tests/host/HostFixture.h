// A fresh headless platform and a clean host for each test, with the recording test application
// installed as the environment.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "host/ApplicationEnvironment.h"
#include "host/ApplicationLifecycle.h"
#include "host/DirectDrawScreen.h"
#include "host/FocusOperations.h"
#include "host/HostState.h"
#include "host/HostWinMain.h"
#include "host/MainLoop.h"
#include "host/graphics/Display.h"
#include "host/graphics/ScreenPresenter.h"
#include "media/AudioDevice.h"
#include "media/WaveOutCalls.h"
#include "platform/HeadlessBackend.h"
#include "platform/PlatformInternals.h"
#include "platform/Registry.h"
#include "tests/host/HostTestApplication.h"

namespace host_test {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless({}); }

    void TearDown() override {
        if (heldApplication()) shutDownHost();
        if (HWND window = hostState().mainWindow.load()) DestroyWindow(window);
        cleanUp();
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
    }

    void startHeadless(platform::HeadlessSettings settings, bool endWhenScriptDone = false) {
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
        cleanUp();
        platform::markMainThread();
        platform::setScreenSize(480, 800);
        settings.endWhenScriptDone = endWhenScriptDone;
        platform::installBackend(std::make_unique<platform::HeadlessBackend>(std::move(settings)));
        headless = platform::headlessBackend();
        platform::resetRegistry();
        installApplicationEnvironment(testEnvironment());
    }

    // Brings the host up as the program's entry does, short of the power watch and the loop.
    void startHost() {
        ASSERT_EQ(initHost(nullptr), S_OK);
        startMidlet();
        ASSERT_TRUE(heldApplication());
        heldApplication()->startApp();
        onActivate();
        dispatchWaitingMessages();
        hostLog().clear();
    }

    HWND window() const { return hostState().mainWindow.load(); }

    // Runs main-loop passes until no message is left; answers the exit code when the quit came.
    std::optional<WPARAM> runPassesWhileMessagesWait() {
        MSG peeked{};
        while (PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
            if (std::optional<WPARAM> exitCode = runMainLoopPass()) return exitCode;
        }
        return std::nullopt;
    }

    // Dispatches every waiting message without running timers or the audio pump.
    static void dispatchWaitingMessages() {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT) DispatchMessageW(&message);
        }
    }

    platform::HeadlessBackend* headless = nullptr;

private:
    static void cleanUp() {
        // A start-up that failed keeps its phone-status notification (the program ends there);
        // close it so that it cannot reach the next test's window.
        if (hostState().phoneStatusNotification != nullptr) {
            RegistryCloseNotification(hostState().phoneStatusNotification);
        }
        resetHostState();
        resetAudioDevice();
        setWaveOutCalls(WaveOutCalls{});
        setScreenPresenter(nullptr);
        DirectDrawScreen::release();
        Display::releaseInstance();
        installApplicationEnvironment(ApplicationEnvironment{});
        hostLog().clear();
        testSettings() = TestApplicationSettings{};
    }
};

}  // namespace host_test
