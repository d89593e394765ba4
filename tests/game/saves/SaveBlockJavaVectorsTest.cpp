// Four blocks of the game record byte for byte against what Java's DataOutputStream writes for the
// same fields, and the scenery-variant draws of the game slots against java.util.Random
// (tests/fixtures/java/saveblocks: the generator and how to rerun it).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "tests/game/play/MetaGameFixture.h"

namespace {

struct VectorLine {
    std::string kind;
    std::vector<std::string> words;  // everything after the kind
};

std::vector<VectorLine> readVectors() {
    std::ifstream file(std::string(VESK_SOURCE_DIR) +
                       "/tests/fixtures/java/saveblocks/save-block-vectors.txt");
    std::vector<VectorLine> lines;
    std::string text;
    while (std::getline(file, text)) {
        std::istringstream words(text);
        VectorLine line;
        words >> line.kind;
        for (std::string word; words >> word;)
            line.words.push_back(word);
        lines.push_back(line);
    }
    return lines;
}

std::string hexOf(const ByteArray& bytes, int32_t length) {
    std::string text;
    char digits[3];
    for (int32_t i = 0; i < length; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<uint8_t>(bytes[i]));
        text += digits;
    }
    return text;
}

// The block's fields in stored order, each set from its value as the vector line gives it.
using FieldSetters = std::vector<std::function<void(int64_t)>>;

FieldSetters progressFields(ProgressBlock& b) {
    FieldSetters f = {[&b](int64_t v) { b.freshProgress = v != 0; },
                      [&b](int64_t v) { b.modesInProgress = static_cast<int32_t>(v); }};
    for (int32_t m = 0; m < 3; ++m) {
        f.push_back([&b, m](int64_t v) { b.modeScores[m] = static_cast<int32_t>(v); });
        f.push_back([&b, m](int64_t v) { b.modeLevels[m] = static_cast<int32_t>(v); });
        f.push_back([&b, m](int64_t v) { b.modeSceneryVariants[m] = static_cast<int8_t>(v); });
    }
    f.push_back([&b](int64_t v) { b.newAdventure = v != 0; });
    f.push_back([&b](int64_t v) { b.currentLocation = static_cast<int32_t>(v); });
    f.push_back([&b](int64_t v) { b.currentRoom = static_cast<int32_t>(v); });
    f.push_back([&b](int64_t v) { b.adventureCompletedOnce = v != 0; });
    for (int32_t* field : {&b.adventurePhase, &b.pendingEventKind, &b.offerGoalTypeA, &b.offerGoalTypeB,
                           &b.offerGemKindA, &b.offerGemKindB})
        f.push_back([field](int64_t v) { *field = static_cast<int32_t>(v); });
    f.push_back([&b](int64_t v) { b.heroOnLeft = v != 0; });
    for (int32_t i = 0; i < ProgressBlock::KEY_GEM_CELLS; ++i)
        f.push_back([&b, i](int64_t v) { b.keyGemBoard[i] = static_cast<uint8_t>(v); });
    for (int32_t* field : {&b.openSlotPick, &b.keyGemCellCount, &b.adventureTreasure})
        f.push_back([field](int64_t v) { *field = static_cast<int32_t>(v); });
    return f;
}

FieldSetters highScoreFields(HighScoreBlock& b) {
    FieldSetters f;
    for (auto& table : b.tables)
        for (int32_t& entry : table)
            f.push_back([&entry](int64_t v) { entry = static_cast<int32_t>(v); });
    f.push_back([&b](int64_t v) { b.adventureScore = static_cast<int32_t>(v); });
    return f;
}

FieldSetters tutorialFields(TutorialBlock& b) {
    return {[&b](int64_t v) { b.seenGoalHelp = static_cast<int32_t>(v); },
            [&b](int64_t v) { b.seenHintScreens = static_cast<int32_t>(v); },
            [&b](int64_t v) { b.adventureHintsOn = v != 0; },
            [&b](int64_t v) { b.seenAdventureHints = static_cast<int32_t>(v); }};
}

