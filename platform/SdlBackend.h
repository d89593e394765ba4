// The desktop backend on SDL2: one window (hidden until shown) that shows the screen through a
// streaming texture with a logical size, so it scales to any window size (or, where the renderer
// draws in software, through the window's own surface: SdlWindowSurface.h); keys as virtual keys
// (SdlKeyMap.h); the left mouse button as the stylus; focus changes and the close button as the
// handset's activation and close; sound through SDL_QueueAudio, drained by the device and
// accounted for on the main thread (no audio thread touches program state).
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/Options.h"
#include "platform/SdlWindowSurface.h"

namespace platform {

class SdlBackend : public Backend {
public:
    explicit SdlBackend(const PlatformOptions& options);
    ~SdlBackend() override;

    // Starts SDL's video and event parts; false with the reason when it cannot.
    bool start(std::string& error);

    bool isHeadless() const override { return false; }
    DWORD tickCount() override;
    void sleepMainThread(DWORD milliseconds) override;
    void pollEvents() override;
    void waitForEvents(DWORD deadline) override;
    void wake() override;

    bool openWindow(const std::u16string& title, int width, int height) override;
    void closeWindow() override;
    void showWindow(bool visible) override;
    void raiseWindow() override;
    void lowerWindow() override;
    void present(const FrameView& frame) override;
    void showMessageBox(const std::string& caption, const std::string& text) override;

    bool openAudio() override;
    void closeAudio() override;
    void queueAudio(const int16_t* samples, size_t count) override;
    void clearAudio() override;
    uint64_t samplesPlayed() override;
    DWORD tickWhenPlayed(uint64_t sampleCount) override;

    SDL_Window* window() const { return window_; }
    uint64_t framesPresented() const { return framesPresented_; }
    // True when frames go into the window surface rather than through a renderer.
    bool presentsThroughWindowSurface() const { return windowSurface_ != nullptr; }

private:
    void handle(const SDL_Event& event);
    void stylusPoint(int x, int y, int& screenX, int& screenY) const;
    void redraw();

    PlatformOptions options_;
    bool started_ = false;
    Uint32 wakeEventType_ = 0;
    std::atomic<bool> wakePending_{false};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0, textureBits_ = 0;
    std::unique_ptr<SdlWindowSurface> windowSurface_;
    bool stylusDown_ = false;
    uint64_t framesPresented_ = 0;

    SDL_AudioDeviceID audio_ = 0;
    uint64_t samplesQueued_ = 0;
    uint64_t samplesPlayedSeen_ = 0;
};

}  // namespace platform
