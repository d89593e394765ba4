// The start-up's look at the installed content pack before anything is read from it: the resource
// archive "vesk.res" must hold every entry whole, and the application descriptor "vesk.cfg" must be
// there, not empty, and name the game and its version. A pack that fails is not read at all: the
// start-up ends on the InitializationFailed screen with a text for the player, and one line on
// standard error names the file and what is wrong. No record store is opened on that way.
#pragma once

#include <optional>
#include <string>

#include "runtime/midlet/MIDlet.h"

namespace ContentPackCheck {

// The text of the InitializationFailed screen for a missing or damaged pack.
inline constexpr char16_t DAMAGED_PACK_TEXT[] =
    u"The game's data is missing or damaged. Please install the game again.";
// The properties every descriptor of ours names first; a descriptor without them is not ours or
// was cut short.
inline constexpr char16_t NAME_PROPERTY[] = u"MIDlet-Name";
inline constexpr char16_t VERSION_PROPERTY[] = u"MIDlet-Version";

struct PackFault {
    std::string file;     // the file's path in the install directory
    std::string problem;  // what is wrong with it, as a sentence part
};

// The first fault of the pack in the install directory (the archive first, then the descriptor
// as the application object has read it), or nothing when the pack is whole.
std::optional<PackFault> findFault(MIDlet& application);

// Prints "vesk: FILE: PROBLEM; ..." on standard error and fails the initialisation with the
// player's text (failInitialization), which posts the way to the InitializationFailed screen.
void reportFault(const PackFault& fault);

}  // namespace ContentPackCheck
