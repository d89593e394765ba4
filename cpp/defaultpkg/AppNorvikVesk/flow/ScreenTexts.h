// The variable texts of the text screens: what the game's state makes of each one when the screen
// is entered. A text picked by a step, goal type, table or topic is null when that index lies
// outside its own block of texts, never a neighbouring block's text.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/interfaces/DynamicTextProvider.h"
#include "runtime/lang/String.h"

namespace ScreenTexts {

// Text ids.
inline constexpr int32_t TUTORIAL_STEP_TEXT = 218;  // + step 0..11
inline constexpr int32_t TUTORIAL_STEPS = 12;
inline constexpr int32_t GOAL_TEXT = 230;  // + goal type 0..7
inline constexpr int32_t GOAL_TYPES = 8;
inline constexpr int32_t ADVENTURE_HINT_TEXT = 238;  // + hint 0..3
inline constexpr int32_t ADVENTURE_HINTS = 4;
inline constexpr int32_t TREASURE_HINT_TEXT = 243;
inline constexpr int32_t LOCATION_LOCKED_TEXT = 109;
inline constexpr int32_t HELP_TOPIC_TEXT = 118;  // + topic 0..4
inline constexpr int32_t HELP_TOPICS = 5;
inline constexpr int32_t ABOUT_PAGE_TEXT = 2;  // + page 0..1
inline constexpr int32_t ABOUT_PAGES = 2;
inline constexpr char16_t VERSION_PROPERTY[] = u"MIDlet-Version";
inline constexpr char16_t NAME_PROPERTY[] = u"MIDlet-Name";
inline constexpr char16_t NOT_AVAILABLE[] = u"Not available";

// The text of a block entry: first + index when the index is below count, else null.
StringRef blockText(int32_t first, int32_t index, int32_t count);

// The About page's text; page 0 carries the descriptor's version and name ("Not available" for a
// missing one). Null for a page other than 0 and 1.
StringRef aboutPageText(int32_t page, StringRef version, StringRef name);

}  // namespace ScreenTexts

// The game's DynamicTextProvider part of the application object. The application gives it the
// descriptor's properties.
class GameScreenTexts : public DynamicTextProvider {
public:
    StringRef tutorialMessageText() override;
    StringRef tutorialCompletedText() override;
    StringRef locationLockedText() override;
    StringRef experienceUnlockedOnResultText() override;
    StringRef levelGoalText() override;
    StringRef quitConfirmText() override;
    StringRef inGameExitConfirmText() override;
    StringRef continueGameQueryText() override;
    StringRef exitConfirmText() override;
    StringRef highScoreViewText() override;
    StringRef experiencesViewText() override;
    StringRef experienceUnlockedText() override;
    StringRef helpViewText() override;
    StringRef openBrowserConfirmText() override;
    StringRef browserMessageText() override;
    StringRef exitToOpenBrowserConfirmText() override;
    StringRef adventureTutorialMessageText() override;
    StringRef aboutViewText() override;
    StringRef initializationFailedText() override;

protected:
    ~GameScreenTexts() = default;
    // The descriptor's property with its escapes decoded; null when it is missing.
    virtual StringRef unescapedAppProperty(StringRef key) = 0;
};
