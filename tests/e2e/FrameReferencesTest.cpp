// The reference pictures kept beside the frame hashes show what the hashes stand for: every hash
// has its picture, every picture its hash, and each picture's pixels give the hash it stands for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/FrameReference.h"

namespace {

namespace fs = std::filesystem;

TEST(FrameReferencesTest, EveryHashHasItsPictureAndEachPictureGivesItsHash) {
    const fs::path fixtures = fs::path(VESK_SOURCE_DIR) / "tests/fixtures/e2e";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fixtures)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt" || name.find("-frames") == std::string::npos) continue;
        ++files;
        SCOPED_TRACE(name);
        const e2e::FrameReferences references(entry.path());
        EXPECT_FALSE(references.hashes().empty());
        for (const auto& [reference, hash] : references.hashes()) {
            const e2e::DecodedFrame picture = e2e::readFramePng(references.picturePath(reference));
            ASSERT_TRUE(picture.ok) << "no picture " << references.picturePath(reference).string();
            EXPECT_EQ(e2e::pixelHash(picture), hash) << reference;
        }
        const fs::path pictures = references.picturePath("x").parent_path();
        for (const auto& picture : fs::directory_iterator(pictures))
            EXPECT_TRUE(references.has(picture.path().stem().string()))
                << picture.path().string() << " stands for no hash";
    }
    EXPECT_GE(files, 2);
}

}  // namespace
