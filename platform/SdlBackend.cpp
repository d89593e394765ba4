#include "platform/SdlBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Clock.h"
#include "platform/InputEvents.h"
#include "platform/PlatformInternals.h"
#include "platform/SdlKeyMap.h"
#include "platform/Utf8Codec.h"
#include "platform/WindowFit.h"

namespace platform {

namespace {

constexpr char kHeadlessHint[] = " (--backend headless runs without one)";

// SDL's video drivers that show nothing. SDL falls back to one of them when it reaches no display;
// the program then takes one only when the user asks for it through SDL's own setting.
bool showsNothing(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

bool driverChosenByUser() {
    return isSet("SDL_VIDEODRIVER");
}

constexpr char kNoDisplay[] =
    "cannot open the display: no display was found (see DISPLAY or WAYLAND_DISPLAY; SDL_VIDEODRIVER chooses "
    "a video driver)";

}  // namespace

SdlBackend::SdlBackend(const PlatformOptions& options) : options_(options) {}

SdlBackend::~SdlBackend() {
    closeAudio();
    closeWindow();
    if (started_) SDL_Quit();
}

bool SdlBackend::start(std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a display to reach SDL would only end up on a driver that shows nothing.
    if (!driverChosenByUser() && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        error = std::string(kNoDisplay) + kHeadlessHint;
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError() + kHeadlessHint;
        return false;
    }
    started_ = true;
    if (!driverChosenByUser() && showsNothing(SDL_GetCurrentVideoDriver())) {
        error = std::string(
                    "cannot open the display: no display was found (see DISPLAY or WAYLAND_DISPLAY; "
                    "SDL_VIDEODRIVER chooses a video driver)") +
                kHeadlessHint;
        return false;
    }
    wakeEventType_ = SDL_RegisterEvents(1);
    return true;
}

DWORD SdlBackend::tickCount() {
    return bootTickCount();
}

void SdlBackend::sleepMainThread(DWORD milliseconds) {
    SDL_Delay(milliseconds);
}

void SdlBackend::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        handle(event);
}

void SdlBackend::waitForEvents(DWORD deadline) {
    if (wakePending_.exchange(false)) return;
    if (deadline == kNoDeadline) {
        SDL_WaitEvent(nullptr);
        return;
    }
    auto left = static_cast<int32_t>(deadline - tickCount());
    if (left > 0) SDL_WaitEventTimeout(nullptr, left);
}

void SdlBackend::wake() {
    if (!started_ || wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEventType_;
    SDL_PushEvent(&event);
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            inputCloseRequested();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    inputFocusGained();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    inputFocusLost();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            UINT key = virtualKeyFromSdl(event.key.keysym.sym);
            if (key == 0) break;
            if (event.type == SDL_KEYDOWN) {
                inputKeyDown(key, event.key.repeat != 0);
            } else {
                inputKeyUp(key);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            int x = 0, y = 0;
            stylusPoint(event.button.x, event.button.y, x, y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                stylusDown_ = true;
                inputStylusDown(x, y);
            } else if (stylusDown_) {
                stylusDown_ = false;
                inputStylusUp(x, y);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (stylusDown_ && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                int x = 0, y = 0;
                stylusPoint(event.motion.x, event.motion.y, x, y);
                inputStylusMove(x, y);
            }
            break;
        default:
            if (event.type == wakeEventType_) wakePending_.store(false);
            break;
    }
}

// Mouse positions arrive in screen pixels already when a renderer's logical size maps them, and
// in window pixels when frames go into the window surface; positions on the letterbox borders
// are pulled onto the screen's edge.
void SdlBackend::stylusPoint(int x, int y, int& screenX, int& screenY) const {
    if (windowSurface_ != nullptr) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        const SDL_Rect shown = letterboxPlacement(windowWidth, windowHeight, screenWidth(), screenHeight());
        if (shown.w > 0 && shown.h > 0) {
            // The screen pixel under the centre of the window pixel.
            x = static_cast<int>((int64_t{x - shown.x} * 2 + 1) * screenWidth() / (int64_t{shown.w} * 2));
            y = static_cast<int>((int64_t{y - shown.y} * 2 + 1) * screenHeight() / (int64_t{shown.h} * 2));
        }
    }
    screenX = std::clamp(x, 0, std::max(0, screenWidth() - 1));
    screenY = std::clamp(y, 0, std::max(0, screenHeight() - 1));
}

bool SdlBackend::openWindow(const std::u16string& title, int width, int height) {
    if (window_ != nullptr) return true;
    DesktopArea desktop;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) desktop = {usable.x, usable.y, usable.w, usable.h};
    const WindowPlacement placement = placeWindow(width, height, options_.scale, desktop);
    if (!placement.notice.empty()) std::fprintf(stderr, "vesk: %s\n", placement.notice.c_str());
    // Whole multiples keep the pixels sharp; a screen shrunk to fit the desktop is smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, placement.width % width == 0 ? "nearest" : "linear");
    const int x = placement.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : placement.x;
    const int y = placement.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : placement.y;
    window_ = SDL_CreateWindow(utf16ToUtf8Lenient(title).c_str(), x, y, placement.width, placement.height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        std::fprintf(stderr, "vesk: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr || rendersInSoftware(renderer_)) {
        // No graphics processor to draw with: the window's own surface is far cheaper than a
        // renderer that rasterises the whole window on the processor for every frame.
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        windowSurface_ = std::make_unique<SdlWindowSurface>(window_);
        return true;
    }
    SDL_RenderSetLogicalSize(renderer_, width, height);
    return true;
}

void SdlBackend::closeWindow() {
    windowSurface_.reset();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureWidth_ = textureHeight_ = textureBits_ = 0;
}

void SdlBackend::showWindow(bool visible) {
    if (window_ == nullptr) return;
    if (visible) {
        SDL_ShowWindow(window_);
    } else {
        SDL_HideWindow(window_);
    }
}

void SdlBackend::raiseWindow() {
    if (window_ == nullptr) return;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlBackend::lowerWindow() {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

void SdlBackend::present(const FrameView& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
    if (windowSurface_ != nullptr) {
        if (windowSurface_->show(frame)) ++framesPresented_;
        return;
    }
    if (renderer_ == nullptr) return;
    if (texture_ == nullptr || textureWidth_ != frame.width || textureHeight_ != frame.height ||
        textureBits_ != frame.bitCount) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        Uint32 format = frame.bitCount == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        texture_ =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        if (texture_ == nullptr) return;
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
        textureBits_ = frame.bitCount;
        SDL_RenderSetLogicalSize(renderer_, frame.width, frame.height);
    }
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch);
    ++framesPresented_;
    redraw();
}

// Shows the last frame again, scaled into the window: the texture keeps it; the window surface
// does not, so the screen's surface is shown anew.
void SdlBackend::redraw() {
    if (windowSurface_ != nullptr) {
        showSurfaceAgain();
        return;
    }
    if (renderer_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlBackend::showMessageBox(const std::string& caption, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), window_);
}

bool SdlBackend::openAudio() {
    if (audio_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // queued sound: SDL's own thread plays it, ours only queue
    SDL_AudioSpec obtained{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio_ == 0) {
        std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    samplesQueued_ = 0;
    samplesPlayedSeen_ = 0;
    SDL_PauseAudioDevice(audio_, 0);
    return true;
}

void SdlBackend::closeAudio() {
    if (audio_ == 0) return;
    SDL_CloseAudioDevice(audio_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = 0;
}

void SdlBackend::queueAudio(const int16_t* samples, size_t count) {
    if (audio_ == 0 || count == 0) return;
    if (SDL_QueueAudio(audio_, samples, static_cast<Uint32>(count * sizeof(int16_t))) == 0) {
        samplesQueued_ += count;
    }
}

void SdlBackend::clearAudio() {
    if (audio_ != 0) SDL_ClearQueuedAudio(audio_);
}

uint64_t SdlBackend::samplesPlayed() {
    if (audio_ == 0) return samplesQueued_;
    uint64_t waiting = SDL_GetQueuedAudioSize(audio_) / sizeof(int16_t);
    uint64_t played = samplesQueued_ - std::min(waiting, samplesQueued_);
    samplesPlayedSeen_ = std::max(samplesPlayedSeen_, played);
    return samplesPlayedSeen_;
}

DWORD SdlBackend::tickWhenPlayed(uint64_t sampleCount) {
    DWORD now = tickCount();
    uint64_t played = samplesPlayed();
    if (sampleCount <= played) return now;
    uint64_t waitMs = ((sampleCount - played) * 1000u + kAudioSampleRate - 1) / kAudioSampleRate;
    return now + static_cast<DWORD>(std::min<uint64_t>(waitMs, 60000));
}

}  // namespace platform
