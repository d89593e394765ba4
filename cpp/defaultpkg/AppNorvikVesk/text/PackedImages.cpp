#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PaletteSwap.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"

using namespace SpriteTable;

namespace {

constexpr int32_t IMAGE_GROUP_TABLE = 6;
constexpr int32_t IMAGES_HEADER_BYTES = 5;

int32_t headerShort(int32_t image, int32_t at) {
    const Ref<ByteArray>& h = (*statics().imageHeaders)[image];
    return ((*h)[at] & 0xFF) << 8 | ((*h)[at + 1] & 0xFF);
}

int32_t imagePalette(int32_t image) {
    return headerShort(image, 0);
}

int32_t imageRunKey(int32_t image) {
    return headerShort(image, 3);
}

bool imageLoaded(int32_t image) {
    const Statics& s = statics();
    return static_cast<bool>((*s.images)[image]) || static_cast<bool>((*s.imagePngs)[image]);
}

int32_t& loadCursor() {
    return SharedResourceStream::statics().itemIndex;
}

// Ends the pass: every image counts as visited and the stream is closed.
void endPass() {
    loadCursor() = imageCount();
    SharedResourceStream::close();
    statics().runInBuffer = 0;
}

// The buffer holds this run's PNG exactly when it was read for an image of the run in this pass
// (the flag is cleared at every new run). That holds also when the image decoded from it failed: the
// entry has been consumed, so reading again would take the next run's entry.
bool canReuseRunBuffer() {
    return statics().runInBuffer != 0;
}

// Reads the next entry of "/images" into the shared buffer; false when the stream ends or the
// entry does not fit the buffer.
bool readEntryIntoBuffer() {
    SharedResourceStream::Statics& shared = SharedResourceStream::statics();
    Statics& s = statics();
    const int32_t length = SharedResourceStream::readUnsignedShortOrEnd();
    ByteArrayRef buffer = SharedByteBuffer::get();
    if (length < 0 || !buffer || length > buffer->elementCount() || !shared.stream) return false;
    int32_t done = 0;
    while (done < length) {
        const int32_t got = shared.stream->read(buffer, done, length - done);
        if (got <= 0) return false;
        done += got;
    }
    shared.readPosition += length;
    s.pngLength = length;
    s.runInBuffer = 1;
    // The buffer holds a new PNG: its palette is saved afresh at the first swap.
    s.savedPalette = nullptr;
    return true;
}

// Builds image a from the PNG in the buffer (read now unless reused), in its palette.
bool createSpriteImage(int32_t image, bool reuse) {
    Statics& s = statics();
    const int32_t palette = imagePalette(image);
    ByteArrayRef buffer = SharedByteBuffer::get();
    if (!reuse) {
        if (!readEntryIntoBuffer()) return false;
    } else if (s.savedPalette) {
        arraycopyBytes(s.savedPalette, 0, buffer, s.savedPaletteAt, s.savedPalette->elementCount());
    }
    if (palette != NO_PALETTE && palette < paletteCount()) {
        const PaletteChunk chunk = findPaletteChunk(buffer, s.pngLength);
        if (chunk.dataAt >= 0) {
            if (!s.savedPalette) {
                s.savedPalette = makeRef<ByteArray>(chunk.length + 4);
                arraycopyBytes(buffer, chunk.dataAt, s.savedPalette, 0, chunk.length + 4);
                s.savedPaletteAt = chunk.dataAt;
            }
            writePalette(buffer, chunk, (*s.palettes)[palette]);
        }
    }
    // The PNG is kept as it is now, in the image's palette, and decoded at the first use.
    Ref<ByteArray> png = makeRef<ByteArray>(s.pngLength);
    arraycopyBytes(buffer, 0, png, 0, s.pngLength);
    (*s.imagePngs)[image] = png;
    (*s.images)[image] = nullptr;
    return true;
}

// One image of the pass; true when it loaded an image.
bool loadImageStep(const Ref<IntArray>& loadProgress) {
    Statics& s = statics();
    const int32_t a = loadCursor();
    if (!SharedResourceStream::isOpen()) {
        if (!SharedResourceStream::open(s.imagesName) ||
            !SharedResourceStream::skipExactly(IMAGES_HEADER_BYTES)) {
            endPass();
            return false;
        }
        loadCursor() = a;
    }
    if (a > 0 && imageRunKey(a) != imageRunKey(a - 1)) {
        s.runInBuffer = 0;
        if (s.entryPending == 1) {
            const int32_t length = SharedResourceStream::readUnsignedShortOrEnd();
            if (length < 0 || !SharedResourceStream::skipExactly(length)) {
                endPass();
                return false;
            }
        }
        s.entryPending = 1;
    }
    const bool reuse = canReuseRunBuffer();
    bool loaded = false;
    if ((*s.imageMarks)[a] != 0 && !imageLoaded(a)) {
        s.entryPending = 0;
        if (!createSpriteImage(a, reuse)) {
            endPass();
            return false;
        }
        if (loadProgress && loadProgress->elementCount() > 1) (*loadProgress)[1] += 1;
        loaded = true;
    }
    loadCursor() = a + 1;
    return loaded;
}

}  // namespace

bool spriteNeeded(int32_t id, const ByteArrayRef& mask) {
    if (!spriteRecord(id)) return false;
    return ResourceGroups::isGroupNeeded(gameDataCell(IMAGE_GROUP_TABLE, id, 0), mask);
}

int32_t markNeededImages(const ByteArrayRef& mask) {
    Statics& s = statics();
    const int32_t count = imageCount();
    if (!s.imageMarks || !s.images || !s.imagePngs) return 0;
    for (int32_t i = 0; i < count; ++i)
        (*s.imageMarks)[i] = 0;
    for (int32_t id = 0; id < SPRITE_COUNT; ++id) {
        if (!spriteNeeded(id, mask)) continue;
        Ref<CharArray> r = spriteRecord(id);
        const int32_t m = spriteSequenceLength(r);
        for (int32_t j = 0; j < m; ++j)
            (*s.imageMarks)[spriteSequenceEntry(r, j)] = 1;
    }
    int32_t missing = 0;
    for (int32_t i = 0; i < count; ++i) {
        if ((*s.imageMarks)[i] == 0) {
            (*s.images)[i] = nullptr;
            (*s.imagePngs)[i] = nullptr;
        } else if (!imageLoaded(i)) {
            ++missing;
        }
    }
    loadCursor() = 0;
    s.entryPending = 1;
    s.runInBuffer = 0;
    return missing;
}

int32_t loadNextImage(const Ref<IntArray>& loadProgress) {
    const int32_t count = imageCount();
    while (loadCursor() >= 0 && loadCursor() < count) {
        if (loadImageStep(loadProgress)) break;
    }
    if (loadCursor() < 0 || loadCursor() >= count) {
        // With no images the pass never opened the stream, so there is nothing of ours to close.
        if (count > 0 && SharedResourceStream::isOpen()) SharedResourceStream::close();
        return 1;
    }
    return 0;
}

Ref<Image> decodedImage(int32_t index) {
    Statics& s = statics();
    Ref<ByteArray> png = s.imagePngs ? (*s.imagePngs)[index] : nullptr;
    if (png) {
        (*s.imagePngs)[index] = nullptr;
        (*s.images)[index] = imageFromBytes(png, png->elementCount());
    }
    return (*s.images)[index];
}
