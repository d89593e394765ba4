// The backend without window or sound device: a virtual millisecond clock that moves only while
// the main thread waits (to the next due time, script event or sound-buffer end), the events of a
// script (HeadlessScript.h) delivered when their time comes, frames kept in memory and written as
// PNG on request, and the sound played kept for a WAV file. A script that runs out ends the run.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/HeadlessScript.h"

namespace platform {

struct HeadlessSettings {
    HeadlessScript script;
    std::string framesDir;         // empty: frames are not written
    std::set<uint64_t> frameList;  // frame numbers to write
    uint64_t frameEvery = 0;       // 0: only the listed frames
    std::string audioCapturePath;  // empty: no WAV file
    // Without a script the run goes on until the program ends it (for tests of single calls).
    bool endWhenScriptDone = true;
    // What the script's kill does; unset, the process exits at once with KILLED_EXIT_CODE, without
    // destructors, exit handlers or flushed files (tests of the backend put their own here).
    void (*kill)() = nullptr;
};

// The exit code of a run ended by the script's kill (as a shell reports a process ended by SIGKILL).
constexpr int KILLED_EXIT_CODE = 137;

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessSettings settings);
    ~HeadlessBackend() override;

    bool isHeadless() const override { return true; }
    DWORD tickCount() override { return now_.load(); }
    void sleepMainThread(DWORD milliseconds) override;
    void pollEvents() override;
    void waitForEvents(DWORD deadline) override;
    void wake() override { wakePending_.store(true); }

    bool openWindow(const std::u16string& title, int width, int height) override;
    void closeWindow() override;
    void showWindow(bool visible) override { windowVisible_ = visible; }
    void raiseWindow() override {}
    void lowerWindow() override {}
    void present(const FrameView& frame) override;
    void presentShared(const FrameView& frame, std::shared_ptr<const uint8_t> memory) override;
    void showMessageBox(const std::string& caption, const std::string& text) override;

    bool openAudio() override;
    void closeAudio() override;
    void queueAudio(const int16_t* samples, size_t count) override;
    void clearAudio() override;
    uint64_t samplesPlayed() override;
    DWORD tickWhenPlayed(uint64_t sampleCount) override;

    // For tests and the end-to-end runs.
    void advanceClock(DWORD milliseconds) { now_ += milliseconds; }
    uint64_t framesPresented() const { return framesPresented_; }
    // The last frame shown (rows packed, pitch = width × bytes per pixel); without pixels before
    // the first. A frame of the screen's surface is held, not copied: the surface is the screen.
    FrameView lastFrame() const { return lastFrame_; }
    bool windowOpen() const { return windowOpen_; }
    bool windowVisible() const { return windowVisible_; }
    const std::vector<int16_t>& capturedSamples() const { return captured_; }
    const std::vector<std::string>& messageBoxes() const { return messageBoxes_; }
    bool scriptDone() const { return nextEvent_ >= settings_.script.events.size(); }
    // Writes the captured sound when a capture file was asked for; false when it cannot be written.
    bool writeAudioCapture();

private:
    void deliver(const ScriptEvent& event);
    void endRun();
    void writeShot(const std::string& fileName);

    HeadlessSettings settings_;
    std::atomic<DWORD> now_{0};
    std::atomic<bool> wakePending_{false};
    size_t nextEvent_ = 0;
    bool runEnded_ = false;
    bool windowOpen_ = false;
    bool windowVisible_ = false;

    // Counts the frame and writes it when it was asked for.
    void frameShown();

    uint64_t framesPresented_ = 0;
    FrameView lastFrame_;
    std::shared_ptr<const uint8_t> lastFrameMemory_;     // what lastFrame_'s pixels live in
    std::shared_ptr<std::vector<uint8_t>> copiedFrame_;  // for frames whose pixels are only lent
    std::vector<std::string> messageBoxes_;

    // Sound: every stretch of samples plays from the later of its queueing and the end of the one
    // before, at 22050 samples a second of virtual time (kept in microseconds).
    struct Stretch {
        uint64_t firstSample;
        uint64_t count;
        uint64_t startMicros;
    };
    uint64_t nowMicros() const { return static_cast<uint64_t>(now_.load()) * 1000u; }
    bool audioOpen_ = false;
    std::deque<Stretch> stretches_;
    uint64_t samplesQueued_ = 0;
    uint64_t samplesDropped_ = 0;  // played-as-dropped by clearAudio
    std::vector<int16_t> captured_;
    bool captureWritten_ = false;
};

// The running backend when it is the headless one, else null.
HeadlessBackend* headlessBackend();

}  // namespace platform
