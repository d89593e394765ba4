// The screen hooks of the menus: the menu music and backgrounds, the About view's pages, the
// configuration table's release and the list selection that the painters remember.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace MenuHooks {

// Action 83: the background drawn again and the menu music.
int32_t redrawAndPlayMenuMusic(HookContext& context);
// Action 84: the background drawn again.
int32_t redrawBackground(HookContext& context);
// Action 85: the About view opens on its first page.
int32_t resetAboutPage(HookContext& context);
// Action 89: the menu music.
int32_t playMenuMusic(HookContext& context);
// Action 90: the configuration table is released.
int32_t releaseConfig(HookContext& context);
// Action 94: the list painters take the selection as changed at their next paint.
int32_t forgetListSelection(HookContext& context);
// Action 106, every frame of the About view: LEFT or RIGHT turns the page, wrapping both ways; the
// view takes its text again and PAGE_CHANGED_KEY is posted. Both or neither held: nothing.
int32_t flipAboutPage(HookContext& context);

}  // namespace MenuHooks
