/*
 * Changes the shown experience or clears a notice, then marks what must be redrawn: a step forgets
 * the painted list selection, and an acknowledgement requests a repaint.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ExperienceActions.h"

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace ExperienceActions {

namespace {

constexpr int32_t DIRECTIONS[] = {KeyState::DIRECTION_UP, KeyState::DIRECTION_DOWN, KeyState::DIRECTION_LEFT,
                                  KeyState::DIRECTION_RIGHT};

}  // namespace

void forgetListSelection() {
    mainStatics().lastPaintedListSelection = -1;
}

void browseExperiences() {
    const int32_t held = KeyState::directionBits(0);
    if (held == 0) return;
    // The bits in held were copied beforehand, so consuming the directions does not lose them.
    // This comes before the screen test, so a direction is used up on other screens too.
    for (int32_t direction : DIRECTIONS)
        KeyState::consumeAction(direction);
    if (mainStatics().currentScreen != ScreenId::ExperiencesView) return;
    const bool right = (held & MoveDirection::RIGHT) != 0;
    const bool left = (held & MoveDirection::LEFT) != 0;
    if (right == left) return;
    int32_t& shown = Experiences::statics().selectedExperience;
    // Adding COUNT - 1 steps back without a negative remainder: from 0, (0 + 11) % 12 gives 11.
    shown = (shown + (right ? 1 : Experiences::COUNT - 1)) % Experiences::COUNT;
    forgetListSelection();
}

void acknowledgeExperience() {
    Experiences::acknowledgeNewExperience();
    ScreenFlow::requestRepaint(true);
}

}  // namespace ExperienceActions
