// The numbers the head-up display shows, eased toward their real values so that they count rather
// than jump: the goal counters (the remaining count of goal types 2 to 6 in slot 1, the pieces
// still to remove of colours 1..4 in slots 2..5), and the timer text of the shown level time.
// Slot 0 is the timer's: the level timer keeps the shown time itself. The texts are composed in
// place, so showing a new value allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "cpp/defaultpkg/AppNorvikVesk/text/ComposedText.h"

namespace HudValues {

inline constexpr int32_t SLOT_COUNT = 6;
inline constexpr int32_t GOAL_REMAINING = 1;
inline constexpr int32_t FIRST_COLOUR_SLOT = 2;  // colour c (1..4) is slot c + 1
inline constexpr int32_t SEPARATOR_TEXT = 152;   // between minutes and seconds

// The texts the play screen composes in every frame, each in its own place.
enum class ShownText : int32_t {
    TIMER,  // the shown level time as minutes and seconds
    COUNTER,
    BANNER_LABEL,
    BANNER_COUNT,
    POPUP,
    TALLY_TIME,
    TALLY_LEVEL,
    TALLY_SCORE,
    TALLY_TOTAL,
    COUNT
};

struct Statics {
    std::array<int32_t, SLOT_COUNT> values{};
    std::array<std::optional<ComposedText>, static_cast<size_t>(ShownText::COUNT)> texts;
};

Statics& statics();

// Makes the composed texts (once) and zeroes the numbers.
void initStatics();
// Releases the composed texts.
void releaseStatics();

// One of the composed texts; made by initStatics (and on first use before it).
ComposedText& shownText(ShownText which);

}  // namespace HudValues

// Zeroes every eased number and the timer's shown time, so that a new level's panel and timer
// count up from 0.
void resetHudValues();

// The number a slot shows now.
int32_t hudValue(int32_t slot);

// One easing step of a goal counter toward `remaining`: a quarter of the distance (arithmetic
// shift), at least one. While it moves, a repaint is requested so that it goes on next frame.
// Answers the value to show.
int32_t easeHudValue(int32_t slot, int32_t remaining);

// The time of `ms`, rounded to the nearest second, as two-digit minutes, the separator text and
// two-digit seconds: 61499 gives "01" + separator + "01". Composed into `into` and published.
const StringRef& formatMinutesSeconds(int32_t ms, ComposedText& into);

// The timer text from the shown level time `shownMs`.
void updateTimerText(int32_t shownMs);
// The timer text as last updated (empty before the first update).
const StringRef& timerText();

// A number composed into the counters' shared text (valid until the next call).
const StringRef& counterNumberText(int32_t value);
