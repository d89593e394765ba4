// What the game's code fixes about its screens and hooks that the flow tables must fit, as the
// content compiler and the whole-game tests need it: the template family of each catalogued
// screen, the model lists and the screens whose text the game composes, the pseudo keys each
// screen action posts, the conditions that always or never hold, and the actions and load jobs
// that start, restore or stop a puzzle.
#pragma once

#include <cstdint>
#include <vector>

namespace flowfacts {

// The template that paints a screen.
enum class Family {
    None,             // no screen (2 to 6, 8 to 13)
    Untemplated,      // the start-up screens (44, 51, 59 to 62, 82, 83)
    MainMenu,         // 1
    Menu,             // menus: 14, 24, 42, 46, 52, 80, 88
    ExperiencesMenu,  // 84
    Message,          // messages and questions
    TextView,         // 21, 81, 89, 90
    PagedView,        // 85, 97
    Busy,             // the loading screens
    Game,             // 7, 17, 45, 49
    AdventureRoom,    // 26, 28, 29, 30
    KeyGem,           // 27, 34, 35
    LevelResult,      // 31, 55, 56, 57, 86
    HighScores,       // 38, 58
    Intro,            // 20
    Outro,            // 79
    TreasureChamber,  // 36
    AdventureResult,  // 37
    Volume,           // 98
};

Family familyOf(int32_t screen);
// The nine list screens: main menu, menus and the experiences menu.
bool isListScreen(int32_t screen);
// The six screens whose list rows come from the game's list models.
bool isModelListScreen(int32_t screen);
// The screens whose text the game composes (static text 0).
bool hasComposedText(int32_t screen);
// The screens that show the web-address dialog's text (text screen 4 only).
bool isWebAddressDialog(int32_t screen);

// The pseudo keys an action posts while it runs as a screen's own action (the posts of play update
// that depend on the screen are included for that screen).
std::vector<int32_t> keysPostedBy(int32_t action, int32_t screen);
// Whether a condition always holds or never holds, whatever the game's state.
bool alwaysHolds(int32_t conditionByte);
bool neverHolds(int32_t conditionByte);

// Load jobs with a meaning for the flow.
inline constexpr int32_t kJobRestorePuzzle = 3;
inline constexpr int32_t kJobStartPuzzle = 4;
inline constexpr int32_t kJobMoreGamesItem = 10;
inline constexpr int32_t kJobLayouts = 13;

// Actions that start a puzzle (the level is laid out and ready), stop play, or show or hide the
// adventure room over a suspended puzzle.
bool startsPuzzle(int32_t action);
bool stopsPlay(int32_t action);
bool showsRoomView(int32_t action);
bool hidesRoomView(int32_t action);

// Numbers the flow rules name.
inline constexpr int32_t kGameScreen = 7;
inline constexpr int32_t kWaitForPauseScreen = 17;
inline constexpr int32_t kRoomViewCondition = 26;

}  // namespace flowfacts
