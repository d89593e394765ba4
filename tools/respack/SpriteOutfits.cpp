/*
 * Turns the sprite tables and the PNG runs into two binary resources and back, and checks that the
 * two agree. Numbers are stored high byte first, and the reading functions must take the fields in
 * just the order the writing ones put them. The link between the resources is the run:
 * neighbouring images with the same runKey share one PNG, in the order of the PNG list. The
 * writers test no ranges; validate holds the rules that span both resources.
 */
#include "SpriteOutfits.h"

#include <string>

#include "PackLimits.h"

namespace SpriteOutfits {
namespace {

// Keeps the low 16 bits only. -2 is stored as FF FE and comes back as -2 through s16, while 40000
// comes back as 40000 through u16 but as -25536 through s16, so each field needs the reader that
// fits its range.
void put16(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// A reader over bytes that fails with the resource's name instead of reading past the end.
class Reader {
public:
    // Keeps a reference to the bytes and the bare pointer to the name, so both must outlive the
    // reader.
    Reader(const Bytes& bytes, const SourceLocation& where, const char* what)
        : bytes_(bytes), where_(where), what_(what) {}

    void skip(size_t count) {
        need(count);
        at_ += count;
    }
    int u8() {
        need(1);
        return bytes_[at_++];
    }
    int u16() {
        need(2);
        int value = bytes_[at_] << 8 | bytes_[at_ + 1];
        at_ += 2;
        return value;
    }
    // The cast to 16 bits brings the sign back: FFFF becomes -1.
    int s16() { return static_cast<int16_t>(u16()); }
    Bytes take(size_t count) {
        need(count);
        Bytes out(bytes_.begin() + static_cast<ptrdiff_t>(at_),
                  bytes_.begin() + static_cast<ptrdiff_t>(at_ + count));
        at_ += count;
        return out;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    // Every read calls this before it moves, so at_ never passes the end and the subtraction
    // cannot wrap. Adding count to at_ instead could overflow for a huge count.
    void need(size_t count) const {
        if (bytes_.size() - at_ < count) throw ContentError(where_, std::string(what_) + " is cut short");
    }
    const Bytes& bytes_;
    SourceLocation where_;
    const char* what_;
    size_t at_ = 0;
};

// The caller makes sure that four bytes follow. The first byte is widened to unsigned before the
// shift, since a value of 0x80 or more would reach the sign bit of an int.
uint32_t read32(const Bytes& png, size_t at) {
    return static_cast<uint32_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
}

// Length of the PNG's palette chunk right after the header chunk, or -1 without one there.
int paletteChunkLength(const Bytes& png) {
    // A PNG opens with an 8-byte signature and a 25-byte header chunk (length 4, type 4, data 13,
    // checksum 4). The next chunk thus has its length at byte 33 and its type at bytes 37 to 40,
    // which takes at least 41 bytes to read.
    if (png.size() < 41 || png[37] != 'P' || png[38] != 'L' || png[39] != 'T' || png[40] != 'E') return -1;
    return static_cast<int>(read32(png, 33));
}

std::string spriteName(size_t id) {
    return "sprite " + std::to_string(id);
}

}  // namespace

// Each list is preceded by its 16-bit count, so no list may hold more than 65535 entries. A new or
// moved field needs the same change in readOutfits.
Bytes writeOutfits(const Outfits& outfits) {
    Bytes out = {'V', 'O', 'F'};
    put16(out, static_cast<int>(outfits.images.size()));
    for (const ImageHeader& image : outfits.images) {
        out.push_back(static_cast<uint8_t>(image.unused));
        put16(out, image.runKey);
    }
    put16(out, static_cast<int>(outfits.sprites.size()));
    // A single filler byte between the sprite count and the first sprite; readOutfits skips one at
    // the same place.
    out.push_back(0);
    for (const Sprite& s : outfits.sprites) {
        for (int element :
             {s.palette, s.anchor, s.durationCode, s.offsetX, s.offsetY, s.cellWidth, s.cellHeight})
            put16(out, element);
        put16(out, static_cast<int>(s.frames.size()));
        for (const auto& frame : s.frames)
            for (int element : frame)
                put16(out, element);
        put16(out, static_cast<int>(s.sequence.size()));
        for (int image : s.sequence)
            put16(out, image);
    }
    put16(out, static_cast<int>(outfits.palettes.size()));
    for (const Bytes& palette : outfits.palettes) {
        // The count is in colours of three bytes, so 48 bytes are stored as 16. A length that is
        // no multiple of 3 would leave stray bytes that the reader takes for the next field.
        put16(out, static_cast<int>(palette.size() / 3));
        out.insert(out.end(), palette.begin(), palette.end());
        // readOutfits takes this as the number of further bytes to skip after the colours; here
        // there are none.
        put16(out, 0);
    }
    return out;
}

// Builds the tables in the order of the bytes, sizing each list from its count before filling it.
// Values are taken as they come, so indexes may still point outside their lists until validate has
// run.
Outfits readOutfits(const Bytes& bytes, const SourceLocation& where) {
    Reader in(bytes, where, "\"/outfits\"");
    Outfits outfits;
    in.skip(3);
    outfits.images.resize(static_cast<size_t>(in.u16()));
    for (ImageHeader& image : outfits.images) {
        image.unused = in.u8();
        image.runKey = in.u16();
    }
    outfits.sprites.resize(static_cast<size_t>(in.u16()));
    in.skip(1);
    for (Sprite& s : outfits.sprites) {
        s.palette = in.s16();
        s.anchor = in.s16();
        s.durationCode = in.s16();
        s.offsetX = in.s16();
        s.offsetY = in.s16();
        // The cell size is read unsigned, unlike the fields before it, so sizes above 32767
        // survive.
        s.cellWidth = in.u16();
        s.cellHeight = in.u16();
        s.frames.resize(static_cast<size_t>(in.u16()));
        // The calls inside the braces run from left to right, as the language guarantees for a
        // braced list; as plain function arguments they could run in another order and mix up the
        // elements.
        for (auto& frame : s.frames)
            frame = {in.u16(), in.s16(), in.s16(), in.s16()};
        s.sequence.resize(static_cast<size_t>(in.u16()));
        for (int& image : s.sequence)
            image = in.u16();
    }
    outfits.palettes.resize(static_cast<size_t>(in.u16()));
    for (Bytes& palette : outfits.palettes) {
        palette = in.take(static_cast<size_t>(in.u16()) * 3);
        in.skip(static_cast<size_t>(in.u16()));
    }
    // Bytes left over mean that the counts and the data do not fit together.
    if (!in.atEnd()) throw ContentError(where, "\"/outfits\" has bytes after its last palette");
    return outfits;
}

Bytes writeImages(const std::vector<Bytes>& runPngs) {
    Bytes out = {'V', 'I', 'M', 'G', 1};
    for (const Bytes& png : runPngs) {
        // The length has 16 bits, so a PNG of more than 65535 bytes would be stored with a wrong
        // length and readImages would lose its place.
        put16(out, static_cast<int>(png.size()));
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

// No PNG count is stored: after the 5-byte head, length and data repeat until the bytes run out.
// An empty list is therefore just the head.
std::vector<Bytes> readImages(const Bytes& bytes, const SourceLocation& where) {
    Reader in(bytes, where, "\"/images\"");
    in.skip(5);
    std::vector<Bytes> runs;
    while (!in.atEnd())
        runs.push_back(in.take(static_cast<size_t>(in.u16())));
    return runs;
}

// A run starts at the first image and wherever the key differs from the one before. Keys 5, 5, 7,
// 5 make three runs, since a key that returns later starts a new one.
int runCount(const Outfits& outfits) {
    int runs = 0;
    for (size_t i = 0; i < outfits.images.size(); ++i)
        if (i == 0 || outfits.images[i].runKey != outfits.images[i - 1].runKey) ++runs;
    return runs;
}

// Throws at the first broken rule. The order matters: the run count is compared first, so that
// every image's run number is a valid index into runPngs further down.
void validate(const Outfits& outfits, const std::vector<Bytes>& runPngs, const SourceLocation& where) {
    if (outfits.sprites.size() > static_cast<size_t>(kSpriteCount))
        throw ContentError(where, "there are " + std::to_string(outfits.sprites.size()) +
                                      " sprites; the game has " + std::to_string(kSpriteCount));
    if (runCount(outfits) != static_cast<int>(runPngs.size()))
        throw ContentError(where, "the images form " + std::to_string(runCount(outfits)) +
                                      " runs but \"/images\" holds " + std::to_string(runPngs.size()) +
                                      " PNGs");
    for (size_t r = 0; r < runPngs.size(); ++r) {
        const size_t size = runPngs[r].size();
        if (size > static_cast<size_t>(kMaxPngBytes) ||
            static_cast<int64_t>(size) > PackLimits::kMaxResourceBytes)
            throw ContentError(where, "PNG " + std::to_string(r) + " of \"/images\" has " +
                                          std::to_string(size) + " bytes; a run holds at most " +
                                          std::to_string(kMaxPngBytes));
    }
    // The PNG each image decodes from.
    std::vector<int> runOfImage;
    // Counts runs by the same rule as runCount, so keys 5, 5, 7, 5 give 0, 0, 1, 2.
    for (size_t i = 0, run = 0; i < outfits.images.size(); ++i) {
        if (i > 0 && outfits.images[i].runKey != outfits.images[i - 1].runKey) ++run;
        runOfImage.push_back(static_cast<int>(run));
    }
    const int imageCount = static_cast<int>(outfits.images.size());
    for (size_t id = 0; id < outfits.sprites.size(); ++id) {
        const Sprite& s = outfits.sprites[id];
        const bool hasPalette = s.palette != kNoPalette;
        if (hasPalette && (s.palette < 0 || s.palette >= static_cast<int>(outfits.palettes.size())))
            throw ContentError(where, spriteName(id) + " names palette " + std::to_string(s.palette) +
                                          " of " + std::to_string(outfits.palettes.size()));
        // Only the low seven bits count as the duration here: 0x80 is refused although it is not
        // zero. A sprite without frames needs none.
        if (!s.frames.empty() && (s.durationCode & 0x7F) == 0)
            throw ContentError(where, spriteName(id) + " has frames but no frame duration");
        for (const auto& frame : s.frames)
            if (frame[1] < 0 || frame[1] > 7)
                throw ContentError(
                    where, spriteName(id) + " has a frame with transform " + std::to_string(frame[1]));
        // The range test must come first, because the image number then picks the run and its PNG.
        // Images of a sprite without a palette of its own need no palette chunk.
        for (int image : s.sequence) {
            if (image < 0 || image >= imageCount)
                throw ContentError(where, spriteName(id) + " names image " + std::to_string(image) + " of " +
                                              std::to_string(imageCount));
            if (!hasPalette) continue;
            const int chunk =
                paletteChunkLength(runPngs[static_cast<size_t>(runOfImage[static_cast<size_t>(image)])]);
            if (chunk < 0)
                throw ContentError(where, spriteName(id) + " swaps the palette of image " +
                                              std::to_string(image) +
                                              ", whose PNG has no palette chunk after its header");
            // Both sides are in bytes: a 16-colour chunk of 48 bytes needs a palette of at least
            // 48, and a longer one passes.
            if (chunk > static_cast<int>(outfits.palettes[static_cast<size_t>(s.palette)].size()))
                throw ContentError(where, spriteName(id) + ": palette " + std::to_string(s.palette) +
                                              " is shorter than the palette chunk of image " +
                                              std::to_string(image));
        }
    }
}

}  // namespace SpriteOutfits
