/*
 * Runs the program from a script on a virtual clock, with no screen or sound device. waitForEvents
 * moves the clock to the next due moment, and pollEvents then hands the script events that have
 * come due to the input functions. present and presentShared both end in frameShown, which numbers
 * the frame and may write it as a PNG. Sound is only arithmetic: queueAudio lays stretches of
 * samples along the clock, and samplesPlayed and tickWhenPlayed work out positions from them.
 */
#include "platform/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Clock.h"
#include "platform/FramePng.h"
#include "platform/InputEvents.h"
#include "platform/PlatformInternals.h"
#include "platform/Power.h"
#include "platform/ProgramEnd.h"
#include "platform/Registry.h"
#include "platform/Utf8Codec.h"
#include "platform/WavWriter.h"

namespace platform {

HeadlessBackend::HeadlessBackend(HeadlessSettings settings) : settings_(std::move(settings)) {}

HeadlessBackend::~HeadlessBackend() {
    writeAudioCapture();
}

// Events that come due during the sleep are not delivered here; they wait for the next pollEvents.
void HeadlessBackend::sleepMainThread(DWORD milliseconds) {
    now_ += milliseconds;
}

void HeadlessBackend::pollEvents() {
    const auto& events = settings_.script.events;
    // The index moves on before deliver runs, so End and Kill can set it to the end of the list
    // and stop this loop.
    while (nextEvent_ < events.size() && !tickBefore(now_.load(), events[nextEvent_].time)) {
        deliver(events[nextEvent_++]);
    }
    if (takeTerminationRequest() && !runEnded_) endRun();
    // An empty script counts as done, so with endWhenScriptDone set the first poll ends the run.
    if (settings_.endWhenScriptDone && scriptDone() && !runEnded_) endRun();
}

void HeadlessBackend::waitForEvents(DWORD deadline) {
    // Reading the wake also clears it, so several wakes before a wait end just that one wait, and
    // the clock stays where it is.
    if (wakePending_.exchange(false)) return;
    DWORD target = deadline;
    // The earlier time wins: with a deadline of 500 and an event at 300 the clock stops at 300.
    // kNoDeadline is tested by itself because it marks the lack of a time and must not be compared
    // as one.
    if (!scriptDone()) {
        DWORD eventTime = settings_.script.events[nextEvent_].time;
        if (target == kNoDeadline || tickBefore(eventTime, target)) target = eventTime;
    }
    if (target == kNoDeadline) {
        // Nothing will ever happen again: end the run rather than wait for ever.
        if (!runEnded_) {
            endRun();
        } else {
            // The close was already asked for and the program still waits with nothing due, so the
            // quit message is posted directly.
            PostQuitMessage(0);
        }
        return;
    }
    if (tickBefore(now_.load(), target)) now_.store(target);
}

void HeadlessBackend::deliver(const ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    auto x = static_cast<int>(event.first);
    auto y = static_cast<int>(event.second);
    switch (event.kind) {
        case Kind::KeyDown:
            inputKeyDown(static_cast<UINT>(event.first));
            break;
        case Kind::KeyUp:
            inputKeyUp(static_cast<UINT>(event.first));
            break;
        case Kind::StylusDown:
            inputStylusDown(x, y);
            break;
        case Kind::StylusMove:
            inputStylusMove(x, y);
            break;
        case Kind::StylusUp:
            inputStylusUp(x, y);
            break;
        case Kind::FocusGained:
            inputFocusGained();
            break;
        case Kind::FocusLost:
            inputFocusLost();
            break;
        case Kind::Power:
            deliverPowerNotification(PBT_TRANSITION, static_cast<DWORD>(event.first));
            break;
        case Kind::Phone:
            setPhoneStatus(static_cast<DWORD>(event.first));
            break;
        case Kind::Resize:
            inputScreenResized(x, y);
            break;
        case Kind::Shot:
            writeShot(event.name + ".png");
            break;
        case Kind::Close:
            inputCloseRequested();
            break;
        case Kind::End:
            nextEvent_ = settings_.script.events.size();  // lines after the end are not carried out
            endRun();
            break;
        case Kind::Kill:
            // Matters when settings_.kill returns: the rest of the script is then dropped.
            nextEvent_ = settings_.script.events.size();
            if (settings_.kill != nullptr) {
                settings_.kill();
            } else {
                std::_Exit(KILLED_EXIT_CODE);
            }
            break;
    }
}

// The flag is set first, so whatever the close request sets off already finds the run ended.
// Kind::Close makes the same request without the flag, so the script goes on after it.
void HeadlessBackend::endRun() {
    runEnded_ = true;
    inputCloseRequested();
}

bool HeadlessBackend::openWindow(const std::u16string&, int, int) {
    windowOpen_ = true;
    windowVisible_ = false;
    return true;
}

void HeadlessBackend::closeWindow() {
    windowOpen_ = false;
    windowVisible_ = false;
}

void HeadlessBackend::present(const FrameView& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
    // The pixels are only lent for the call: they are copied, rows packed, into a buffer kept
    // from frame to frame.
    const int rowBytes = frame.width * (frame.bitCount / 8);
    lastFrameMemory_.reset();
    if (!copiedFrame_) copiedFrame_ = std::make_shared<std::vector<uint8_t>>();
    copiedFrame_->resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(frame.height));
    // Padding at the row ends is left out: 240 pixels of 16 bits with a pitch of 512 become rows
    // of 480 bytes.
    for (int row = 0; row < frame.height; ++row) {
        std::memcpy(copiedFrame_->data() + static_cast<size_t>(rowBytes) * static_cast<size_t>(row),
                    frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch, static_cast<size_t>(rowBytes));
    }
    lastFrame_ = frame;
    lastFrame_.pixels = copiedFrame_->data();
    lastFrame_.pitch = rowBytes;
    lastFrameMemory_ = std::shared_ptr<const uint8_t>(copiedFrame_, copiedFrame_->data());
    frameShown();
}

