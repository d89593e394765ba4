// The message bar of the play screen, which shows the first text of the message queue sliding in
// from the right, resting and sliding out to the left; and the chain banner, which takes the bar's
// place while the player builds a chain: the chain's colour and its count, hopping with each piece.
#pragma once

#include <cstdint>

// The shown message in the message box; nothing when the queue is empty.
void paintMessageBar();

// Whether the chain banner is hidden: it shows only for a chain of two or more pieces (not two
// that the landing ends), with a colour, while the level runs, outside the tutorial, and not for a
// relic goal's chain ended by a dead end.
bool chainBannerHidden();

// The chain banner in the message box.
void paintChainBanner();
