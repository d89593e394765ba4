#include "cpp/defaultpkg/AppNorvikVesk/flow/CanvasPaint.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/MainApplication.h"

namespace {

constexpr int32_t kPanelColour = 0xFFFFFF;

}  // namespace

void paintCanvas(Ref<Graphics> graphics, int32_t width, int32_t height) {
    MainStatics& s = mainStatics();
    if (s.GameState == GameStates::PAUSED) {
        paintPauseOverlay(std::move(graphics));
        return;
    }
    if (VirtualRef<MainApplication> application = mainObject()) application->onFrame(graphics, width, height);
    if (s.GameState == GameStates::PAUSED) paintPauseOverlay(std::move(graphics));
}

void paintPauseOverlay(Ref<Graphics> graphics) {
    if (!graphics) return;
    const int32_t width = graphics->getClipWidth();
    const int32_t height = graphics->getClipHeight();
    graphics->setColor(kPanelColour);
    graphics->fillRect(width / 8, height / 3, width - width / 4, height / 3);
}
