/*
 * Forwards each step of a frame to the sound manager, the flow clock, the screen engine or the key
 * state. Callers reach the steps through frameServices(), which picks the installed table or,
 * without one, the standard table kept here.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/FrameServices.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace {

FrameServices standardServices;
FrameServices* installedServices = nullptr;

}  // namespace

void FrameServices::updateSounds() {
    SoundManager::update();
}

// The leading :: in the body names the free function; without it the method would call itself
// without end.
void FrameServices::updateFlowClock() {
    ::updateFlowClock();
}

void FrameServices::updateCurrentScreen() {
    ScreenFlow::updateCurrentScreen();
}

void FrameServices::endKeyFrame() {
    KeyState::endFrame();
}

void FrameServices::setClipRect(Graphics& graphics, int32_t width, int32_t height) {
    graphics.setClip(0, 0, width, height);
}

void FrameServices::paintCurrentScreen(Ref<Graphics> graphics) {
    ScreenFlow::paintCurrentScreen(std::move(graphics));
}

int32_t FrameServices::handleScreenKey(int32_t code) {
    return ScreenFlow::handleScreenKey(code);
}

FrameServices& frameServices() {
    return installedServices != nullptr ? *installedServices : standardServices;
}

void setFrameServices(FrameServices* services) {
    // Only the pointer is kept, so the table has to outlive its installation.
    installedServices = services;
}
