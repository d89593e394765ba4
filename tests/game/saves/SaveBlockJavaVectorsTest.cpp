// Every block of the game record and of the puzzle record byte for byte against what Java's
// DataOutputStream writes for the same fields, read back field by field, and the scenery-variant
// draws of the game slots against java.util.Random (tests/fixtures/java/saveblocks: the generator
// and how to rerun it).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordFaults.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "tests/game/play/MetaGameFixture.h"

namespace {

// Parses a text file of expected results into lines of a kind and its words, and lets two tests
// pick the kinds they understand. For a block line, the kind selects a block type and a function
// listing pointers to its fields in stored order. checkBlock uses that one list to fill a block
// from the numbers and later to compare what was read, so the order in the list must match the
// order in the line. Scenery lines instead hold a seed and the variants expected from it, which
// depend on the order of the draws.
struct VectorLine {
    std::string kind;
    std::vector<std::string> words;  // everything after the kind
};

std::vector<VectorLine> readVectors() {
    // A file that can't be opened yields no lines rather than an error here; the counts at the end
    // of both tests then fail.
    std::ifstream file(std::string(VESK_SOURCE_DIR) +
                       "/tests/fixtures/java/saveblocks/save-block-vectors.txt");
    std::vector<VectorLine> lines;
    std::string text;
    while (std::getline(file, text)) {
        std::istringstream words(text);
        VectorLine line;
        // On a blank line the kind stays empty, matches no test's kinds and is skipped.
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
        // The cast to unsigned comes first because a negative byte would be promoted to a negative
        // int and print eight digits: -100 must give "9c", not "ffffff9c". Two digits and the
        // terminator fill the three chars.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<uint8_t>(bytes[i]));
        text += digits;
    }
    return text;
}

// A field of a block, by its type; the vector lines give every field as one number.
using FieldRef = std::variant<bool*, int8_t*, uint8_t*, int32_t*, uint64_t*>;
using Fields = std::vector<FieldRef>;

// Narrows the number to the field's own type. Masks pass through a signed 64-bit value, so one
// with bit 63 set has to stand in the line as a negative number: -1 becomes a mask of 64 ones.
void setField(const FieldRef& field, int64_t value) {
    std::visit(
        [value](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>)
                *target = value != 0;
            else
                *target = static_cast<T>(value);
        },
        field);
}

// Widens a field for comparison. A mask above the signed range comes out negative, but equal masks
// still give equal numbers.
int64_t fieldValue(const FieldRef& field) {
    return std::visit([](auto* target) { return static_cast<int64_t>(*target); }, field);
}

// Each block's fields in their stored order, as the record layouts list them.
Fields cheatFlagFields(CheatFlagBlock& b) {
    // The list holds addresses inside the caller's block, so it is usable only while that block
    // lives and stays in place. This goes for the lists below too.
    return {&b.cheatUsed};
}

Fields unlocksFields(LocationUnlocksBlock& b) {
    return {&b.mask};
}

Fields highScoreFields(HighScoreBlock& b) {
    Fields f;
    for (auto& table : b.tables)
        for (int32_t& entry : table)
            f.push_back(&entry);
    f.push_back(&b.adventureScore);
    return f;
}

