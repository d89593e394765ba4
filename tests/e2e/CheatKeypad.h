// A cheat code typed as a player without digit keys types it: the hidden keypad opened by its
// corner gesture (a press held three seconds in the top-left corner, then a quick tap there), the
// star, the four digits and the hash touched on it, and "ok" to close it. The codes act only on a
// descriptor that enables them (flowwalk::Driver::enableCheats).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// The centre of a cell of the keypad the game draws over a screen of this size: cells 0 to 8 are
// the digits 1 to 9, then star, 0, hash, and "ok" below the 0 (cell 13), three cells a row.
inline std::pair<int32_t, int32_t> keypadCellCentre(int32_t cell, int32_t width, int32_t height) {
    const int32_t keypadWidth = 3 * width / 4;
    const int32_t keypadHeight = 3 * height / 4;
    const int32_t row = cell / 3;
    const int32_t column = cell % 3;
    const int32_t left = width / 8 + column * (keypadWidth * 5 / 16) + keypadWidth / 16;
    const int32_t top = height / 8 + keypadHeight / 36 + (keypadHeight * 7 / 36) * row;
    return {left + keypadWidth / 8, top + keypadHeight / 12};
}

inline int32_t keypadCell(char key) {
    if (key >= '1' && key <= '9') return key - '1';
    if (key == '*') return 9;
    if (key == '0') return 10;
    if (key == '#') return 11;
    return 13;  // "ok"
}

// The script events (each with the time the game runs on after it) that type the code, such as
// "4101", on a screen of this size.
inline std::vector<std::pair<std::string, int32_t>> cheatCodeEvents(const std::string& code, int32_t width,
                                                                    int32_t height) {
    constexpr int32_t kHoldMs = 3000;  // with the step's own 300 ms, just over the keypad's hold
    std::vector<std::pair<std::string, int32_t>> events = {{"stylus down 10 10", kHoldMs},
                                                           {"stylus up 10 10", 0},
                                                           {"stylus down 10 10", 0},
                                                           {"stylus up 10 10", 0}};
    for (char key : "*" + code + "#k") {
        const auto [x, y] = keypadCellCentre(keypadCell(key), width, height);
        events.push_back({"tap " + std::to_string(x) + " " + std::to_string(y) + " 120", 0});
    }
    return events;
}

// The code typed over a level that has not started yet, then the player's first move (right): a
// level's intro waits for that move, and the keypad's own taps do not reach the board beneath it,
// so a code that ends the level shows its end once the move has started the play.
inline std::vector<std::pair<std::string, int32_t>> cheatCodeThenMoveEvents(const std::string& code,
                                                                            int32_t width, int32_t height) {
    std::vector<std::pair<std::string, int32_t>> events = cheatCodeEvents(code, width, height);
    events.push_back({"key press right", 0});
    return events;
}

}  // namespace e2e
