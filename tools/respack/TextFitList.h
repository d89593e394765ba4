// The text-fit check list: content/check/textfit.txt names, for the game's text-fit check, which
// texts are shown in which layout box and fonts. One entry a line, '#' starts a comment:
//
//   TEXT           MODE    BOX          BODY  HEADING
//   pauseTitle     line    title        3               # a single line: no heading font
//   loadingNotice  box     messageText  0     3         # a multi-line box
//   aboutText      screen  pagedText    0     3         # a text-screen text
//
// TEXT is a name of text/catalogue.txt or a text id (0-243); MODE is line, box or screen; BOX is
// a layout box by name or id (the 16 boxes the game measures); fonts are 0-13. Entries of one text
// form its group, numbered in the order written (the check reports failures by that number);
// groups go into the list in the order their texts first appear.
//
// It becomes the resource "/$check": per group the 16-bit text id, a byte n and n entries (mode,
// box, body font, and for modes other than line the heading font), then the id -1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ContentPack.h"
#include "ValueTypes.h"

namespace TextFitList {

// The list's bytes. Checks every entry; the texts must be ones that the check's load (resource
// group 24) brings in, judged by the group of each text (table 5) and the group masks (table 8).
std::vector<uint8_t> compileList(const std::filesystem::path& listFile, const Symbols& symbols,
                                 int64_t checkMask, const std::vector<int64_t>& textMasks);

// Adds "/$check", made from content/check/textfit.txt against the database of the content.
void compile(const std::filesystem::path& contentDir, const Symbols& symbols, ContentPack& pack);

}  // namespace TextFitList