void HeadlessBackend::presentShared(const FrameView& frame, std::shared_ptr<const uint8_t> memory) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
    // Padded rows take the copying path, since lastFrame() promises packed ones.
    if (frame.pitch != frame.width * (frame.bitCount / 8)) return present(frame);
    lastFrame_ = frame;
    lastFrameMemory_ = std::move(memory);
    frameShown();
}

void HeadlessBackend::frameShown() {
    // Numbers start at 0 and count on even when nothing is written; with frameEvery 10, frames 0,
    // 10 and 20 are wanted.
    uint64_t number = framesPresented_++;
    bool wanted = settings_.frameList.contains(number) ||
                  (settings_.frameEvery > 0 && number % settings_.frameEvery == 0);
    if (wanted && !settings_.framesDir.empty()) {
        char name[48];
        std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(number));
        writeShot(name);
    }
}

// Does nothing without a directory or before the first frame. A failed write is only reported, and
// the run goes on.
void HeadlessBackend::writeShot(const std::string& fileName) {
    if (settings_.framesDir.empty() || lastFrame_.pixels == nullptr) return;
    std::string path = settings_.framesDir + "/" + fileName;
    if (!writeFramePng(path, lastFrame()))
        std::fprintf(stderr, "headless: cannot write frame %s\n", escapedForMessage(path).c_str());
}

void HeadlessBackend::showMessageBox(const std::string& caption, const std::string& text) {
    messageBoxes_.push_back(caption + "|" + text);
}

bool HeadlessBackend::openAudio() {
    audioOpen_ = true;
    return true;
}

void HeadlessBackend::closeAudio() {
    clearAudio();
    audioOpen_ = false;
}

void HeadlessBackend::queueAudio(const int16_t* samples, size_t count) {
    if (!audioOpen_ || count == 0) return;
    uint64_t start = nowMicros();
    if (!stretches_.empty()) {
        const Stretch& last = stretches_.back();
        // The end is rounded up: 100 samples at 22050 a second last 4535.1 microseconds and count
        // as 4536, so the next stretch cannot start too early.
        uint64_t lastEnd =
            last.startMicros + (last.count * 1000000u + kAudioSampleRate - 1) / kAudioSampleRate;
        if (lastEnd > start) start = lastEnd;
    }
    stretches_.push_back({samplesQueued_, count, start});
    samplesQueued_ += count;
    if (!settings_.audioCapturePath.empty()) captured_.insert(captured_.end(), samples, samples + count);
}

uint64_t HeadlessBackend::samplesPlayed() {
    uint64_t played = samplesDropped_;
    uint64_t now = nowMicros();
    // Stretches lie in order of start, so the first one not begun or not finished ends the search.
    // With firstSample 1000, count 441 and a start 10 ms ago, 220 samples are done and the result
    // is 1220.
    for (const Stretch& stretch : stretches_) {
        if (now < stretch.startMicros) break;
        uint64_t done = (now - stretch.startMicros) * kAudioSampleRate / 1000000u;
        played = stretch.firstSample + std::min(done, stretch.count);
        if (done < stretch.count) break;
    }
    // Stretches that are played out are forgotten, except the last one.
    while (stretches_.size() > 1 && stretches_.front().firstSample + stretches_.front().count <= played) {
        // The last stretch stays because the played count is worked out from it; with an empty
        // list the result would fall back to samplesDropped_.
        stretches_.pop_front();
    }
    return std::max(played, samplesDropped_);
}

void HeadlessBackend::clearAudio() {
    // Must be read before the stretches are cleared. With 1000 samples queued and 400 played, the
    // last 600 are cut from the capture.
    uint64_t played = samplesPlayed();
    uint64_t unplayed = samplesQueued_ - played;
    if (!settings_.audioCapturePath.empty() && unplayed <= captured_.size()) {
        captured_.resize(captured_.size() - unplayed);
    }
    stretches_.clear();
    samplesDropped_ = samplesQueued_;
}

DWORD HeadlessBackend::tickWhenPlayed(uint64_t sampleCount) {
    DWORD now = now_.load();
    if (sampleCount <= samplesPlayed()) return now;
    for (const Stretch& stretch : stretches_) {
        if (sampleCount <= stretch.firstSample + stretch.count) {
            // Both divisions round up so that samplesPlayed has reached sampleCount at the
            // returned tick. For 100 samples starting at 0, 4536 microseconds become 5 ms, when
            // 110 are done; at 4 ms it would be only 88.
            uint64_t micros =
                stretch.startMicros +
                ((sampleCount - stretch.firstSample) * 1000000u + kAudioSampleRate - 1) / kAudioSampleRate;
            return static_cast<DWORD>((micros + 999) / 1000);
        }
    }
    return now;  // never queued: nothing to wait for
}

bool HeadlessBackend::writeAudioCapture() {
    if (settings_.audioCapturePath.empty() || captureWritten_) return true;
    // Set before the write, so the destructor does not write the file again after an explicit
    // call.
    captureWritten_ = true;
    if (!writeWav(settings_.audioCapturePath, captured_, kAudioSampleRate)) {
        std::fprintf(stderr, "headless: cannot write %s\n",
                     escapedForMessage(settings_.audioCapturePath).c_str());
        return false;
    }
    return true;
}

}  // namespace platform
