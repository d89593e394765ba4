// The start-up's look at the installed content pack before anything is read from it: the resource
// archive "vesk.res" must hold every entry whole, every entry the start-up reads before its first
// loading stage must be there and not empty, and the pack must match its digest byte for byte (the
// content compiler's last entry, runtime/io/ArchiveDigest.h); the application descriptor
// "vesk.cfg" must be there, not empty, and name the game and its version. A pack that fails is not read at
// all: the start-up ends on the InitializationFailed screen with a text for the player, and one line on
// standard error names the file and what is wrong. No record store is opened on that way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/midlet/MIDlet.h"

namespace ContentPackCheck {

// The text of the InitializationFailed screen for a missing or damaged pack.
inline constexpr char16_t DAMAGED_PACK_TEXT[] =
    u"The game's data is missing or damaged. Please install the game again.";
// The properties every descriptor of ours names first; a descriptor without them is not ours or
// was cut short.
inline constexpr char16_t NAME_PROPERTY[] = u"MIDlet-Name";
inline constexpr char16_t VERSION_PROPERTY[] = u"MIDlet-Version";

// The entries read before the first loading stage (the database and its definitions, the sprites,
// the packed images, the fonts, the sound bank, the board layouts and the configuration text),
// without their leading "/"; the text packs of the offered languages ("vesk" and the code) join
// them.
inline constexpr const char16_t* NEEDED_ENTRIES[] = {u"dbmeta",
                                                     u"db",
                                                     u"dbgame",
                                                     u"outfits",
                                                     u"images",
                                                     u"fnt",
                                                     u"audio",
                                                     u"leveldefinitions",
                                                     u"get-more-games-simple.txt"};
inline constexpr char16_t TEXT_PACK_PREFIX[] = u"vesk";

struct PackFault {
    std::string file;     // the file's path in the install directory
    std::string problem;  // what is wrong with it, as a sentence part
};

// The entries the start-up needs, with the text packs of the language codes given.
std::vector<std::u16string> neededEntries(const std::vector<std::u16string>& languageCodes);

// The first fault of the pack in the install directory (the archive first: its entries, those
// needed with the text packs of the offered language codes given, its digest; then the descriptor
// as the application object has read it), or nothing when the pack is whole.
std::optional<PackFault> findFault(MIDlet& application, const std::vector<std::u16string>& languageCodes);

// Prints "vesk: FILE: PROBLEM; ..." on standard error and fails the initialisation with the
// player's text (failInitialization), which posts the way to the InitializationFailed screen.
void reportFault(const PackFault& fault);

}  // namespace ContentPackCheck
