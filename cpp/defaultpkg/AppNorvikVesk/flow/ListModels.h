// The rows of the six model lists (locations, languages, game modes, high-score tables,
// experiences, help topics), the item states the list painter draws the rows by, and the About
// pages' count and titles. A row outside its list has no text and state 0.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTexts.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"
#include "runtime/lang/String.h"

namespace ListModels {

// Item states: plain rows, and rows drawn as locked or as unlocked.
inline constexpr int32_t PLAIN_ROW = 0;
inline constexpr int32_t LOCKED_ROW = 1;
inline constexpr int32_t UNLOCKED_ROW = 2;
// An on/off row: the row text with "On" (bit 0 set) or "Off"; a value row: with text 195 + value.
inline constexpr int32_t ON_OFF_ROW = 0x10000000;
inline constexpr int32_t VALUE_ROW = 0x20000000;

inline constexpr int32_t LOCATION_COUNT = 3;
inline constexpr int32_t LOCATION_TEXT = 106;
inline constexpr int32_t GAME_MODE_COUNT = 4;
inline constexpr int32_t GAME_MODE_TEXT = 103;  // rows 0..2; the tutorial row has its own text
inline constexpr int32_t TUTORIAL_MODE_TEXT = 133;
inline constexpr int32_t HIGH_SCORE_TABLE_COUNT = 5;
inline constexpr int32_t HELP_TOPIC_COUNT = ScreenTexts::HELP_TOPICS;
inline constexpr int32_t HELP_TOPIC_TEXT = 113;  // the list rows; the topics themselves are 118 on
inline constexpr int32_t ABOUT_PAGE_COUNT = ScreenTexts::ABOUT_PAGES;

// Whether adventure location n (0..2) is open.
bool isLocationOpen(int32_t location);

}  // namespace ListModels

// The game's ListModelProvider part of the application object.
class GameListModels : public ListModelProvider {
public:
    int32_t optionItemState(int32_t row) override;
    int32_t locationCount() override;
    StringRef locationText(int32_t row) override;
    int32_t locationState(int32_t row) override;
    int32_t languageCount() override;
    StringRef languageText(int32_t row) override;
    int32_t gameModeCount() override;
    StringRef gameModeText(int32_t row) override;
    int32_t highScoreTableCount() override;
    StringRef highScoreTableText(int32_t row) override;
    int32_t experienceCount() override;
    StringRef experienceRowName(int32_t row) override;
    int32_t experienceRowState(int32_t row) override;
    int32_t helpTopicCount() override;
    StringRef helpTopicText(int32_t row) override;
    int32_t aboutPageCount() override;
    StringRef aboutPageTitle(int32_t page) override;

protected:
    ~GameListModels() = default;
};
