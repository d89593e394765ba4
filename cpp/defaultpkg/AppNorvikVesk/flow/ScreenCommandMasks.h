// The fixed sets of commands that each screen may offer.
#pragma once

#include <cstdint>
#include <span>

namespace ScreenFlow {

struct ScreenCommandSet {
    int32_t screen;
    uint64_t commands;  // bit n set: command n
};

// One entry per screen that offers commands; the other screens offer none.
std::span<const ScreenCommandSet> screenCommandSets();

}  // namespace ScreenFlow
