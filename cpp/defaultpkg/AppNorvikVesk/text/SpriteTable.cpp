/*
 * Turns "/outfits" into flat sprite records, image headers and palettes, and draws sprites from
 * them. loadOutfits lets a reader build everything in its own members and moves it into the shared
 * Statics only once the whole file has passed. Drawing looks up a record by id, works out the
 * frame from the time, and then either cuts a cell out of the sprite's first image or draws a
 * whole image from its sequence. The queries answer null or 0 while nothing is loaded, but those
 * that take a record need a non-null one.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "host/graphics/Anchor.h"
#include "runtime/io/DataInputStream.h"

namespace SpriteTable {

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    s.outfitsName = String::fromUtf16(u"/outfits");
    s.imagesName = String::fromUtf16(u"/images");
}

void releaseStatics() {
    Statics& s = statics();
    s.outfitsName = nullptr;
    s.imagesName = nullptr;
    s.sprites = nullptr;
    s.imageHeaders = nullptr;
    s.images = nullptr;
    s.imagePngs = nullptr;
    s.imageMarks = nullptr;
    s.palettes = nullptr;
    s.savedPalette = nullptr;
    s.entryPending = 0;
    s.runInBuffer = 0;
    s.pngLength = 0;
}

int32_t imageCount() {
    return statics().imageHeaders ? statics().imageHeaders->elementCount() : 0;
}

int32_t paletteCount() {
    return statics().palettes ? statics().palettes->elementCount() : 0;
}

}  // namespace SpriteTable

using namespace SpriteTable;

// ---------------------------------------------------------------------------------------------
// Reading "/outfits"

namespace {

// Reads "/outfits" through a data stream. What a count announces is allocated as it arrives, never
// ahead of it, so a short or lying file ends in an end-of-stream failure rather than a huge
// allocation.
class OutfitsReader {
public:
    explicit OutfitsReader(const InputStreamRef& stream) : in_(makeRef<DataInputStream>(stream)) {}

    // The order follows the file: three skipped bytes, image headers, sprites, palettes. Sprites
    // refer back to the headers and can be checked at once, while palette ids can be checked only
    // at the end. Once a read has failed, the later ones do nothing, so a check after a group of
    // reads is enough.
    bool read() {
        skip(3);
        const int32_t imageCount = u16();
        if (failed_) return false;
        std::vector<Ref<ByteArray>> headers;
        for (int32_t i = 0; i < imageCount && !failed_; ++i) {
            Ref<ByteArray> header = makeRef<ByteArray>(IMAGE_HEADER_BYTES);
            // Bytes 0 and 1 are not in this part of the file; readSprite fills them with the
            // palette id of a sprite that uses the image.
            for (int32_t b = 2; b < IMAGE_HEADER_BYTES; ++b)
                (*header)[b] = static_cast<int8_t>(u8());
            headers.push_back(header);
        }
        // Needed before the sprites are read, because readSprite checks image indices against this
        // array and writes into its headers.
        headers_ = arrayOf(headers);
        const int32_t spriteCount = u16();
        u8();
        if (failed_ || spriteCount > SPRITE_COUNT) return false;
        sprites_ = makeRef<SpriteRecords>(SPRITE_COUNT);
        for (int32_t id = 0; id < spriteCount && !failed_; ++id)
            readSprite(id);
        const int32_t paletteCount = u16();
        if (failed_) return false;
        std::vector<Ref<ByteArray>> palettes;
        for (int32_t p = 0; p < paletteCount && !failed_; ++p) {
            const int32_t colours = u16();
            // Three bytes per colour, so 16 colours take 48 bytes.
            palettes.push_back(bytes(3 * colours));
            // A second block with its own length follows each palette and is passed over, which
            // puts the stream at the next palette.
            skip(u16());
        }
        if (failed_) return false;
        palettes_ = arrayOf(palettes);
        return palettesNamedExist();
    }

    // To be called only after read() answered true. The image arrays are created anew with one
    // slot per header, so no image decoded under the old tables can be paired with a new header.
    void install() {
        Statics& s = statics();
        s.imageHeaders = headers_;
        s.sprites = sprites_;
        s.palettes = palettes_;
        s.images = makeRef<Images>(headers_->elementCount());
        s.imagePngs = makeRef<ByteArrays>(headers_->elementCount());
        s.imageMarks = makeRef<ByteArray>(headers_->elementCount());
        s.savedPalette = nullptr;
        s.runInBuffer = 0;
    }

private:
    void readSprite(int32_t id) {
        // The seven elements before the frame count, which share their positions with the record.
        int16_t head[Element::FRAME_COUNT];
        for (int16_t& element : head)
            element = static_cast<int16_t>(u16());
        const int32_t frameCount = u16();
        if (failed_) return;
        // Each frame is four 16-bit elements, hence 8 bytes.
        Ref<ByteArray> frameBytes = bytes(frameCount * 8);
        const int32_t sequenceLength = u16();
        if (failed_) return;
        Ref<ByteArray> sequenceBytes = bytes(sequenceLength * 2);
        if (failed_) return;
        // Head, frame count, frames, sequence length and sequence. With 2 frames and 3 images that
        // is 8 + 1 + 8 + 3 = 20 elements: the sequence length sits at 16 and the images at 17 to
        // 19.
        const int32_t elements =
            Element::FIRST_FRAME + 1 + Element::FRAME_ELEMENTS * frameCount + sequenceLength;
        Ref<CharArray> record = makeRef<CharArray>(elements);
        for (int32_t e = 0; e < Element::FRAME_COUNT; ++e)
            (*record)[e] = static_cast<char16_t>(head[e]);
        (*record)[Element::FRAME_COUNT] = static_cast<char16_t>(frameCount);
        for (int32_t i = 0; i < frameCount * Element::FRAME_ELEMENTS; ++i)
            (*record)[Element::FIRST_FRAME + i] = bigEndianAt(frameBytes, 2 * i);
        const int32_t sequenceAt = Element::FIRST_FRAME + Element::FRAME_ELEMENTS * frameCount;
        (*record)[sequenceAt] = static_cast<char16_t>(sequenceLength);
        for (int32_t j = 0; j < sequenceLength; ++j) {
            const char16_t image = bigEndianAt(sequenceBytes, 2 * j);
            // Checked here once, so that later lookups can rely on the stored index while these
            // headers are installed.
            if (image >= headers_->elementCount()) {
                failed_ = true;
                return;
            }
            (*record)[sequenceAt + 1 + j] = image;
            // The image takes the palette of the last sprite (in file order) that uses it.
            (*(*headers_)[image])[0] = static_cast<int8_t>(static_cast<uint16_t>(head[0]) >> 8);
            (*(*headers_)[image])[1] = static_cast<int8_t>(head[0]);
        }
        (*sprites_)[id] = record;
    }

    // Every palette named by an image exists.
    bool palettesNamedExist() const {
        for (int32_t i = 0; i < headers_->elementCount(); ++i) {
            const Ref<ByteArray>& h = (*headers_)[i];
            const int32_t palette = ((*h)[0] & 0xFF) << 8 | ((*h)[1] & 0xFF);
            if (palette != NO_PALETTE && palette >= palettes_->elementCount()) return false;
        }
        return true;
    }

    // The masks are needed because the bytes are signed: 0x01 0xFF gives 511, whereas an unmasked
    // 0xFF would set all the high bits.
    static char16_t bigEndianAt(const Ref<ByteArray>& b, int32_t at) {
        return static_cast<char16_t>(((*b)[at] & 0xFF) << 8 | ((*b)[at + 1] & 0xFF));
    }

    // After a failure this answers 0 without touching the stream. Since 0 is also a valid byte,
    // callers must look at failed_ before relying on a value.
    int32_t u8() {
        if (failed_) return 0;
        const int32_t value = in_->read();
        if (value < 0) failed_ = true;
        return value < 0 ? 0 : value;
    }
    // The high byte is read in a statement of its own because C++ does not fix the order in which
    // the operands of | are evaluated.
    int32_t u16() {
        const int32_t high = u8();
        return high << 8 | u8();
    }
    void skip(int32_t count) {
        for (int32_t i = 0; i < count && !failed_; ++i)
            u8();
    }
    // `count` bytes, gathered piece by piece as the stream delivers them.
    Ref<ByteArray> bytes(int32_t count) {
        // Null means failure; a count of 0 gives an empty array instead.
        if (failed_) return nullptr;
        constexpr int32_t kPiece = 4096;
        Ref<ByteArray> piece = makeRef<ByteArray>(std::min(count, kPiece));
        std::vector<int8_t> gathered;
        while (static_cast<int32_t>(gathered.size()) < count) {
            const int32_t wanted = std::min(count - static_cast<int32_t>(gathered.size()), kPiece);
            // A read may deliver less than asked, so the loop goes by what has arrived.
            const int32_t got = in_->read(piece, 0, wanted);
            // Zero bytes count as failure too, otherwise a stream that delivers nothing would keep
            // the loop running forever.
            if (got <= 0) {
                failed_ = true;
                return nullptr;
            }
            gathered.insert(gathered.end(), piece->data(), piece->data() + std::min(got, wanted));
        }
        Ref<ByteArray> out = makeRef<ByteArray>(count);
        // An empty vector may have a null data pointer, which must not be passed to memcpy.
        if (count > 0) std::memcpy(out->data(), gathered.data(), gathered.size());
        return out;
    }

    static Ref<ByteArrays> arrayOf(const std::vector<Ref<ByteArray>>& elements) {
        Ref<ByteArrays> array = makeRef<ByteArrays>(static_cast<int32_t>(elements.size()));
        for (size_t i = 0; i < elements.size(); ++i)
            (*array)[static_cast<int32_t>(i)] = elements[i];
        return array;
    }

    Ref<DataInputStream> in_;
    // Set by the first failure and never cleared, so a reader serves for one file only.
    bool failed_ = false;
    Ref<ByteArrays> headers_;
    Ref<SpriteRecords> sprites_;
    Ref<ByteArrays> palettes_;
};

}  // namespace

// initStatics must have run, since it supplies the resource name. The stream is closed whether or
// not the parse succeeded.
bool loadOutfits() {
    InputStreamRef stream = openGameResource(statics().outfitsName);
    if (!stream) return false;
    OutfitsReader reader(stream);
    const bool ok = reader.read();
    stream->close();
    if (ok) reader.install();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Queries

Ref<CharArray> spriteRecord(int32_t id) {
    const Statics& s = statics();
    if (!s.sprites || id < 0 || id >= s.sprites->elementCount()) return nullptr;
    return (*s.sprites)[id];
}

// Reads 0xFFFE as -2, as offsets need. The position is not checked here; n must lie within the
// record.
int32_t spriteElement(const Ref<CharArray>& record, int32_t n) {
    return static_cast<int16_t>((*record)[n]);
}

// Reads 0xFFFE as 65534, as counts, sizes and image indices need.
int32_t spriteUnsignedElement(const Ref<CharArray>& record, int32_t n) {
    return (*record)[n];
}

int32_t spriteFrameCount(const Ref<CharArray>& record) {
    return spriteUnsignedElement(record, Element::FRAME_COUNT);
}

namespace {
// Position of the sequence length, which moves with the frames: 8 without frames, 16 with two.
int32_t sequenceAt(const Ref<CharArray>& record) {
    return Element::FIRST_FRAME + Element::FRAME_ELEMENTS * spriteFrameCount(record);
}
}  // namespace

int32_t spriteSequenceLength(const Ref<CharArray>& record) {
    return spriteUnsignedElement(record, sequenceAt(record));
}

int32_t spriteCellWidth(int32_t id) {
    Ref<CharArray> r = spriteRecord(id);
    return r ? spriteUnsignedElement(r, Element::CELL_WIDTH) : 0;
}

int32_t spriteCellHeight(int32_t id) {
    Ref<CharArray> r = spriteRecord(id);
    return r ? spriteUnsignedElement(r, Element::CELL_HEIGHT) : 0;
}

// Code 0x32 gives 50 ms and code 0x8C gives 12 x 10 = 120 ms. The result lies between 0 and 1270.
int32_t frameDuration(const Ref<CharArray>& record) {
    const int32_t code = spriteElement(record, Element::DURATION);
    return (code & 0x80) != 0 ? (code & 0x7F) * 10 : code & 0x7F;
}

int32_t spriteSequenceEntry(const Ref<CharArray>& record, int32_t n) {
    const int32_t m = spriteSequenceLength(record);
    if (m <= 0) return -1;
    // The remainder keeps the sign of n, so a negative one is moved up by m: for n = -1 and m = 3
    // it is -1, which becomes position 2.
    int32_t position = n % m;
    if (position < 0) position += m;
    return spriteUnsignedElement(record, sequenceAt(record) + 1 + position);
}

namespace {
// The -1 of an empty sequence fails the range check and ends as null.
Ref<Image> imageAt(int32_t index) {
    const Statics& s = statics();
    if (!s.images || index < 0 || index >= s.images->elementCount()) return nullptr;
    return decodedImage(index);
}
}  // namespace

Ref<Image> spriteFirstImage(int32_t id) {
    Ref<CharArray> r = spriteRecord(id);
    return r ? imageAt(spriteSequenceEntry(r, 0)) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void drawSprite(const Ref<Graphics>& g, int32_t id, int32_t x, int32_t y, int32_t time) {
    Ref<CharArray> r = spriteRecord(id);
    if (!g || !r || time < 0) return;
    const int32_t m = spriteSequenceLength(r);
    if (m <= 0) return;
    x += spriteElement(r, Element::OFFSET_X);
    y += spriteElement(r, Element::OFFSET_Y);
    const int32_t w = spriteUnsignedElement(r, Element::CELL_WIDTH);
    const int32_t h = spriteUnsignedElement(r, Element::CELL_HEIGHT);
    const int32_t anchor = spriteElement(r, Element::ANCHOR);
    // Without frames the time itself is the cell or sequence number.
    int32_t value = time;
    int32_t transform = 0;
    const int32_t k = spriteFrameCount(r);
    if (k > 0) {
        const int32_t duration = frameDuration(r);
        // Guards the division below.
        if (duration <= 0) return;
        // With 3 frames of 120 ms, time 500 is step 4, which wraps to frame 1, whose elements
        // start at 8 + 4 = 12.
        const int32_t frame = Element::FIRST_FRAME + Element::FRAME_ELEMENTS * ((time / duration) % k);
        value = spriteUnsignedElement(r, frame);
        transform = spriteElement(r, frame + 1);
        // The frame's shift comes on top of the sprite's own offset.
        x += spriteElement(r, frame + 2);
        y += spriteElement(r, frame + 3);
    }
    bool stripMode = false;
    Ref<Image> first = imageAt(spriteSequenceEntry(r, 0));
    // Only sequences of up to four images can be treated as strips; longer ones draw whole images.
    if (m <= 4) {
        if (!first) return;
        const int32_t W = first->getWidth();
        const int32_t H = first->getHeight();
        // A strip is an image that fits the cell neither upright nor turned by a quarter. With 16
        // x 16 cells a 64 x 16 image is a strip, while a 16 x 32 image in a 32 x 16 cell fits when
        // turned and is drawn whole.
        stripMode = w != 0 && h != 0 && !(W <= w && H <= h) && !(H <= w && W <= h);
    }
    if (stripMode) {
        // A cell outside the grid of the image draws nothing.
        const int32_t columns = std::max(1, std::max(first->getWidth(), w) / w);
        const int32_t rows = std::max(1, std::max(first->getHeight(), h) / h);
        // A 64 x 16 image with 16 x 16 cells has 4 x 1 cells, so values 0 to 3 are drawn and 4 is
        // not. The product is taken in 64 bits so that it cannot overflow.
        if (value >= static_cast<int64_t>(columns) * rows) return;
        // The anchor is resolved here from the cell size, not the image size, because
        // drawImageCell is given no anchor. Left and top need no shift.
        if ((anchor & Anchor::RIGHT) != 0) {
            x -= w;
        } else if ((anchor & Anchor::HCENTER) != 0) {
            x -= w >> 1;
        }
        if ((anchor & Anchor::BOTTOM) != 0) {
            y -= h;
        } else if ((anchor & Anchor::VCENTER) != 0) {
            y -= h >> 1;
        }
        drawImageCell(g, x, y, w, h, first, value, transform);
        return;
    }
    // Here the value wraps around the sequence instead of being rejected: value 5 with 3 images
    // picks position 2.
    Ref<Image> image = imageAt(spriteSequenceEntry(r, value));
    if (!image) return;
    if (transform == 0) {
        g->drawImage(image, x, y, anchor);
    } else {
        drawImageAnchored(g, image, x, y, anchor, transform);
    }
}

// Time 0 selects the first frame, or cell or image 0 of a sprite without frames.
void drawSpriteStill(const Ref<Graphics>& g, int32_t id, int32_t x, int32_t y) {
    drawSprite(g, id, x, y, 0);
}
