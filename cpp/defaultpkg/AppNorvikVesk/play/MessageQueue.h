// The texts the play screen's message bar shows one after another (level intro, goal news, bonus
// items, tutorial steps): at most three, slot 0 being shown. A shown message gives way to the next
// 1600 ms of play-clock time after it started; in the tutorial a message is held instead until the
// tutorial replaces it. The queue lives with the level and is not saved.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/lang/String.h"

namespace MessageTiming {
inline constexpr int32_t SLOTS = 3;
inline constexpr int32_t SHOW_MS = 1600;
// The age at which the bar shows a message at rest; the intro and the tutorial hold it there.
inline constexpr int32_t HOLD_AGE_MS = 1301;
// In the tutorial the hold begins once a message is this old.
inline constexpr int32_t TUTORIAL_HOLD_AFTER_MS = 300;
// The bar's line pitch in pixels.
inline constexpr int32_t LINE_PITCH = 44;
}  // namespace MessageTiming

struct MessageQueueState {
    std::array<StringRef, MessageTiming::SLOTS> messages;
    int32_t messageCount = 0;
    int32_t messageStart = 0;  // play-clock time at which the shown message started
    int32_t messageLines = 0;  // height of the shown message in bar lines
};

MessageQueueState& messageQueue();

// Appends a text; a full queue overwrites its last slot. The first text of an empty queue starts
// showing now.
void queueMessage(StringRef text);
// Per frame: drops the shown message when its time is up (holds it in the tutorial).
void updateMessages();
// Drops the shown message; the next one starts showing now.
void nextMessage();
// The height of a text in the message bar, in lines (1 when no font is loaded).
int32_t measureMessage(const StringRef& text);
// Empties the queue.
void clearMessages();
