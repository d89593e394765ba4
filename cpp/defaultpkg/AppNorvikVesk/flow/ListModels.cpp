/*
 * Answers the list painter's questions about how many rows a list has, what each says and how it
 * is drawn. Fixed lists take their texts from consecutive text numbers, while languages and
 * experiences come from their own modules. Sound levels and location unlocks are read afresh on
 * each call, so a change shows at the next query without any notice to this class.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListModels.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/LockedText.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/OptionHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ExperienceTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace ListModels {

namespace {

constexpr int32_t kFirstLocationTable = 2;  // high-score tables 2..4 are locations 0..2

int32_t onOffState(int32_t channel) {
    // Bit 0 carries the switch: level 0 gives 0x10000000, and any other level gives 0x10000001.
    return ON_OFF_ROW + (SoundManager::channelLevel(channel) != 0 ? 1 : 0);
}

}  // namespace

bool isLocationOpen(int32_t location) {
    // The range check must come before the shift, since shifting by a negative count is undefined.
    if (location < 0 || location >= LOCATION_COUNT) return false;
    // Bit n of the saved mask opens location n: a mask of 5 opens locations 0 and 2 and keeps 1
    // closed.
    return (static_cast<uint32_t>(saveRecord().locationUnlocks.mask) >> location & 1u) != 0;
}

}  // namespace ListModels

using namespace ListModels;

int32_t GameListModels::optionItemState(int32_t row) {
    // The row is checked against the current command list before it is used to look up a command.
    if (row < 0 || row >= mainStatics().commandListCount) return PLAIN_ROW;
    // The state depends on the row's command and not on its position, so the options may be listed
    // in any order.
    switch (ScreenFlow::listCommandAt(row)) {
        case OptionHooks::MUSIC_COMMAND:
            return onOffState(SoundManager::MUSIC_CHANNEL);
        case OptionHooks::EFFECTS_COMMAND:
            return onOffState(SoundManager::EFFECTS_CHANNEL);
        default:
            return PLAIN_ROW;
    }
}

int32_t GameListModels::locationCount() {
    return LOCATION_COUNT;
}

StringRef GameListModels::locationText(int32_t row) {
    return ScreenTexts::blockText(LOCATION_TEXT, row, LOCATION_COUNT);
}

int32_t GameListModels::locationState(int32_t row) {
    if (row < 0 || row >= LOCATION_COUNT) return PLAIN_ROW;
    return isLocationOpen(row) ? UNLOCKED_ROW : LOCKED_ROW;
}

int32_t GameListModels::languageCount() {
    return Languages::statics().languageCount;
}

StringRef GameListModels::languageText(int32_t row) {
    // The limit is the current language count, so the valid rows follow the language list.
    if (row < 0 || row >= languageCount()) return nullptr;
    return languageNameAt(row);
}

int32_t GameListModels::gameModeCount() {
    return GAME_MODE_COUNT;
}

StringRef GameListModels::gameModeText(int32_t row) {
    // Row 3, the tutorial, has a text outside the block. The block below is therefore given one
    // row fewer, covering rows 0 to 2 as texts 103 to 105.
    if (row == GAME_MODE_COUNT - 1) return getText(TUTORIAL_MODE_TEXT);
    return ScreenTexts::blockText(GAME_MODE_TEXT, row, GAME_MODE_COUNT - 1);
}

int32_t GameListModels::highScoreTableCount() {
    return HIGH_SCORE_TABLE_COUNT;
}

// Rows 0 and 1 are the scored modes (texts 103, 104), rows 2 to 4 the locations (106 to 108),
// whose names stay hidden while the location is closed.
StringRef GameListModels::highScoreTableText(int32_t row) {
    if (row < 0 || row >= HIGH_SCORE_TABLE_COUNT) return nullptr;
    if (row < kFirstLocationTable) return getText(GAME_MODE_TEXT + row);
    // Row 3 gives text 106 + 3 - 2 = 107, the name of location 1.
    StringRef name = getText(LOCATION_TEXT + row - kFirstLocationTable);
    // The same subtraction turns the row into a location for the unlock test, so name and lock
    // refer to the same place.
    return isLocationOpen(row - kFirstLocationTable) ? name : maskLockedText(std::move(name));
}

int32_t GameListModels::experienceCount() {
    return ExperienceTexts::experienceCount();
}

StringRef GameListModels::experienceRowName(int32_t row) {
    // The row is passed on unchecked; handling one out of range is left to ExperienceTexts.
    return ExperienceTexts::experienceRowName(row);
}

int32_t GameListModels::experienceRowState(int32_t row) {
    return ExperienceTexts::experienceRowState(row);
}

int32_t GameListModels::helpTopicCount() {
    return HELP_TOPIC_COUNT;
}

StringRef GameListModels::helpTopicText(int32_t row) {
    return ScreenTexts::blockText(HELP_TOPIC_TEXT, row, HELP_TOPIC_COUNT);
}

int32_t GameListModels::aboutPageCount() {
    return ABOUT_PAGE_COUNT;
}

StringRef GameListModels::aboutPageTitle(int32_t page) {
    // The block of page titles starts at text 0.
    return ScreenTexts::blockText(0, page, ABOUT_PAGE_COUNT);
}
