// Frames written by the headless backend, decoded with libpng, and the checked-in hashes of the
// frames whose picture is fully determined by a scripted run.
//
// A reference file holds one line per frame: "NAME HASH", HASH being the 64-bit FNV-1a of the
// frame's width, height and RGBA pixels, in hex; the picture of each lies beside it as a PNG file
// (the test compares the hash, the picture is for people). With VESK_UPDATE_FRAME_REFERENCES=1 the checks
// record the frames they see instead of comparing them, rewrite the file, and leave a copy of each
// recorded frame next to the run, so that the new pictures can be looked at before they are
// checked in.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PngWriter.h"

namespace e2e {

struct DecodedFrame {
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    // The colour at (x, y) as 0xRRGGBB.
    uint32_t rgbAt(uint32_t x, uint32_t y) const {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return (uint32_t{rgba[at]} << 16) | (uint32_t{rgba[at + 1]} << 8) | rgba[at + 2];
    }
};

inline DecodedFrame readFramePng(const std::filesystem::path& path) {
    DecodedFrame frame;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return frame;
    image.format = PNG_FORMAT_RGBA;
    frame.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return frame;
    }
    frame.ok = true;
    frame.width = image.width;
    frame.height = image.height;
    return frame;
}

// The number of the frame's pixels in the colour (0xRRGGBB).
inline size_t pixelsOfColour(const DecodedFrame& frame, uint32_t rgb) {
    size_t count = 0;
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x)
            count += frame.rgbAt(x, y) == rgb ? 1 : 0;
    return count;
}

// FNV-1a over the size and the decoded pixels, so that the PNG encoder's choices do not matter.
inline std::string pixelHash(const DecodedFrame& frame) {
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (uint32_t value : {frame.width, frame.height})
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<uint8_t>(value >> shift));
    for (uint8_t byte : frame.rgba)
        mix(byte);
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

inline bool updatingFrameReferences() {
    const char* value = std::getenv("VESK_UPDATE_FRAME_REFERENCES");
    return value != nullptr && std::string(value) == "1";
}

class FrameReferences {
public:
    explicit FrameReferences(std::filesystem::path file) : file_(std::move(file)) {
        std::ifstream in(file_);
        std::string name, hash;
        while (in >> name >> hash)
            hashes_[name] = hash;
    }

    bool has(const std::string& name) const { return hashes_.count(name) != 0; }

    // The stored hash, or "(none)" when the reference is missing.
    std::string hashOf(const std::string& name) const {
        auto it = hashes_.find(name);
        return it == hashes_.end() ? "(none)" : it->second;
    }

    void record(const std::string& name, const std::string& hash) { hashes_[name] = hash; }

    const std::map<std::string, std::string>& hashes() const { return hashes_; }

    // The picture of a reference, kept beside the hash file for people to look at (a reviewer of a
    // changed hash sees what it shows): FOLDER/STEM/NAME.png for the hash file FOLDER/STEM.txt.
    std::filesystem::path picturePath(const std::string& name) const {
        return file_.parent_path() / file_.stem() / (name + ".png");
    }

    void save() const {
        std::ofstream out(file_, std::ios::trunc);
        for (const auto& [name, hash] : hashes_)
            out << name << " " << hash << "\n";
    }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> hashes_;
};

// Writes a frame as a reference picture (RGB, the smallest compression).
inline bool writeReferencePicture(const DecodedFrame& frame, const std::filesystem::path& path) {
    platform::PngImage image;
    image.width = static_cast<int>(frame.width);
    image.height = static_cast<int>(frame.height);
    image.compressionLevel = 9;
    image.pixels.reserve(frame.rgba.size() / 4 * 3);
    for (size_t at = 0; at + 3 < frame.rgba.size(); at += 4)
        image.pixels.insert(image.pixels.end(), {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]});
    std::filesystem::create_directories(path.parent_path());
    return platform::writePngFile(path.string(), image);
}

// Compares the frame written to the file with its reference, at the size expected; while the
// references are updated, records the frame's hash instead, writes its reference picture beside
// the hash file and leaves a copy of the picture as copyDir/REFERENCE.png to be looked at. Answers
// what is wrong, or an empty text.
inline std::string checkFrame(FrameReferences& references, const std::filesystem::path& frameFile,
                              const std::string& reference, const std::filesystem::path& copyDir,
                              uint32_t width, uint32_t height) {
    const DecodedFrame frame = readFramePng(frameFile);
    if (!frame.ok) return "the frame " + frameFile.string() + " was not written";
    if (frame.width != width || frame.height != height)
        return "the frame is " + std::to_string(frame.width) + " x " + std::to_string(frame.height);
    const std::string hash = pixelHash(frame);
    if (updatingFrameReferences()) {
        references.record(reference, hash);
        if (!writeReferencePicture(frame, references.picturePath(reference)))
            return "cannot write " + references.picturePath(reference).string();
        std::filesystem::create_directories(copyDir);
        std::filesystem::copy_file(frameFile, copyDir / (reference + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
        return "";
    }
    if (hash == references.hashOf(reference)) return "";
    return "the picture " + reference + " differs from its reference (hash " + hash + ", reference " +
           references.hashOf(reference) + "); the frame is " + frameFile.string() +
           " (see tests/fixtures/e2e/README.md)";
}

}  // namespace e2e
