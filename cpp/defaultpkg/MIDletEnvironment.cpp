// PLACEHOLDER environment (see MIDletEnvironment.h): a minimal application that shows a plain
// "starting" frame, repainted by a frame task every 60 ms while it runs. It pauses when the host
// pauses it and resumes at the next key press.
#include "cpp/defaultpkg/MIDletEnvironment.h"

#include "host/graphics/Anchor.h"
#include "host/graphics/Display.h"
#include "host/graphics/GameCanvas.h"
#include "runtime/util/Timer.h"

namespace {

constexpr int32_t kFramePeriodMs = 60;
constexpr int32_t kBackgroundColour = 0x10202C;
constexpr int32_t kTextColour = 0xE8E8E8;

class StartingCanvas final : public GameCanvas {
public:
    // Paints the frame and shows it.
    void paintStartingFrame() {
        Ref<Graphics> graphics = getGraphics();
        if (!graphics) return;
        const int32_t width = frameBufferWidth();
        const int32_t height = frameBufferHeight();
        graphics->setClip(0, 0, width, height);
        graphics->setColor(kBackgroundColour);
        graphics->fillRect(0, 0, width, height);
        graphics->setColor(kTextColour);
        graphics->drawStringLiteral(u"starting", width / 2, height / 2, Anchor::HCENTER | Anchor::BASELINE);
        flushGraphics();
    }

    void showNotify() override { paintStartingFrame(); }
    void sizeChanged(int32_t width, int32_t height) override {
        GameCanvas::sizeChanged(width, height);
        paintStartingFrame();
    }
    int32_t keyPressed(int32_t keyCode) override;

    void setOnKey(void (*onKey)(void*), void* context) {
        onKey_ = onKey;
        onKeyContext_ = context;
    }

private:
    void (*onKey_)(void*) = nullptr;
    void* onKeyContext_ = nullptr;
};

int32_t StartingCanvas::keyPressed(int32_t) {
    if (onKey_ != nullptr) onKey_(onKeyContext_);
    return 0;
}

class FrameTask final : public TimerTask {
public:
    explicit FrameTask(Ref<StartingCanvas> canvas) : canvas_(std::move(canvas)) {}
    void run() override { canvas_->paintStartingFrame(); }

private:
    Ref<StartingCanvas> canvas_;
};

class StartingApplication final : public MIDlet {
public:
    ~StartingApplication() override {
        stopFrames();
        if (canvas_) canvas_->setOnKey(nullptr, nullptr);
    }

    void startApp() override {
        if (started_) return;
        started_ = true;
        canvas_ = makeRef<StartingCanvas>();
        canvas_->setOnKey(&StartingApplication::resumeFromKey, this);
        timer_ = makeRef<Timer>();
        Display::getDisplay(VirtualRef<MIDlet>(this))->setCurrent(canvas_);
        startFrames();
    }
    void pauseApp() override { stopFrames(); }
    void destroyApp(int32_t) override { stopFrames(); }

private:
    static void resumeFromKey(void* self) { static_cast<StartingApplication*>(self)->startFrames(); }

    void startFrames() {
        if (frameTask_ || !timer_) return;
        frameTask_ = makeRef<FrameTask>(canvas_);
        timer_->schedulePeriodic(frameTask_, 0, kFramePeriodMs);
    }
    void stopFrames() {
        if (!frameTask_) return;
        frameTask_->cancel();
        frameTask_.clear();
    }

    bool started_ = false;
    Ref<StartingCanvas> canvas_;
    Ref<Timer> timer_;
    VirtualRef<TimerTask> frameTask_;
};

}  // namespace

VirtualRef<MIDlet> MIDletEnvironment::start() {
    return makeRef<StartingApplication>();
}

void MIDletEnvironment::exit(VirtualRef<MIDlet> application) {
    application.clear();
}

bool MIDletEnvironment::quitRequested(MIDlet&) {
    return false;
}

ApplicationEnvironment MIDletEnvironment::hostEnvironment() {
    return ApplicationEnvironment{&MIDletEnvironment::start, &MIDletEnvironment::exit,
                                  &MIDletEnvironment::quitRequested};
}
