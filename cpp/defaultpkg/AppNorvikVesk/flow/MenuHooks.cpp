/*
 * Small menu hooks that act on shared state (the background cache, the music, the About page, the
 * remembered selection) and all answer 0. flipAboutPage is the one with a sequence of steps: it
 * stores the new page before the text is fetched again.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListModels.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace MenuHooks {

namespace {

constexpr int32_t kMenuBackground = 0;
// MoveDirection bits of KeyState::directionBits.
constexpr int32_t kRightBit = 2;
constexpr int32_t kLeftBit = 8;

}  // namespace

int32_t redrawAndPlayMenuMusic(HookContext& context) {
    redrawBackground(context);
    return playMenuMusic(context);
}

int32_t redrawBackground(HookContext&) {
    invalidateBackground(kMenuBackground);
    return 0;
}

int32_t resetAboutPage(HookContext&) {
    screenHookState().aboutPage = 0;
    return 0;
}

int32_t playMenuMusic(HookContext&) {
    SoundManager::playMusic(HookSound::MENU_MUSIC);
    return 0;
}

int32_t releaseConfig(HookContext&) {
    clearConfigTable();
    return 0;
}

int32_t forgetListSelection(HookContext&) {
    mainStatics().lastPaintedListSelection = -1;
    return 0;
}

int32_t flipAboutPage(HookContext& context) {
    const int32_t held = KeyState::directionBits(0);
    // Left and right held together cancel out to 0, which leaves the page alone.
    const int32_t step = ((held & kRightBit) != 0 ? 1 : 0) - ((held & kLeftBit) != 0 ? 1 : 0);
    if (step == 0) return 0;
    constexpr int32_t count = ListModels::ABOUT_PAGE_COUNT;
    int32_t& page = screenHookState().aboutPage;
    // Adding count first keeps the remainder from going negative: with three pages, page 0 and
    // step -1 give (0 + 3 - 1) % 3 = 2.
    page = ((page + count + step) % count + count) % count;
    // The new page counts as a changed selection, even if the row number is the same.
    forgetListSelection(context);
    refreshCurrentText();
    // The hook runs every frame, so the directions are consumed once a page has turned.
    for (int32_t direction : {KeyState::DIRECTION_UP, KeyState::DIRECTION_DOWN, KeyState::DIRECTION_LEFT,
                              KeyState::DIRECTION_RIGHT})
        KeyState::consumeAction(direction);
    mainStatics().postedCommand = ScreenFlow::PAGE_CHANGED_KEY;
    ScreenFlow::requestRepaint(true);
    return 0;
}

}  // namespace MenuHooks
