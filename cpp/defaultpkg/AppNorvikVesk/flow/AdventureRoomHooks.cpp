/*
 * Carries the adventure from choosing a location through its rooms, events and puzzles. The hooks
 * share adventurePhase in the save record: the actions set it, and the tests at the end read it to
 * choose a way on. An action reports that its stage is over by posting STAGE_DONE_KEY or, for the
 * event, by its return value. Steps inside an enterSetUpOnce() block run only when that call
 * returns true; steps outside it run on every call, so they must bear repeating.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomScene.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListModels.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RoomOffers.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Scenery.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace AdventureRoomHooks {

namespace {

constexpr int32_t kRoomBackground = 0;
constexpr int32_t kPreviewTextScreen = 2;
constexpr int32_t kNoEvent = -1;
constexpr int32_t kEnterRoomAnimation = 3;

ProgressBlock& progress() {
    return saveRecord().progress;
}

// A reference into the save record: assigning to phase() changes the record itself, with nothing
// to write back.
int32_t& phase() {
    return progress().adventurePhase;
}

void redrawRoom() {
    invalidateBackground(kRoomBackground);
}

// The key goes into a single field, so a later post replaces one that has not been taken yet.
void postStageDone() {
    mainStatics().postedCommand = ScreenFlow::STAGE_DONE_KEY;
}

// The phase after a room: the location is done when its last room was completed.
int32_t phaseAfterRoom() {
    return AdventureProgress::statics().locationCompleted ? LOCATION_DONE : UNDER_WAY;
}

}  // namespace

// Returns the new phase rather than the plain 0 of most hooks here.
int32_t setAdventurePhase2(HookContext&) {
    phase() = PHASE_2;
    // The room's first paint cached its background before the offers were up: draw it again with
    // the offers overlay, which belongs to this phase.
    redrawRoom();
    ScreenFlow::requestRepaint(true);
    return PHASE_2;
}

int32_t stopHeroForPuzzle(HookContext&) {
    stopHeroAnimation();
    phase() = HERO_STOPPED;
    return 0;
}

// Clears what isNewLocationUnlocked reports, so the news of an unlocked location is not given
// again.
int32_t clearNewLocationFlag(HookContext&) {
    AdventureProgress::clearNewLocationUnlocked();
    return 0;
}

int32_t resumeAdventureRoom(HookContext&) {
    // The stop is queued ahead of the music request; queued after it, the stop could silence the
    // adventure music too.
    queueStopAll();
    SoundManager::playMusic(HookSound::ADVENTURE_MUSIC);
    stopHeroAnimation();
    EventScene::resetEventScene();
    redrawRoom();
    return 0;
}

int32_t setUpAdventureRoom(HookContext&) {
    // Only the scenery waits for the one-time block: a repeated call keeps what was rolled and
    // merely sets the selection, the music and the backgrounds again.
    if (enterSetUpOnce()) {
        ::rollLocationScenery();
        AdventureProgress::applyLocationScenery();
    }
    ScreenFlow::setListSelection(progress().currentLocation);
    // No list row has the number -1, so the remembered row differs from the selection just set.
    mainStatics().lastPaintedListSelection = -1;
    SoundManager::playMusic(HookSound::ADVENTURE_MUSIC);
    screenHookState().roomSetUp = true;
    BackgroundCache::reset();
    ScreenFlow::requestRepaint(true);
    return 0;
}

int32_t updateLocationPreview(HookContext&) {
    // Scrolling comes before the early return, so the text still moves while the selection stays
    // the same.
    TextPanel::scrollByKeys(textScreenAt(kPreviewTextScreen));
    const int32_t selected = flowState().locationListSelection;
    // A selection outside the list never reaches currentLocation, and an unchanged one does not
    // drop the backgrounds for nothing.
    if (selected < 0 || selected >= ListModels::LOCATION_COUNT || selected == progress().currentLocation)
        return 0;
    // Stored first, because applyLocationScenery takes no argument and so gets the location from
    // shared state.
    progress().currentLocation = selected;
    AdventureProgress::applyLocationScenery();
    BackgroundCache::reset();
    ScreenFlow::requestRepaint(true);
    return 0;
}

int32_t clearRoomSetUpFlag(HookContext&) {
    screenHookState().roomSetUp = false;
    return 0;
}

int32_t startAdventure(HookContext&) {
    ProgressBlock& p = progress();
    p.currentRoom = 0;
    p.adventureTreasure = 0;
    saveRecord().highScores.adventureScore = 0;
    // The result scene adds this bonus to adventureScore, so both start at 0; a bonus left from an
    // earlier adventure would be shown on top of the new score.
    AdventureProgress::statics().treasureBonus = 0;
    p.adventurePhase = UNDER_WAY;
    // The location stays as chosen and decides which board is emptied.
    KeyGemBoard::emptyBoard(p.currentLocation);
    BackgroundCache::reset();
    return 0;
}

// The phase, the hero's place and the animation are set in the one-time block, so a repeated call
// neither restarts the animation nor moves the hero back to 0.
int32_t enterRoomFromPuzzle(HookContext&) {
    if (enterSetUpOnce()) {
        phase() = phaseAfterRoom();
        startHeroAnimation(kEnterRoomAnimation, 0);
        HeroWalk::state().heroX = 0;
        EventScene::resetEventScene();
        resumePlayClock();
    }
    redrawRoom();
    return 0;
}

int32_t waitHeroAnimation(HookContext&) {
    tickFrameClock();
    // The way on is the posted key; the return value is 0 whether the animation has ended or not.
    if (updateHeroAnimation()) postStageDone();
    return 0;
}

int32_t beginAdventureRoom(HookContext&) {
    if (enterSetUpOnce()) {
        TutorialSteps::requestHint(TutorialSteps::AdventureHint::ROOM);
        // Rolled in the one-time block, since a second roll could replace the choices or the event
        // of a room already entered.
        rollPuzzleChoices();
        rollAdventureEvent();
        stopHeroAnimation();
        HeroWalk::state().walkDirection = 0;
    }
    redrawRoom();
    return 0;
}

int32_t walkHero(HookContext&) {
    tickFrameClock();
    // While the walk goes on, the cached background stays valid; it is dropped only when the walk
    // ends.
    if (!stepHeroWalk()) return 0;
    redrawRoom();
    postStageDone();
    return 0;
}

// The AdventureEvent screen's entry: the hero has stopped one step into a room whose event is
// pending, and the event scene starts before the room's puzzle, which the way into the puzzle
// (startAdventurePuzzle) holds back until the scene's motion is over. Its sound and hint belong to
// the event, not to a finished puzzle.
int32_t finishAdventurePuzzle(HookContext&) {
    resumePlayClock();
    // The clock has to run on every call, but the rest must not repeat: it would start the event
    // scene from its beginning again.
    if (!enterSetUpOnce()) return 0;
    AdventureRoomScene::prepareEventScene();
    ::clearSoundCues();
    TutorialSteps::requestHint(TutorialSteps::AdventureHint::EVENT_SCENE);
    SoundManager::playEffect(HookSound::EVENT_SCENE_BEGINS);
    phase() = EVENT_SCENE;
    // Cleared before the scene starts, so that any effects the start adds are kept.
    clearEffects();
    EventScene::startEventScene();
    redrawRoom();
    return 0;
}

// One frame of the event: the clock is ticked first, so the motion and the event work with the new
// time. Returns 1 on the frame in which updateAdventureEvent reports the end, otherwise 0.
int32_t runAdventureEvent(HookContext&) {
    tickFrameClock();
    playSoundCues();
    updateEventMotion();
    const bool walkedOut = updateAdventureEvent();
    ScreenFlow::requestRepaint(true);
    return walkedOut ? 1 : 0;
}

int32_t pausePlayClockAndRedraw(HookContext&) {
    pausePlayClock();
    redrawRoom();
    return 0;
}

int32_t resumePlayClockOnEntry(HookContext&) {
    if (enterSetUpOnce()) {
        // startAdventurePuzzle keeps this flag once an event's motion is over. Left set from an
        // earlier event, it would make the next one skip its motion.
        screenHookState().eventMotionEnded = false;
        resumePlayClock();
    }
    // Stays set until the clearSoundCues hook clears it.
    screenHookState().roomFadeOut = true;
    return 0;
}

// Called again until the wait is over, returning 0 each time. Without an event the wait is
// PUZZLE_START_DELAY_MS; with one, the motion must also have ended, or EVENT_MOTION_WAIT_MS must
// have passed, so a motion that never ends cannot hold the puzzle back. Both limits count from the
// same screen time, not from the end of the motion.
int32_t startAdventurePuzzle(HookContext&) {
    ScreenHookState& state = screenHookState();
    playSoundCues();
    const int32_t shown = screenElapsedMs();
    bool goOn = false;
    if (progress().pendingEventKind == kNoEvent) {
        ScreenFlow::requestRepaint(true);
        goOn = shown > PUZZLE_START_DELAY_MS;
    } else {
        tickFrameClock();
        // Once the flag is set, the motion is not updated again.
        const bool ended = state.eventMotionEnded || updateEventMotion();
        ScreenFlow::requestRepaint(true);
        if (ended) {
            state.eventMotionEnded = true;
            goOn = shown > PUZZLE_START_DELAY_MS;
        } else {
            goOn = shown > EVENT_MOTION_WAIT_MS;
        }
    }
    if (!goOn) return 0;
    // From here on the puzzle starts. A further call would start it once more, so the key posted
    // below has to lead away from this stage.
    pausePlayClock();
    queueStopMusic();
    GameStores::statics().boardRestored = false;
    ::startPuzzle();
    phase() = PUZZLE_STARTED;
    postStageDone();
    return 0;
}

// Inside this namespace the hook's name hides the global clearSoundCues, so calls to the global
// one need the leading colons.
int32_t clearSoundCues(HookContext&) {
    ::clearSoundCues();
    screenHookState().roomFadeOut = false;
    return 0;
}

// Chooses the phase as enterRoomFromPuzzle does, but without the one-time block, since repeating
// it gives the same phase.
int32_t resetPlayForRoom(HookContext&) {
    stopPlay();
    phase() = phaseAfterRoom();
    return 0;
}

int32_t resumeAdventureRoomAgain(HookContext& context) {
    return resumeAdventureRoom(context);
}

int32_t advanceLocation(HookContext&) {
    ProgressBlock& p = progress();
    // Location 0 leads to 1; the last location stays where it is, and a higher stored number is
    // brought back to it.
    p.currentLocation = p.currentLocation < LAST_LOCATION ? p.currentLocation + 1 : LAST_LOCATION;
    p.currentRoom = 0;
    p.adventurePhase = NO_ADVENTURE;
    return 0;
}

// Silences everything and sets the flag that isRoomViewShown reads; showPuzzleView clears the flag
// and brings the music back.
int32_t showAdventureRoom(HookContext&) {
    queueStopAll();
    screenHookState().roomViewShown = true;
    return 0;
}

int32_t showPuzzleView(HookContext&) {
    SoundManager::playMusic(HookSound::ADVENTURE_MUSIC);
    screenHookState().roomViewShown = false;
    return 0;
}

bool isAdventurePhase0(HookContext&) {
    return phase() == NO_ADVENTURE;
}

// Overlaps isAdventurePhase1 and isAdventurePhase7: in UNDER_WAY or EVENT_SCENE two tests are true
// at once, so the order in which they are asked matters.
bool isAdventurePhase1Or2Or7(HookContext&) {
    return phase() == UNDER_WAY || phase() == PHASE_2 || phase() == EVENT_SCENE;
}

bool isAdventurePhase1(HookContext&) {
    return phase() == UNDER_WAY;
}

bool isAdventurePhase7(HookContext&) {
    return phase() == EVENT_SCENE;
}

bool isAdventurePhase3(HookContext&) {
    return phase() == HERO_STOPPED;
}

bool isAdventurePhase5(HookContext&) {
    return phase() == GEMS_SCORED;
}

bool isAdventurePhase6(HookContext&) {
    return phase() == LOCATION_DONE;
}

// The same condition by which startAdventurePuzzle chooses its longer wait.
bool isAdventureEventPending(HookContext&) {
    return progress().pendingEventKind != kNoEvent;
}

bool isNewLocationUnlocked(HookContext&) {
    return AdventureProgress::isNewLocationUnlocked();
}

// updateLocationPreview copies the selected row into currentLocation, so during the preview this
// answers for the selected location.
bool isLocationLocked(HookContext&) {
    return !ListModels::isLocationOpen(progress().currentLocation);
}

bool isAdventureFirstCompleted(HookContext&) {
    return progress().firstCompletion;
}

bool isRoomViewShown(HookContext&) {
    return screenHookState().roomViewShown;
}

}  // namespace AdventureRoomHooks
