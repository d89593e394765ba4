#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"

#include <algorithm>
#include <limits>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace CheatCodes {

namespace {

// The tutorial trigger of a treasure that appeared.
constexpr int32_t kTreasureAppearedTrigger = 5;

// A forced value counts only while cheats are on, and only once.
int32_t takeForced(int32_t& forced) {
    if (!statics().cheatsEnabled) return NONE;
    const int32_t value = forced;
    forced = NONE;
    return value;
}

// 20000 points more, stopping at the largest score rather than wrapping below 0.
void addPoints() {
    int32_t& score = levelScores().levelScore;
    score = score > std::numeric_limits<int32_t>::max() - POINTS_ADDED ? std::numeric_limits<int32_t>::max()
                                                                       : score + POINTS_ADDED;
}

void placeItem(int32_t kind) {
    goals().enabledBonusItems |= 1 << kind;
    placeBonusItem(kind);
    if (kind == BonusItemKind::TREASURE) playRuleHooks().onTutorialEvent(kTreasureAppearedTrigger, 0);
}

// Every room of the adventure's current location finished as a won room, every key gem cell
// filled with a random gem, the level won and the location done. A location has as many rooms as
// its key gem board has cells, so the rooms are counted off at most that many times (a stored room
// past the location's last would otherwise never complete it).
void completeLocation() {
    if (currentGameMode() != GameModes::ADVENTURE) return;
    ProgressBlock& progress = saveRecord().progress;
    const int32_t location = AdventureProgress::currentLocation();
    const int32_t rooms = KeyGemBoard::locationCellCount(location);
    for (int32_t finished = 0; finished < rooms; ++finished) {
        const int32_t room = GameModes::modeLevel(GameModes::ADVENTURE);
        if (AdventureProgress::isLocationComplete(room)) break;
        GameModes::advanceMode(GameModes::ADVENTURE, room, ROOM_POINTS);
    }
    progress.keyGemCellCount = rooms;
    KeyGemBoard::Cells& cells = KeyGemBoard::cells();
    for (int32_t cell = 0; cell < rooms; ++cell)
        cells[static_cast<size_t>(cell)] =
            static_cast<uint8_t>(KeyGemBoard::FIRST_GEM_KIND + randomBelow(KeyGemBoard::LAST_GEM_KIND));
    endLevelWon();
    AdventureProgress::setAdventurePhase(AdventureProgress::Phase::LOCATION_DONE);
}

void perform(const Code& code) {
    Statics& s = statics();
    switch (code.effect) {
        case Effect::ForceEventKind:
            s.forcedEventKind = code.value;
            break;
        case Effect::ForceGoalType:
            s.forcedGoalType = code.value;
            break;
        case Effect::RefillTime:
            playTiming().timeLeft = playTiming().timeLimit;
            easeDisplayedTime();
            break;
        case Effect::WinLevel:
            endLevelWon();
            break;
        case Effect::FailLevel:
            endLevelFailed();
            break;
        case Effect::AddPoints:
            addPoints();
            break;
        case Effect::UnlockLocations:
            for (int32_t location = 0; location < AdventureProgress::LOCATION_COUNT; ++location)
                AdventureProgress::unlockLocation(location);
            break;
        case Effect::PlaceBonusItem:
            placeItem(code.value);
            break;
        case Effect::CompleteLocation:
            completeLocation();
            break;
    }
}

}  // namespace

Statics& statics() {
    static Statics instance;
    return instance;
}

void resetStatics() {
    statics() = Statics{};
}

const Code* findCode(int32_t word) {
    const auto found =
        std::find_if(CODES.begin(), CODES.end(), [word](const Code& c) { return c.word == word; });
    return found == CODES.end() ? nullptr : &*found;
}

}  // namespace CheatCodes

void readCheatSetting(const StringRef& propertyValue) {
    CheatCodes::statics().cheatsEnabled =
        propertyValue && propertyValue->trim()->equalsLiteral(CheatCodes::ENABLING_VALUE);
}

bool cheatsEnabled() {
    return CheatCodes::statics().cheatsEnabled;
}

int32_t takeForcedGoalType() {
    return CheatCodes::takeForced(CheatCodes::statics().forcedGoalType);
}

int32_t takeForcedEventKind() {
    return CheatCodes::takeForced(CheatCodes::statics().forcedEventKind);
}

void applyCheatCode(int32_t word) {
    if (!cheatsEnabled()) return;
    const CheatCodes::Code* code = CheatCodes::findCode(word);
    if (code == nullptr) return;
    CheatCodes::perform(*code);
    saveRecord().cheatFlag.cheatUsed = true;
}