Fields progressFields(ProgressBlock& b) {
    Fields f = {&b.freshProgress, &b.modesInProgress};
    // The modes are stored one after another, not as three separate arrays. Score, level and
    // variant take 4 + 4 + 1 = 9 bytes after the first 5, so the variant of mode 1 lies at 5 + 9 +
    // 8 = 22 and newAdventure at 5 + 27 = 32.
    for (int32_t m = 0; m < 3; ++m) {
        f.push_back(&b.modeScores[m]);
        f.push_back(&b.modeLevels[m]);
        f.push_back(&b.modeSceneryVariants[m]);
    }
    // The pointers here have different types, so each is wrapped in FieldRef to give the braced
    // list one element type.
    for (FieldRef field :
         {FieldRef(&b.newAdventure), FieldRef(&b.currentLocation), FieldRef(&b.currentRoom),
          FieldRef(&b.adventureCompletedOnce), FieldRef(&b.adventurePhase), FieldRef(&b.pendingEventKind),
          FieldRef(&b.offerGoalTypeA), FieldRef(&b.offerGoalTypeB), FieldRef(&b.offerGemKindA),
          FieldRef(&b.offerGemKindB), FieldRef(&b.heroOnLeft)})
        f.push_back(field);
    for (uint8_t& cell : b.keyGemBoard)
        f.push_back(&cell);
    for (int32_t* field : {&b.openSlotPick, &b.keyGemCellCount, &b.adventureTreasure})
        f.push_back(field);
    return f;
}

// The audio block is applied to the sound manager as it is read; its values are checked as read.
struct AudioBlock {
    // SIZE, write and read give the audio values the shape checkBlock expects of a block.
    static constexpr int32_t SIZE = AudioSettingsBlock::SIZE;
    AudioSettingsBlock::Values values;
    int32_t write(ByteArray& buffer, int32_t offset) const {
        // Each put returns where the next field starts: 1 + 1 + 4 bytes, which must add up to
        // SIZE.
        offset = putByteAt(buffer, offset, values.musicLevel);
        offset = putByteAt(buffer, offset, values.effectsLevel);
        return putIntAt(buffer, offset, values.tuneIndex);
    }
    int32_t read(const ByteArray& buffer, int32_t offset) {
        values = AudioSettingsBlock::readValues(buffer, offset);
        // readValues returns the values and not an offset, so the end is worked out from SIZE.
        return offset + SIZE;
    }
};

Fields audioFields(AudioBlock& b) {
    return {&b.values.musicLevel, &b.values.effectsLevel, &b.values.tuneIndex};
}

Fields tutorialFields(TutorialBlock& b) {
    return {&b.seenGoalHelp, &b.seenHintScreens, &b.adventureHintsOn, &b.seenAdventureHints};
}

Fields statisticsFields(StatisticsBlock& b) {
    return {&b.experienceMask,       &b.treasureCount,        &b.bonusPointsCount, &b.clearAllCount,
            &b.piecesRemovedCount,   &b.lastFailedScenery,    &b.failStreak,       &b.longMoveCount,
            &b.newExperienceNotices, &b.firstExperienceNotice};
}

Fields boardStateFields(BoardStateBlock& b) {
    Fields f = {&b.removedTotal, &b.bonusMask};
    for (uint64_t& mask : b.bonusKindMask)
        f.push_back(&mask);
    f.insert(f.end(), {&b.removalKind, &b.removalCount, &b.removalMask});
    for (int32_t& count : b.clearedPerColour)
        f.push_back(&count);
    for (int8_t& cell : b.boardBeforeClear)
        f.push_back(&cell);
    f.insert(f.end(), {&b.maxTreasures, &b.lastTreasureMove, &b.boardSubState, &b.subStateTime,
                       &b.subStateFrame, &b.levelOver, &b.levelWon, &b.lastPoints, &b.lastAllOfColour});
    // Codes and cells alternate in the record: code 0, cell 0, code 1, cell 1. Listing one array
    // after the other would assign the numbers to the wrong fields. The refill cells and their due
    // values below are paired the same way.
    for (size_t i = 0; i < b.chainCodes.size(); ++i) {
        f.push_back(&b.chainCodes[i]);
        f.push_back(&b.chainCells[i]);
    }
    for (int8_t& index : b.chainIndexOfCell)
        f.push_back(&index);
    f.insert(f.end(), {&b.chainMask, &b.chainLength, &b.chainColour, &b.chainColourCount, &b.chainHasRelic,
                       &b.chainJokerCount, &b.poppedCount, &b.removingLength, &b.poppedMask, &b.popStep,
                       &b.landingEndsChain, &b.scoredRemovals, &b.cursorX, &b.cursorY, &b.cursorCell});
    for (auto& cell : b.landingCells) {
        f.push_back(&cell[0]);
        f.push_back(&cell[1]);
    }
    f.insert(f.end(), {&b.landingMask, &b.previousCell, &b.figureFacing, &b.moveCount, &b.chainScored,
                       &b.pendingRefillCount});
    for (size_t i = 0; i < b.pendingRefillCells.size(); ++i) {
        f.push_back(&b.pendingRefillCells[i]);
        f.push_back(&b.pendingRefillDue[i]);
    }
    f.insert(f.end(), {&b.playableCells, &b.jokerThreshold});
    return f;
}

