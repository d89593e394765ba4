// The scripted tutorial of game mode 3 and the one-time hint screens of the other modes: the
// explanation of each goal type the first time it is played, the hint when the first wandering
// treasure appears, and the four adventure hints. A hint screen is asked for by posting HINT_KEY;
// when it closes, closeHintScreen records it as seen and moves the tutorial on. Step texts go to
// the message queue.
//
// What the player has seen is stored in the game record's TutorialBlock; the running tutorial's
// state is kept here and not saved.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace TutorialSteps {

// The tutorial's steps: 0..12 run, 13 is the end.
inline constexpr int32_t LAST_STEP = 12;
inline constexpr int32_t FINISHED_STEP = 13;
// Steps that open a hint screen instead of queuing a text: 0, 5, 7, 9, 11 and 12.
inline constexpr int32_t HINT_STEP_MASK = 0x1AA1;
// The step whose hint closes the tutorial's play; closing a later hint moves on without running.
inline constexpr int32_t LAST_CHAINED_STEP = 11;
inline constexpr int32_t STEP_TEXT = 218;  // text 218 + step
// The wandering-treasure hint's number among the hint screens.
inline constexpr int32_t TREASURE_HINT = 12;
inline constexpr int32_t NO_HINT = -1;

// Tutorial triggers.
namespace Trigger {
inline constexpr int32_t PLAY_STARTED = 0;
inline constexpr int32_t FIGURE_LANDED = 1;
inline constexpr int32_t CHAIN_COMPLETED = 2;  // value: the jokers in the chain
inline constexpr int32_t POINTS_ITEM = 3;      // a +1000 points bonus item was collected
inline constexpr int32_t TREASURE_APPEARED = 5;
}  // namespace Trigger

// Adventure hints (requestHint).
namespace AdventureHint {
inline constexpr int32_t KEY_GEM_VIEW = 0;
inline constexpr int32_t ROOM = 1;
inline constexpr int32_t EVENT_SCENE = 2;
inline constexpr int32_t KEY_GEM_SEQUENCE = 3;
}  // namespace AdventureHint

struct Statics {
    bool tutorialOn = false;
    // The tutorial's step; outside the tutorial the adventure hint asked for; -1 none.
    int32_t tutorialStep = -1;
    int32_t pendingHintId = NO_HINT;  // the wandering-treasure hint while it is pending
    bool hintShown = false;           // a hint screen was asked for and has not closed yet
};

Statics& statics();
void resetStatics();

// Switches the tutorial on or off. On: game mode 3, the fresh-progress flag cleared, step 0 and the
// tutorial level's goal (type 0, target colour 1, one colour of four pieces).
void setTutorialMode(bool on);
// Leaves the tutorial: game mode 0 and the messages and score popups emptied. The play itself is
// stopped by the screen action that calls this, before it.
void endTutorial();

// A tutorial trigger (Trigger values). The treasure trigger shows its hint in any mode; outside the
// tutorial the start of play in modes 1 and 2 explains a goal type seen for the first time; in the
// tutorial the current step runs when the trigger is the one it waits for.
void onTutorialEvent(int32_t kind, int32_t value);
// The step rules of the triggers that their reporters test themselves.
bool stepRunsOnLanding();
bool stepRunsOnChain(int32_t jokers, int32_t chainLength);
bool stepRunsOnPointsItem();

// Runs the current step: its board set-up (steps 5 and 9), then its hint screen, or its text with
// the step moved on. Steps past 12 run nothing.
void advanceTutorialStep();
// Pauses the play clock (unless the game waits for a pause already), marks a hint as shown and
// posts HINT_KEY.
void showHintScreen();
// The wandering-treasure hint, once in the whole game, and not in the adventure with its hints off.
void showTreasureHint();
bool isTreasureHintEvent(int32_t kind);
// Asks for adventure hint n once, while the adventure hints are on.
void requestHint(int32_t n);

// A hint screen closed: the play clock resumes; a pending treasure hint is recorded as seen, a goal
// explanation (modes 1 and 2) too; otherwise the tutorial moves to its next step and runs it while
// it is at most 11.
void closeHintScreen();
// The pending adventure hint was shown: it is recorded and forgotten.
void finishAdventureHint();
// The adventure hints switched on or off; which of them were seen is forgotten.
void setAdventureHints(bool on);
// No adventure hint is pending (or the adventure hints are off).
bool noAdventureHintPending();
// The pending treasure hint is forgotten (the end of every removal).
void clearPendingHintId();
// The new-game reset: no hint step and no hint pending.
void forgetPendingHints();

}  // namespace TutorialSteps
