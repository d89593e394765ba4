/*
 * Writes and reads the game record as a chain of seven blocks, each starting at the offset the
 * previous one returned. Six of them belong to one static record. The audio settings have no copy
 * there: saving collects them from the sound manager and the game stores, and loading applies them
 * to both at once.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace AudioSettingsBlock {

int32_t write(ByteArray& buffer, int32_t offset) {
    RecordWriter out(buffer, offset);
    out.putByte(SoundManager::channelLevel(SoundManager::MUSIC_CHANNEL));
    out.putByte(SoundManager::channelLevel(SoundManager::EFFECTS_CHANNEL));
    out.putInt(GameStores::statics().levelMusicIndex);
    return out.offset();
}

Values readValues(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    Values values;
    // The bytes are signed, so a stored 200 arrives as -56 and is clamped to 0, not to 127.
    values.musicLevel = in.getByte(0, MAX_CHANNEL_LEVEL);
    values.effectsLevel = in.getByte(0, MAX_CHANNEL_LEVEL);
    // An index falls back to the first tune instead of the nearest one: a stored 3 gives 0, not 2.
    values.tuneIndex = in.getIndex(0, PLAY_TUNE_COUNT - 1, 0);
    return values;
}

int32_t read(const ByteArray& buffer, int32_t offset) {
    // Taken before any level is set, and as one answer for all channels: if a single channel was
    // on, music and effects are both switched on below.
    bool anyChannelOn = false;
    for (int32_t channel = 0; channel < SoundManager::CHANNEL_COUNT; ++channel)
        anyChannelOn = anyChannelOn || SoundManager::isChannelEnabled(channel);
    const Values values = readValues(buffer, offset);
    SoundManager::setChannelLevel(values.musicLevel, SoundManager::MUSIC_CHANNEL);
    SoundManager::setChannelLevel(values.effectsLevel, SoundManager::EFFECTS_CHANNEL);
    GameStores::statics().levelMusicIndex = values.tuneIndex;
    SoundManager::switchChannel(anyChannelOn, SoundManager::MUSIC_CHANNEL);
    SoundManager::switchChannel(anyChannelOn, SoundManager::EFFECTS_CHANNEL);
    // Two level bytes and a four-byte index make up the 6 bytes of SIZE, which must change
    // together with the fields.
    return offset + SIZE;
}

}  // namespace AudioSettingsBlock

SaveRecord& saveRecord() {
    static SaveRecord record;
    return record;
}

int32_t saveGameRecord(ByteArray& buffer, int32_t offset) {
    const SaveRecord& record = saveRecord();
    offset = record.cheatFlag.write(buffer, offset);
    offset = record.locationUnlocks.write(buffer, offset);
    offset = record.highScores.write(buffer, offset);
    offset = record.progress.write(buffer, offset);
    offset = AudioSettingsBlock::write(buffer, offset);
    offset = record.tutorial.write(buffer, offset);
    offset = record.statistics.write(buffer, offset);
    GameStores::statics().soundSettingsChanged = false;
    return offset;
}

int32_t loadGameRecord(const ByteArray& buffer, int32_t offset) {
    SaveRecord& record = saveRecord();
    // The order must match saveGameRecord, as the blocks are found by position alone.
    offset = record.cheatFlag.read(buffer, offset);
    offset = record.locationUnlocks.read(buffer, offset);
    offset = record.highScores.read(buffer, offset);
    offset = record.progress.read(buffer, offset);
    offset = AudioSettingsBlock::read(buffer, offset);
    offset = record.tutorial.read(buffer, offset);
    return record.statistics.read(buffer, offset);
}
