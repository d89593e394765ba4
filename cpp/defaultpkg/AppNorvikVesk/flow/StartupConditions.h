// The screen conditions that the application answers itself: the shared always-true and
// always-false numbers, and the conditions of the way from the program's start to the main menu
// (unsaved sound settings, the language questions, the start-up marker
// and the save store). Conditions have no side effects except the save-store probe, which creates its marker
// store.
#pragma once

#include <cstdint>
#include <optional>

class LanguageSelector;

namespace StartupConditions {

inline constexpr int32_t SETTINGS_CHANGED = 4;
inline constexpr int32_t HAS_LANGUAGE_CHOICE = 28;
inline constexpr int32_t LANGUAGE_SELECTION_CHANGED = 29;
inline constexpr int32_t NEEDS_LANGUAGE_CHOICE = 30;
inline constexpr int32_t IS_STARTUP_PENDING = 43;
inline constexpr int32_t CAN_OPEN_SAVE_STORE = 48;

// True for the numbers that always hold, false for those that never do, nothing for the rest.
std::optional<bool> fixedAnswer(int32_t condition);

// The answer when the condition is one of the above or a fixed one; nothing otherwise.
std::optional<bool> testStartupCondition(int32_t condition, LanguageSelector& languages);

}  // namespace StartupConditions
