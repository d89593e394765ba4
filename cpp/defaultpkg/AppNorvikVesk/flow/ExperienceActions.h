// The screen actions of the experiences menu, the experiences view and the notices of a new
// experience: stepping through the experiences with left and right, acknowledging a notice, and
// having a list's dependent text built again. The screen hooks run them by their action numbers.
#pragma once

namespace ExperienceActions {

// The remembered list selection is forgotten, so the text that depends on it is built again.
void forgetListSelection();
// On the experiences view, left or right (not both) steps the shown experience, wrapping through
// all twelve; any held direction is consumed so that a held key steps once.
void browseExperiences();
// The lowest new-experience notice was shown: it is cleared, the board remembers that a notice was
// acknowledged, and the screen is repainted in full. The location experiences' notice stays.
void acknowledgeExperience();

}  // namespace ExperienceActions
