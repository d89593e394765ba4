/*
 * Chooses the event of an adventure room and keeps it in the saved progress as pendingEventKind,
 * where the queries and the puzzle-rule hooks read it. rollAdventureEvent draws weighted kinds
 * until one passes isEventKindBlocked, then lets a forced kind override the outcome.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

using namespace AdventureEvents;

constexpr int32_t kPercent = 100;

bool spoilsAnOffer(const ProgressBlock& progress) {
    auto spoiled = [](int32_t goalType) { return goalType >= 2 && goalType <= 4; };
    return spoiled(progress.offerGoalTypeA) || spoiled(progress.offerGoalTypeB);
}

int32_t drawUnblockedKind() {
    for (int32_t draw = 0; draw < MAX_KIND_REDRAWS; ++draw) {
        const int32_t kind = pickEventKind();
        if (!isEventKindBlocked(kind)) return kind;
    }
    // Reached only after every draw was blocked. The limit keeps the loop finite even when the
    // weights leave nothing but blocked kinds.
    return TREASURE_DROP;
}

}  // namespace

void rollAdventureEvent() {
    ProgressBlock& progress = saveRecord().progress;
    progress.pendingEventKind = NONE;
    if (randomBelow(kPercent) < EVENT_CHANCE_PERCENT) progress.pendingEventKind = drawUnblockedKind();
    // Asked for on each roll, even when no event was drawn. A forced kind skips the blocking
    // rules.
    const int32_t forced = takeForcedEventKind();
    if (forced != NONE) progress.pendingEventKind = forced;
}

int32_t pickEventKind() {
    const int32_t r = randomBelow(kPercent);
    int32_t sum = 0;
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind) {
        // The weights add up to rising limits. With weights 20 and 30 for kinds 0 and 1, a draw of
        // 35 is not below 20 but is below 50, so it gives kind 1.
        sum += gameDataCell(PERCENT_TABLE, kind, 0);
        if (r < sum) return kind;
    }
    return FLOOR_COLLAPSE;
}

bool isEventKindBlocked(int32_t kind) {
    const ProgressBlock& progress = saveRecord().progress;
    if (kind == FIGURE_HIT || kind == FLYING_FIGURES) {
        // The room number is the adventure slot's level.
        return progress.currentRoom < gameDataCell(LEVEL_FLAGS_TABLE, LATE_EVENTS_ROW, 0) - 1;
    }
    if ((kind == LOOKING_AROUND || kind == TILE_DROP) && spoilsAnOffer(progress)) return true;
    return progress.currentLocation == 0 && (progress.currentRoom == 0 || progress.currentRoom == 1) &&
           !isEarlyEventKind(kind);
}

bool isEarlyEventKind(int32_t kind) {
    return kind == TREASURE_DROP || kind == FIGURE_HIT || kind == LOOKING_AROUND;
}

bool hasAdventureEvent() {
    return saveRecord().progress.pendingEventKind != NONE;
}

bool isAdventureEventKind(int32_t kind) {
    return saveRecord().progress.pendingEventKind == kind;
}

void installAdventureRuleHooks() {
    PlayRuleHooks& hooks = playRuleHooks();
    // Both hooks read the save record when they are called, so they follow later rolls and room
    // changes without being installed again.
    hooks.pendingEventKind = [] { return saveRecord().progress.pendingEventKind; };
    hooks.currentRoom = [] { return saveRecord().progress.currentRoom; };
}
