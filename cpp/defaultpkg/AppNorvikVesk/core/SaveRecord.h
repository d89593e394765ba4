// The game record (store key "gd", 292 bytes): the blocks of everything the game remembers between
// runs outside a single puzzle, in their stored order, and the audio-settings block among them.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/CheatFlagBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScoreBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LocationUnlocksBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ProgressBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/StatisticsBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialBlock.h"
#include "runtime/lang/Array.h"

// The audio settings: the music and effects channel levels (low 8 bits each) and which of the
// three play-screen tunes the level music uses.
namespace AudioSettingsBlock {
inline constexpr int32_t SIZE = 6;
inline constexpr int32_t PLAY_TUNE_COUNT = 3;
// A channel level is a volume, 0 (silent) to 127.
inline constexpr int32_t MAX_CHANNEL_LEVEL = 127;

// The block's values as stored.
struct Values {
    int32_t musicLevel = 0;
    int32_t effectsLevel = 0;
    int32_t tuneIndex = 0;
};

int32_t write(ByteArray& buffer, int32_t offset);
// The stored values, each held to its range as read below; nothing is applied.
Values readValues(const ByteArray& buffer, int32_t offset);
// Applies the stored levels while both channels stay switched on or off as the sound was before
// the read. A negative level or one above 127 is a fault of the record and reads as the nearest in
// range; a tune index outside 0..2 is one too and becomes 0.
int32_t read(const ByteArray& buffer, int32_t offset);
}  // namespace AudioSettingsBlock

struct SaveRecord {
    static constexpr int32_t SIZE = 292;

    CheatFlagBlock cheatFlag;
    LocationUnlocksBlock locationUnlocks;
    HighScoreBlock highScores;
    ProgressBlock progress;
    TutorialBlock tutorial;
    StatisticsBlock statistics;
};

// The game's live game-record state.
SaveRecord& saveRecord();

// The seven blocks in their stored order; clears the sound-settings-changed flag afterwards.
int32_t saveGameRecord(ByteArray& buffer, int32_t offset);
// Reads the seven blocks in the same order.
int32_t loadGameRecord(const ByteArray& buffer, int32_t offset);
