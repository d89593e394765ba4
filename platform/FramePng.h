// Presented frames as PNG images: the headless backend writes the frames a run asks for this way.
#pragma once

#include <string>

#include "platform/Backend.h"
#include "platform/PngWriter.h"

namespace platform {

// The frame as an 8-bit RGB image (RGB565 channels widened by repeating their top bits, XRGB8888
// taken as it is); an image without pixels for a frame without pixels or with another bit count.
PngImage frameImage(const FrameView& frame);

// Writes the frame as a PNG file; false when it has no pixels or the file cannot be written.
bool writeFramePng(const std::string& path, const FrameView& frame);

}  // namespace platform
