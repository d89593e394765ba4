// The ways the game makes images from PNG data: from bytes in memory, from a stream and from a
// resource of the archive. Blank images come from Image::createMutableImage.
#pragma once

#include <cstdint>

#include "runtime/io/InputStream.h"
#include "runtime/lang/String.h"

class Image;

// A PNG file in the first `length` bytes of data (the offset is not used: every caller passes 0).
Ref<Image> createImageFromBytes(ByteArrayRef data, int32_t offset, int32_t length);
// A PNG file read from the stream, signature first. Null when the stream does not start with the
// PNG signature or the file is truncated or cannot be shown.
Ref<Image> createImageFromStream(InputStreamRef stream);
// The same for a resource of the archive; null when there is no such resource.
Ref<Image> createImageFromResource(StringRef name);
// The same as createImageFromStream in a given depth (12, 16, 18, 24 or 32), for tools and tests.
Ref<Image> createImageFromStream(InputStreamRef stream, int32_t depth);
