#include "FlowScreenFacts.h"

#include <algorithm>
#include <initializer_list>

#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"

namespace flowfacts {
namespace {

bool among(int32_t value, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

constexpr int32_t kConditionIdMask = 0x7F;
constexpr int32_t kConditionInverted = 0x80;
constexpr int32_t kLastCondition = 54;

// The conditions whose hook answers the same whatever the state.
bool trueHook(int32_t id) {
    return among(id, {5, 19, 32, 33, 39, 41, 42, 45, 46, 49});
}
bool falseHook(int32_t id) {
    return among(id, {1, 2, 3, 44, 50});
}

// Whether the id is answered without a hook (0 and above the last condition hold).
bool heldWithoutHook(int32_t id) {
    return id == 0 || id > kLastCondition;
}

}  // namespace

Family familyOf(int32_t screen) {
    if (screen == 1) return Family::MainMenu;
    if (among(screen, {14, 24, 42, 46, 52, 80, 88})) return Family::Menu;
    if (screen == 84) return Family::ExperiencesMenu;
    if (among(screen, {15, 16, 18, 19, 25, 33, 39, 40, 41, 47, 48, 50, 53, 54,
                       63, 67, 70, 72, 74, 76, 78, 87, 91, 92, 93, 94, 95, 96}))
        return Family::Message;
    if (among(screen, {21, 81, 89, 90})) return Family::TextView;
    if (among(screen, {85, 97})) return Family::PagedView;
    if (among(screen, {22, 23, 32, 43, 64, 65, 66, 68, 69, 71, 73, 75, 77})) return Family::Busy;
    if (among(screen, {7, 17, 45, 49})) return Family::Game;
    if (among(screen, {26, 28, 29, 30})) return Family::AdventureRoom;
    if (among(screen, {27, 34, 35})) return Family::KeyGem;
    if (among(screen, {31, 55, 56, 57, 86})) return Family::LevelResult;
    if (among(screen, {38, 58})) return Family::HighScores;
    if (screen == 20) return Family::Intro;
    if (screen == 79) return Family::Outro;
    if (screen == 36) return Family::TreasureChamber;
    if (screen == 37) return Family::AdventureResult;
    if (screen == 98) return Family::Volume;
    if (among(screen, {44, 51, 59, 60, 61, 62, 82, 83})) return Family::Untemplated;
    return Family::None;
}

bool isListScreen(int32_t screen) {
    const Family family = familyOf(screen);
    return family == Family::MainMenu || family == Family::Menu || family == Family::ExperiencesMenu;
}

bool isModelListScreen(int32_t screen) {
    return among(screen, {24, 42, 52, 80, 84, 88});
}

bool hasComposedText(int32_t screen) {
    return among(screen, {18, 19, 21, 25, 39, 47, 48, 50, 53, 63, 81, 85, 87, 90, 92, 93, 94, 96, 97});
}

bool isWebAddressDialog(int32_t screen) {
    return among(screen, {92, 93, 94});
}

std::vector<int32_t> keysPostedBy(int32_t action, int32_t screen) {
    using namespace FlowCodes;
    // The shared short delay and the result tally's end post the timeout key.
    if (among(action, {56, 57, 108, 72})) return {TIMEOUT_KEY};
    // The play update ends a level, asks for hints and, on the screen that waits for the board to
    // come to rest before a pause, posts the timeout key.
    if (action == 68) {
        if (screen == kWaitForPauseScreen) return {STAGE_DONE_KEY, HINT_KEY, TIMEOUT_KEY};
        return {STAGE_DONE_KEY, HINT_KEY};
    }
    // Animations, sequences and waits that end with the stage-done key; the key gem scoring also
    // asks for its hint.
    if (action == 42) return {STAGE_DONE_KEY, HINT_KEY};
    if (among(action, {25, 28, 30, 32, 34, 37, 45, 47, 80, 91})) return {STAGE_DONE_KEY};
    // Hooks that show an adventure hint when it is due.
    if (among(action, {27, 31, 33})) return {HINT_KEY};
    if (action == 59) return {LOADING_DONE_KEY};
    if (action == 106) return {PAGE_CHANGED_KEY};
    // The more-games item fails with the initialisation-failed key when its configuration is missing.
    if (action == 53) return {INIT_FAILED_KEY};
    return {};
}

bool alwaysHolds(int32_t conditionByte) {
    const int32_t id = conditionByte & kConditionIdMask;
    const bool inverted = (conditionByte & kConditionInverted) != 0;
    return inverted ? falseHook(id) : (heldWithoutHook(id) || trueHook(id));
}

bool neverHolds(int32_t conditionByte) {
    const int32_t id = conditionByte & kConditionIdMask;
    const bool inverted = (conditionByte & kConditionInverted) != 0;
    return inverted ? (heldWithoutHook(id) || trueHook(id)) : falseHook(id);
}

bool startsPuzzle(int32_t action) {
    // Start of mode 0's puzzle, the adventure room's puzzle, the next level after a won one, a
    // restarted level.
    return among(action, {8, 37, 58, 74});
}

bool stopsPlay(int32_t action) {
    // Play stopped, the adventure room after its puzzle, the tutorial's end.
    return among(action, {66, 39, 75});
}

bool showsRoomView(int32_t action) {
    return action == 50;
}

bool hidesRoomView(int32_t action) {
    return among(action, {51, 64, 65, 66, 39});
}

}  // namespace flowfacts
