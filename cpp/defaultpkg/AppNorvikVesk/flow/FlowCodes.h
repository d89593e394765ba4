// The encoding of the screen-flow tables that the game and the content compiler share: the codes
// handed to a screen in place of a user's key, the transition targets besides the screens, and
// the content types of a screen. Header only, so the content compiler needs no game library.
#pragma once

#include <cstdint>

namespace FlowCodes {

// Screens are 1 to 98; 0 is "no screen". The game enters FIRST_SCREEN when it starts.
inline constexpr int32_t SCREEN_LIMIT = 99;
inline constexpr int32_t FIRST_SCREEN = 83;

// Codes handed to a screen in place of a user's key.
inline constexpr int32_t TIMEOUT_KEY = 54;
inline constexpr int32_t ANY_KEY = 55;
inline constexpr int32_t HINT_KEY = 56;
inline constexpr int32_t INIT_FAILED_KEY = 57;
inline constexpr int32_t LOADING_DONE_KEY = 59;
inline constexpr int32_t STAGE_DONE_KEY = 61;
inline constexpr int32_t LOAD_FAILED_KEY = 62;
inline constexpr int32_t PAGE_CHANGED_KEY = 64;

// Transition targets besides the screens 1 to 98 and the macros (FIRST_MACRO_TARGET and above).
inline constexpr int32_t TARGET_NONE = 0;
inline constexpr int32_t TARGET_QUIT = -1;
inline constexpr int32_t TARGET_LIST_COMMAND = -2;
inline constexpr int32_t TARGET_STAY = -3;
inline constexpr int32_t TARGET_BACK = -4;
inline constexpr int32_t FIRST_MACRO_TARGET = 99;

// Content types of a screen (screen table column 2, byte 0).
inline constexpr int32_t CONTENT_TEXT = 1;
inline constexpr int32_t CONTENT_LIST = 2;
inline constexpr int32_t CONTENT_LOADING = 3;

}  // namespace FlowCodes
