// PNG files of the content compiler's art, written with libpng in the forms the game decodes:
// 8 bits per sample, not interlaced; a palette image (colour type 3, with tRNS for transparent
// colours) when the picture has at most 256 colours, else RGBA (colour type 6). The palette chunk
// follows the header chunk directly, where the game's palette swap looks for it.
#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace PngWrite {

std::vector<uint8_t> encode(const Canvas& canvas);

}  // namespace PngWrite
