/*
 * Runs the key gem view and the scoring as one state machine whose state is the shared result
 * stage: a stage number and its start time. Each frame updateKeyGemSequence turns the elapsed flow
 * time into progress; once the stage's time is over, completeStage changes the board, requests
 * sounds and stamps the next stage. The view settles the old open slot before it draws a new one,
 * and opens that one a stage later. Scoring repeats its flash, glow and treasure stages per
 * region.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemSequence.h"

#include <algorithm>
#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"

namespace KeyGemSequence {
namespace {

// Indexed by stage. A view that settles a slot and opens another takes 500 + 800 + 400 + 1200 +
// 800 + 500 = 4200 ms, plus what each stage overruns until the next frame.
constexpr std::array<int32_t, 15> kStageDurations = {500, 800,  800, 400, 1200, 800, 500, 1,
                                                     500, 1000, 700, 200, 1200, 500, 500};
constexpr int32_t kFullProgress = 1024;
constexpr int32_t kPickMask = 0xFF;

int32_t flowTime() {
    const GameClockRef& clock = mainStatics().flowClock;
    // Without a flow clock the time reads 0, so a stage stamped then makes no progress and does
    // not end.
    return clock ? clock->time : 0;
}

void enterStage(int32_t stage) {
    // The new stage starts at the current time, not at the old stage's planned end, so a late
    // frame does not shorten it.
    resultStage() = {stage, flowTime()};
}

// The first open slot among the location's cells decides where the view goes.
int32_t settleStage() {
    const KeyGemBoard::Cells& board = KeyGemBoard::cells();
    const auto end = board.begin() + KeyGemBoard::cellCount();
    // Without a slot left to decide, as on a fresh board, the view skips both settling stages.
    if (std::find(board.begin(), end, KeyGemBoard::OPEN_SLOT) == end) return SLOT_DECIDED;
    return KeyGemBoard::keyGemEarned() ? GEM_PLACED : SLOT_BLOCKED;
}

void placeChosenGem() {
    const ProgressBlock& progress = saveRecord().progress;
    requestEffect(SOUND_GEM_PLACED);
    const int32_t kind = progress.heroOnLeft ? progress.offerGemKindA : progress.offerGemKindB;
    // This has to happen before the next cell opens, since all open slots take the gem kind, not
    // just a particular one.
    KeyGemBoard::fillOpenSlots(static_cast<uint8_t>(kind));
}

// Opens the empty cell whose rank among the empty cells is the pick; false when there is none.
bool openPickedCell() {
    KeyGemBoard::Cells& board = KeyGemBoard::cells();
    // Only the low byte is the rank; the count and the second roll sit above it.
    int32_t rank = saveRecord().progress.openSlotPick & kPickMask;
    for (int32_t cell = 0; cell < KeyGemBoard::cellCount(); ++cell) {
        if (board[cell] != KeyGemBoard::EMPTY) continue;
        // The rank is compared before it is lowered, so rank 0 is the first empty cell. With cells
        // 1, 2 and 4 empty, pick 2 passes 1 and 2 and opens 4.
        if (rank-- == 0) {
            board[cell] = KeyGemBoard::OPEN_SLOT;
            return true;
        }
    }
    return false;
}

int32_t regionSound() {
    const GemRegions::State& regions = GemRegions::state();
    const int32_t region = std::clamp(regions.scoredRegion, 0, KeyGemBoard::CELLS - 1);
    switch (regions.regionSizes[region]) {
        case 1:
            return SOUND_REGION_OF_ONE;
        case 2:
            return SOUND_REGION_OF_TWO;
        default:
            return SOUND_LARGER_REGION;
    }
}

// The completion step of a stage whose time is over; answers the frame's result.
int32_t completeStage(int32_t stage) {
    switch (stage) {
        case VIEW_START:
            enterStage(settleStage());
            return 0;
        case SLOT_BLOCKED:
            KeyGemBoard::fillOpenSlots(KeyGemBoard::BLOCKED);
            enterStage(SLOT_DECIDED);
            return 0;
        case GEM_PLACED:
            placeChosenGem();
            enterStage(SLOT_DECIDED);
            TutorialSteps::requestHint(TutorialSteps::AdventureHint::KEY_GEM_SEQUENCE);
            return 0;
        case SLOT_DECIDED:
            // The draw and the list both need the board as it is now, with the old slot settled
            // and the new one still EMPTY. A full board gives an empty list and the view leaves
            // without opening anything.
            KeyGemBoard::pickNewOpenSlot();
            KeyGemBoard::buildEmptyCellList();
            enterStage(KeyGemBoard::state().emptyCellCount == 0 ? VIEW_LEAVING : OPENING_SLOT);
            return 0;
        case OPENING_SLOT:
            if (openPickedCell())
                requestEffect(SOUND_SLOT_OPENED);
            else
                saveRecord().progress.openSlotPick = 0;
            // The view goes on even when no cell has the stored rank; the pick is then cleared and
            // no sound is requested.
            enterStage(SLOT_OPENED);
            return 0;
        case SLOT_OPENED:
            enterStage(VIEW_LEAVING);
            return 0;
        case VIEW_LEAVING:
            enterStage(VIEW_DONE);
            return -1;
        case SCORING_START:
            enterStage(SCORING_SHAKE);
            return 0;
        case SCORING_SHAKE:
            enterStage(REGION_FLASH);
            return 0;
        case REGION_FLASH:
            enterStage(REGION_GLOW);
            requestEffect(regionSound());
            return 0;
        case REGION_GLOW:
            enterStage(REGION_TREASURE);
            return 0;
        case REGION_TREASURE:
            if (GemRegions::isLastGemRegion()) {
                enterStage(SCORING_FINISHING);
            } else {
                // Moving to the next region before the flash makes the following flash and its
                // sound use that region. One round takes 700 + 200 + 1200 = 2100 ms.
                GemRegions::state().scoredRegion += 1;
                enterStage(REGION_FLASH);
            }
            return 0;
        case SCORING_FINISHING:
            enterStage(SCORING_DONE);
            requestEffect(SOUND_SCORING_DONE);
            return 0;
        case SCORING_DONE:
            mainStatics().postedCommand = FlowCodes::STAGE_DONE_KEY;
            return kFullProgress - 1;
        default:
            return kFullProgress - 1;
    }
}

}  // namespace

int32_t stageDuration(int32_t stage) {
    // The fallback is 1 rather than 0 because updateKeyGemSequence divides by the duration.
    if (stage < 0 || stage >= static_cast<int32_t>(kStageDurations.size())) return 1;
    return kStageDurations[static_cast<size_t>(stage)];
}

}  // namespace KeyGemSequence

void startResultSequence() {
    resultStage() = {KeyGemSequence::VIEW_START, KeyGemSequence::flowTime()};
}

void startKeyGemScoring() {
    resultStage() = {KeyGemSequence::SCORING_START, KeyGemSequence::flowTime()};
}

int32_t updateKeyGemSequence() {
    const ResultStage& current = resultStage();
    // 64 bits are needed because the final stages keep their start time: after about 35 minutes in
    // one of them, elapsed times 1024 no longer fits 32 bits. For example, 200 ms into a stage of
    // 400 ms give 512.
    const int64_t elapsed = static_cast<int64_t>(KeyGemSequence::flowTime()) - current.start;
    const int64_t progress =
        elapsed * KeyGemSequence::kFullProgress / KeyGemSequence::stageDuration(current.stage);
    if (progress < KeyGemSequence::kFullProgress) return static_cast<int32_t>(progress);
    // At most one stage ends per call, so a long frame does not skip a stage's completion step.
    return KeyGemSequence::completeStage(current.stage);
}

bool isKeyGemSequenceDone() {
    return resultStage().stage == KeyGemSequence::VIEW_DONE;
}

// True during stage 3 alone, not for the rest of the view, and also when there was no slot to
// settle.
bool isKeyGemPlaced() {
    return resultStage().stage == KeyGemSequence::SLOT_DECIDED;
}