Fields boardFields(BoardBlock& b) {
    Fields f;
    // The whole fixed cell array is stored ahead of the size, however small width and rows make
    // the board.
    for (int8_t& cell : b.cells)
        f.push_back(&cell);
    f.insert(f.end(), {&b.width, &b.rows});
    return f;
}

Fields goalFields(GoalBlock& b) {
    Fields f = {&b.layoutIndex,     &b.enabledBonusItems, &b.goalType,    &b.targetColour,   &b.goalTarget,
                &b.coloursGoneMask, &b.goalProgress,      &b.colourCount, &b.piecesPerColour};
    for (int32_t& counter : b.colourCounters)
        f.push_back(&counter);
    f.insert(f.end(), {&b.scenerySet, &b.sceneryFrame, &b.sceneryVariant, &b.sceneryExtra, &b.decorationBitsA,
                       &b.decorationBitsB});
    return f;
}

Fields timingFields(PlayTimingBlock& b) {
    return {&b.playPhase, &b.savedPlayPhase, &b.lastClockTime, &b.playFrame, &b.timeLeft, &b.timeLimit};
}

Fields levelScoreFields(LevelScoreBlock& b) {
    return {&b.levelScore, &b.carriedScore};
}

// Fills a block from a vector line, writes it and compares with Java's bytes; then reads Java's
// bytes into a fresh block and compares every field with the line's value, so that a reader that
// skips or misplaces a field fails here even when its writer agrees with it.
template <typename Block>
void checkBlock(const VectorLine& line, Fields (*fields)(Block&)) {
    Block expected;
    Fields setters = fields(expected);
    // The extra word is the hex text at the end of the line. A failed assertion leaves only this
    // function, before an index could run past the words; the calling loop goes on with the next
    // line.
    ASSERT_EQ(line.words.size(), setters.size() + 1) << line.kind;
    for (size_t i = 0; i < setters.size(); ++i)
        setField(setters[i], std::stoll(line.words[i]));
    const std::string& javaHex = line.words.back();
    // Two hex digits stand for each byte, which the substr calls below rely on.
    ASSERT_EQ(javaHex.size(), static_cast<size_t>(Block::SIZE) * 2) << line.kind;
    ByteArray written(Block::SIZE);
    EXPECT_EQ(expected.write(written, 0), Block::SIZE);
    EXPECT_EQ(hexOf(written, Block::SIZE), javaHex) << line.kind;

    ByteArray javaBytes(Block::SIZE);
    // Each pair of digits is parsed as 0..255 and then cast to a signed byte: "9c" gives 156,
    // stored as -100.
    for (int32_t i = 0; i < Block::SIZE; ++i)
        javaBytes[i] =
            static_cast<int8_t>(std::stoi(javaHex.substr(static_cast<size_t>(i) * 2, 2), nullptr, 16));
    Block read;
    // Faults are kept outside the block, so one noted while reading an earlier line would
    // otherwise be blamed on this one.
    RecordFaults::clear();
    EXPECT_EQ(read.read(javaBytes, 0), Block::SIZE);
    EXPECT_FALSE(RecordFaults::first()) << line.kind << ": a value the game stores counts as a fault";
    const Fields readFields = fields(read);
    // The comparison is with the filled block, not the line's text, so both sides have been
    // narrowed to the field's type.
    for (size_t i = 0; i < setters.size(); ++i)
        EXPECT_EQ(fieldValue(readFields[i]), fieldValue(setters[i])) << line.kind << " field " << i;
}

