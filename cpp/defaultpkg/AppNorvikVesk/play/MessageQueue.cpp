/*
 * Keeps the waiting texts in a fixed array with slot 0 on show, and times only that one. Queuing
 * appends behind it, updateMessages runs once a frame to age or hold it, and nextMessage moves the
 * rest down and restarts the time. The start time and line height belong to slot 0 alone, so both
 * are set again whenever its text changes.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"

MessageQueueState& messageQueue() {
    static MessageQueueState state;
    return state;
}

void queueMessage(StringRef text) {
    MessageQueueState& queue = messageQueue();
    if (queue.messageCount == 0) {
        queue.messageStart = playClockTime();
        queue.messageLines = measureMessage(text);
    }
    // With three texts queued the slot is min(3, 2) = 2, so the newest text replaces the last one
    // and the count stays 3.
    const int32_t slot = std::min(queue.messageCount, MessageTiming::SLOTS - 1);
    queue.messages[static_cast<size_t>(slot)] = std::move(text);
    queue.messageCount = slot + 1;
}

void updateMessages() {
    MessageQueueState& queue = messageQueue();
    if (queue.messageCount == 0) return;
    const int32_t now = playClockTime();
    if (inTutorial()) {
        // Each hold sets the age back to 1301 ms, below the 1600 ms limit, so the message stays at
        // rest.
        if (now - queue.messageStart >= MessageTiming::TUTORIAL_HOLD_AFTER_MS)
            queue.messageStart = now - MessageTiming::HOLD_AGE_MS;
    } else if (now - queue.messageStart >= MessageTiming::SHOW_MS) {
        nextMessage();
    }
}

void nextMessage() {
    MessageQueueState& queue = messageQueue();
    if (queue.messageCount <= 0) return;
    for (int32_t slot = 0; slot + 1 < MessageTiming::SLOTS; ++slot)
        queue.messages[static_cast<size_t>(slot)] = queue.messages[static_cast<size_t>(slot + 1)];
    queue.messages[MessageTiming::SLOTS - 1].clear();
    queue.messageCount -= 1;
    queue.messageLines = measureMessage(queue.messages[0]);
    queue.messageStart = playClockTime();
}

int32_t measureMessage(const StringRef& text) {
    if (!text || !TextLayout::statics().lineTable) return 1;
    const int32_t box = playRuleHooks().messageBoxSize();
    const int32_t height = measureTextBlock(box >> 16, box & 0xFFFF, text) & 0xFFFF;
    // A height of 43 gives 1 line and 44 gives 2.
    return height / MessageTiming::LINE_PITCH + 1;
}

void clearMessages() {
    MessageQueueState& queue = messageQueue();
    for (StringRef& message : queue.messages)
        message.clear();
    queue.messageCount = 0;
}
