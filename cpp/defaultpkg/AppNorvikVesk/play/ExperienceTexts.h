// The texts and the list model of the experiences: names, descriptions with their numbers filled
// in, the notices shown after a level, the title of the experiences list and its rows. Composed
// texts are built in the shared TextBuffer and answered as new Strings.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace ExperienceTexts {

// Text ids: 65 + n the name of experience n, 77 + n how to unlock it, 89 + n its unlocked text.
inline constexpr int32_t NAME_TEXT = 65;
inline constexpr int32_t LOCKED_TEXT = 77;
inline constexpr int32_t UNLOCKED_TEXT = 89;
inline constexpr int32_t TITLE_TEXT = 101;   // {0} unlocked of {1}
inline constexpr int32_t NOTICE_TEXT = 102;  // {0} the name, {1} the description

// List row states of the experiences list.
inline constexpr int32_t LOCKED_ROW = 1;
inline constexpr int32_t UNLOCKED_ROW = 2;

// Null for a number outside 0..11.
StringRef experienceName(int32_t n);
// The unlocked or the how-to text, with the experience's numbers in its placeholders.
StringRef experienceDescription(int32_t n);
// The notice of the lowest new experience (name and description); null when none is pending.
StringRef newExperienceText();
// The notice of the pending location experience (its name); null when none is pending.
StringRef firstExperienceText();
// "n of 12" as the title of the experiences list.
StringRef experiencesTitleText();

// The list model: all twelve experiences, locked or not, one per row.
int32_t experienceCount();
int32_t experienceAtRow(int32_t row);
StringRef experienceRowName(int32_t row);
int32_t experienceRowState(int32_t row);

// The experience that the experiences view shows.
StringRef selectedExperienceName();
StringRef selectedExperienceDescription();

}  // namespace ExperienceTexts
