// The application's FrameDriver part: the frame timer, the frame task, and one tick and paint.
#include "cpp/defaultpkg/AppNorvikVesk/core/FrameServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/FrameTask.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/MainApplication.h"

void MainApplication::createTimer() {
    frameTimer_ = makeRef<Timer>();
}

// The task is created even when there is no timer, but it is then scheduled nowhere and no frame
// runs, so createTimer has to come first.
void MainApplication::startFrameTask() {
    frameTask_ = makeRef<FrameTask>();
    if (!frameTimer_) return;
    const int64_t period = mainStatics().FRAME_PERIOD_MS;
    frameTimer_->schedulePeriodic(frameTask_, period, period);
}

void MainApplication::stopFrameTask() {
    // Clearing the reference after the cancel makes a second stop do nothing.
    if (!frameTask_) return;
    frameTask_->cancel();
    frameTask_.clear();
}

// Answers -1 when no command is posted, otherwise what handleScreenKey answers for it. While the
// game is paused, the counter, sounds, flow clock, screen update and key frame all stand still,
// but painting and the posted command go on.
int32_t MainApplication::onFrame(Ref<Graphics> graphics, int32_t width, int32_t height) {
    MainStatics& s = mainStatics();
    FrameServices& services = frameServices();
    if (s.GameState != GameStates::PAUSED) {
        const int32_t frame = s.frameCounter;
        // The sum is taken unsigned so that the counter wraps from the largest int32 to the
        // smallest instead of overflowing. The tick gets the value from before the step.
        s.frameCounter = static_cast<int32_t>(static_cast<uint32_t>(frame) + 1);
        onFrameTick(frame);
        services.updateSounds();
        services.updateFlowClock();
        services.updateCurrentScreen();
        services.endKeyFrame();
    }
    // The clip has to be set before the paint call, which moves the reference away.
    if (graphics) services.setClipRect(*graphics, width, height);
    services.paintCurrentScreen(std::move(graphics));
    // Read after the tick and the paint, so a command posted by either is handled in this same
    // frame.
    if (s.postedCommand == ScreenFlow::NO_COMMAND) return -1;
    return services.handleScreenKey(s.postedCommand);
}

void MainApplication::paintHook(Ref<Graphics>) {}

// Answers 1 when the key was taken and 0 when it was not. A paused game takes every key, but only
// the left soft key resumes it.
int32_t MainApplication::onKeyPressed(int32_t keyCode) {
    constexpr int32_t kLeftSoftKey = 112;
    constexpr int32_t kRightSoftKey = 113;
    MainStatics& s = mainStatics();
    if (s.GameState == GameStates::PAUSED) {
        if (keyCode == kLeftSoftKey) {
            resumePausedGame(0);
            onResume();
        }
        return 1;
    }
    if (!s.commandSlots) return 0;
    const IntArray& slots = *s.commandSlots;
    int32_t taken = 0;
    switch (keyCode) {
        case kLeftSoftKey:
            // Slot 0 goes before slot 5 for this key. The comma drops the handler's answer, so the
            // key counts as taken whatever the handler returns.
            if (slots[0] != ScreenFlow::EMPTY_COMMAND_SLOT)
                return (frameServices().handleScreenKey(slots[0]), 1);
            taken = slots[5];
            break;
        case kRightSoftKey:
            if (slots[1] != ScreenFlow::EMPTY_COMMAND_SLOT)
                return (frameServices().handleScreenKey(slots[1]), 1);
            taken = slots[3];
            break;
        // Key code 0 shares slot 3 with the right soft key's second choice, but does not look at
        // slot 1 first.
        case 0:
            taken = slots[3];
            break;
        default:
            return 0;
    }
    if (taken == ScreenFlow::EMPTY_COMMAND_SLOT) return 0;
    frameServices().handleScreenKey(taken);
    return 1;
}