TEST(SaveBlockJavaVectorsTest, BlocksMatchJavasDataOutputStream) {
    std::map<std::string, int> checked;
    for (const VectorLine& line : readVectors()) {
        if (line.kind == "cheatflag")
            checkBlock<CheatFlagBlock>(line, &cheatFlagFields);
        else if (line.kind == "unlocks")
            checkBlock<LocationUnlocksBlock>(line, &unlocksFields);
        else if (line.kind == "highscores")
            checkBlock<HighScoreBlock>(line, &highScoreFields);
        else if (line.kind == "progress")
            checkBlock<ProgressBlock>(line, &progressFields);
        else if (line.kind == "audio")
            checkBlock<AudioBlock>(line, &audioFields);
        else if (line.kind == "tutorial")
            checkBlock<TutorialBlock>(line, &tutorialFields);
        else if (line.kind == "statistics")
            checkBlock<StatisticsBlock>(line, &statisticsFields);
        else if (line.kind == "boardstate")
            checkBlock<BoardStateBlock>(line, &boardStateFields);
        else if (line.kind == "board")
            checkBlock<BoardBlock>(line, &boardFields);
        else if (line.kind == "goal")
            checkBlock<GoalBlock>(line, &goalFields);
        else if (line.kind == "timing")
            checkBlock<PlayTimingBlock>(line, &timingFields);
        else if (line.kind == "levelscore")
            checkBlock<LevelScoreBlock>(line, &levelScoreFields);
        else
            continue;
        // Reached only for a kind with a branch above. The map's size counts distinct kinds, so
        // several lines of one kind can't hide that another is absent.
        ++checked[line.kind];
    }
    // Every block of both records is checked.
    EXPECT_EQ(checked.size(), 12u);
}

class SceneryJavaVectorsTest : public MetaGameTest {};

TEST_F(SceneryJavaVectorsTest, SlotResetsAndLevelSceneriesDrawAsJavaRandom) {
    int checked = 0;
    for (const VectorLine& line : readVectors()) {
        if (line.kind != "scenery") continue;
        // SEED S2 S1 S0 M0: L0..L10 M1: L0..L10
        ASSERT_EQ(line.words.size(), 1u + 3u + 2u * 12u);
        resetState();
        // Seeding comes right before the slot reset so that the draws start from the beginning of
        // the seed's sequence. It isn't repeated for the levels, so the order of slots, modes and
        // levels below matters.
        generator()->setSeed(std::stoll(line.words[0]));
        GameModes::resetAllSlots();
        // The line gives the slots from 2 down to 0, so the slot falls while the word index rises.
        for (int32_t slot = 2, word = 1; slot >= 0; --slot, ++word)
            EXPECT_EQ(progress().modeSceneryVariants[slot], std::stoi(line.words[word])) << line.words[0];
        for (int32_t mode = 0; mode < 2; ++mode) {
            GameModes::setGameMode(mode);
            for (int32_t level = 0; level <= 10; ++level) {
                // levelSceneryVariant takes no arguments; the mode and level are set in the game
                // state before each call.
                progress().modeLevels[mode] = level;
                // Skips the seed and three slot words, then 12 words per earlier mode and the
                // mode's label: mode 1, level 0 is word 4 + 12 + 1 = 17, and level 10 is word 27,
                // the last of 28.
                const size_t word = 4 + static_cast<size_t>(mode) * 12 + 1 + static_cast<size_t>(level);
                EXPECT_EQ(GameModes::levelSceneryVariant(), std::stoi(line.words[word]))
                    << line.words[0] << " mode " << mode << " level " << level;
            }
        }
        ++checked;
    }
    // Without this count, a file with no scenery lines would pass.
    EXPECT_EQ(checked, 6);
}

}  // namespace