FieldSetters statisticsFields(StatisticsBlock& b) {
    FieldSetters f;
    for (int32_t* field : {&b.experienceMask, &b.treasureCount, &b.bonusPointsCount, &b.clearAllCount,
                           &b.piecesRemovedCount, &b.lastFailedScenery, &b.failStreak, &b.longMoveCount,
                           &b.newExperienceNotices, &b.firstExperienceNotice})
        f.push_back([field](int64_t v) { *field = static_cast<int32_t>(v); });
    return f;
}

// Fills a block from a vector line, writes it, compares with Java's bytes, reads Java's bytes into
// a fresh block and writes that again.
template <typename Block>
void checkBlock(const VectorLine& line, FieldSetters (*fields)(Block&)) {
    Block block;
    FieldSetters setters = fields(block);
    ASSERT_EQ(line.words.size(), setters.size() + 1) << line.kind;
    for (size_t i = 0; i < setters.size(); ++i)
        setters[i](std::stoll(line.words[i]));
    const std::string& javaHex = line.words.back();
    ASSERT_EQ(javaHex.size(), static_cast<size_t>(Block::SIZE) * 2) << line.kind;
    ByteArray written(Block::SIZE);
    EXPECT_EQ(block.write(written, 0), Block::SIZE);
    EXPECT_EQ(hexOf(written, Block::SIZE), javaHex) << line.kind;

    ByteArray javaBytes(Block::SIZE);
    for (int32_t i = 0; i < Block::SIZE; ++i)
        javaBytes[i] =
            static_cast<int8_t>(std::stoi(javaHex.substr(static_cast<size_t>(i) * 2, 2), nullptr, 16));
    Block read;
    EXPECT_EQ(read.read(javaBytes, 0), Block::SIZE);
    ByteArray again(Block::SIZE);
    read.write(again, 0);
    EXPECT_EQ(hexOf(again, Block::SIZE), javaHex) << line.kind;
}

TEST(SaveBlockJavaVectorsTest, BlocksMatchJavasDataOutputStream) {
    int checked = 0;
    for (const VectorLine& line : readVectors()) {
        if (line.kind == "progress")
            checkBlock<ProgressBlock>(line, &progressFields);
        else if (line.kind == "highscores")
            checkBlock<HighScoreBlock>(line, &highScoreFields);
        else if (line.kind == "tutorial")
            checkBlock<TutorialBlock>(line, &tutorialFields);
        else if (line.kind == "statistics")
            checkBlock<StatisticsBlock>(line, &statisticsFields);
        else
            continue;
        ++checked;
    }
    EXPECT_EQ(checked, 15);
}

class SceneryJavaVectorsTest : public MetaGameTest {};

TEST_F(SceneryJavaVectorsTest, SlotResetsAndLevelSceneriesDrawAsJavaRandom) {
    int checked = 0;
    for (const VectorLine& line : readVectors()) {
        if (line.kind != "scenery") continue;
        // SEED S2 S1 S0 M0: L0..L10 M1: L0..L10
        ASSERT_EQ(line.words.size(), 1u + 3u + 2u * 12u);
        resetState();
        generator()->setSeed(std::stoll(line.words[0]));
        GameModes::resetAllSlots();
        for (int32_t slot = 2, word = 1; slot >= 0; --slot, ++word)
            EXPECT_EQ(progress().modeSceneryVariants[slot], std::stoi(line.words[word])) << line.words[0];
        for (int32_t mode = 0; mode < 2; ++mode) {
            GameModes::setGameMode(mode);
            for (int32_t level = 0; level <= 10; ++level) {
                progress().modeLevels[mode] = level;
                const size_t word = 4 + static_cast<size_t>(mode) * 12 + 1 + static_cast<size_t>(level);
                EXPECT_EQ(GameModes::levelSceneryVariant(), std::stoi(line.words[word]))
                    << line.words[0] << " mode " << mode << " level " << level;
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

}  // namespace
