// Test mode: a switch that the debug-code entry of the key handling flips. Its only visible effect
// is a notice, "TST true" or "TST false", drawn over the whole screen at the end of each frame for
// 2500 ms of screen-engine time after the switch.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/Array.h"

namespace TestOverlay {

inline constexpr int32_t BUFFER_BYTES = 2048;
inline constexpr int32_t NOTICE_MS = 2500;

struct Statics {
    Ref<ByteArray> testBuffer;  // present while test mode is on
    int32_t noticeStamp = 0;    // screen-engine time of the last switch; 0 when no notice is due
};

Statics& statics();

// What test mode needs from the screen engine: its clock's time and the full repaint request.
// Until they are installed the time reads 0 (so no notice is ever due) and no repaint is asked.
struct Hooks {
    int32_t (*flowTime)() = nullptr;
    void (*requestFullRepaint)() = nullptr;
};
Hooks setHooks(Hooks hooks);

// Test mode off, no notice.
void initStatics();
void releaseStatics();

bool isOn();

}  // namespace TestOverlay

// Switches test mode and starts the notice.
void toggleTestOverlay();

// Draws the notice on the Graphics when it is due; clears the stamp once it has expired.
void drawTestNoticeIfDue(const Ref<Graphics>& graphics);
