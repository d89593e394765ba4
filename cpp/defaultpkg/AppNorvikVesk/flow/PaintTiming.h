// A diagnostic for speed: when the environment variable VESK_PAINT_TIMES names a file, every paint
// of the live play screen is timed, and right after it a plain copy of the frame buffer into a spare
// one of the same size (what presenting a frame costs at least); each paint appends one line:
//
//   playPaint us=183.2 copyUs=24.1 copyBytes=768000 cpuUs=180.5
//
// (us: the paint's wall time in microseconds; copyUs: the copy's; copyBytes: the frame buffer's size,
// to be set beside the processor's caches; cpuUs: the processor time of the paint's thread, which
// leaves out the time the process waited for a processor on a busy machine). bench/play-paint.sh plays a
// level headless with it and prints the medians. Without the variable nothing is timed and the check costs
// one environment look-up per run.
#pragma once

namespace PaintTiming {

inline constexpr char ENVIRONMENT_VARIABLE[] = "VESK_PAINT_TIMES";

// Paints the live play screen through `paint` (the screen paint hooks' paintPlayScreen), timed when
// the diagnostic is on.
void paintLivePlayScreen(void (*paint)(bool decorations, bool live));

}  // namespace PaintTiming
