// The one seam between the handset calls of this layer and the machine below them. Two
// implementations exist, chosen at start-up: SdlBackend (a real window, keyboard, mouse and sound)
// and HeadlessBackend (a virtual clock, a script of events, frames and sound kept for inspection).
// The window, message, DirectDraw and wave-out calls are written once on top of this interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

namespace platform {

// One presented frame: rows of `width` pixels, `pitch` bytes apart, 16-bit RGB565 or 32-bit XRGB8888.
struct FrameView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int bitCount = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool isHeadless() const = 0;

    // Clock: the value behind GetTickCount. Any thread.
    virtual DWORD tickCount() = 0;
    // Sleeps the main thread for a while (the virtual clock just moves on in the headless backend).
    virtual void sleepMainThread(DWORD milliseconds) = 0;

    // Hands every input event that has arrived, or that has come due, to the message layer
    // (platform/InputEvents.h). Main thread.
    virtual void pollEvents() = 0;
    // Blocks the main thread until wake() is called, an event arrives, or the tick count reaches
    // `deadline` (platform::kNoDeadline: no limit). The headless backend moves its clock forward to
    // the deadline or to the next script event instead of blocking.
    virtual void waitForEvents(DWORD deadline) = 0;
    // Ends a waitForEvents early; called by any thread after posting a message.
    virtual void wake() = 0;

    // The one visible window. Created hidden.
    virtual bool openWindow(const std::u16string& title, int width, int height) = 0;
    virtual void closeWindow() = 0;
    virtual void showWindow(bool visible) = 0;
    // Brings the window to the front (restoring it when minimised) / sends it behind the others.
    virtual void raiseWindow() = 0;
    virtual void lowerWindow() = 0;
    // Shows a frame; the backend keeps it to show again when the window needs repainting.
    virtual void present(const FrameView& frame) = 0;
    // The same for a frame whose pixels live in `memory` (the screen's own surface, which is what
    // the screen shows): a backend may hold on to that memory as its frame instead of copying it.
    virtual void presentShared(const FrameView& frame, std::shared_ptr<const uint8_t> memory) {
        (void)memory;
        present(frame);
    }
    virtual void showMessageBox(const std::string& caption, const std::string& text) = 0;

    // Sound output: 22050 Hz, mono, signed 16-bit samples. openAudio answers false when no device
    // can be had. Samples are counted from the open; samplesPlayed never passes samples queued.
    virtual bool openAudio() = 0;
    virtual void closeAudio() = 0;
    virtual void queueAudio(const int16_t* samples, size_t count) = 0;
    // Drops every queued sample that has not been played yet (they count as played).
    virtual void clearAudio() = 0;
    virtual uint64_t samplesPlayed() = 0;
    // The tick count at which the sample count played reaches `sampleCount` (an estimate for a
    // real device; exact on the virtual clock).
    virtual DWORD tickWhenPlayed(uint64_t sampleCount) = 0;
};

constexpr int kAudioSampleRate = 22050;

// The running backend. Calling it before startPlatform or installBackend (or after the backend was
// stopped) is a fault of the caller: it prints what is missing and aborts the program.
Backend& backend();
bool hasBackend();
// Replaces the running backend (null stops it).
void installBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
