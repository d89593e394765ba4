// Loading the sprite images from "/images" by resource group, one image per loader step. The PNGs
// are packed one entry per run of images; the images of a run share the entry and differ only in
// their palette, which is written over the PNG's palette chunk (with a new CRC) before decoding.
//
// "/images": 5 header bytes, then per run an unsigned 16-bit length n and n bytes of one PNG.
//
// A loaded image is kept as its PNG (in its palette) until it is first used, and decoded then:
// images that a screen group loads but nothing has drawn yet take the room of their compressed
// bytes, not of their pixels.
#pragma once

#include <cstdint>

#include "host/graphics/Image.h"
#include "runtime/lang/Array.h"

using ByteArrayRef = CountedRef<ByteArray>;

// Whether the sprite exists and its image group (table 6, column 0) is needed by the mask.
bool spriteNeeded(int32_t id, const ByteArrayRef& mask);

// Starts a load pass for the mask: marks the images of the needed sprites, releases loaded images
// that are not marked and answers the number of marked images still to load.
int32_t markNeededImages(const ByteArrayRef& mask);

// Loads at most one needed image (adding 1 to loadProgress[1] when given). Answers 1 when the pass
// has visited every image (the shared stream is then closed), else 0. A broken "/images" ends the
// pass: its remaining images stay unloaded.
int32_t loadNextImage(const Ref<IntArray>& loadProgress);

// Image `index` of the loaded images, decoded now if this is its first use; null when it is not
// loaded or its PNG cannot be decoded. The caller keeps index inside the image list.
Ref<Image> decodedImage(int32_t index);
