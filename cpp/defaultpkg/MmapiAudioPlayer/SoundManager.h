// The game's only entry into sound. Requests are packed into command words and queued; once per
// frame update drops the words that newer ones make pointless and executes the rest in order of
// arrival on two channels (0 effects, 1 music), with channel switches, a global suspension and
// the clips' priorities deciding which of the sound bank's players runs. The output device hears
// one media player at a time, so priorities are how one sound displaces another.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

class AudioPlayerBase;

namespace SoundManager {

inline constexpr int32_t EFFECTS_CHANNEL = 0;
inline constexpr int32_t MUSIC_CHANNEL = 1;
inline constexpr int32_t CHANNEL_COUNT = 3;  // channel 2 is never addressed and stays off
inline constexpr int32_t QUEUE_CAPACITY = 16;
inline constexpr int32_t REQUEST_VOLUME = 100;
inline constexpr int32_t MUSIC_PARAMETER = 1000;

struct Statics {
    Ref<IntArray> queue;            // SoundCommandQueue: 16 words
    int32_t queueCount = 0;         // 0 to 16
    Ref<ByteArray> channelEnabled;  // {1, 1, 0}
    Ref<IntArray> channelLevel;     // {1, 1, 0}; 0 silences the channel
    Ref<IntArray> savedLevel;       // {1, 1, 0}; the level kept while the channel is off
    int32_t currentMusic = -1;      // sound id on the music channel, -1 when none
    bool suspended = false;
    int32_t busyCount = 0;
};

Statics& statics();
// Creates the queue and channel tables with their initial values.
void initStatics();
// Releases them, in the order of their creation.
void releaseStatics();

// Queues a play request for an effect (a slot on channel 0) or music (a slot on channel 1); other
// slots queue nothing.
void playEffect(int32_t soundId);
void playMusic(int32_t soundId);
// Appends a command word; dropped when 16 words are queued.
void queueCommand(int32_t type, int32_t soundId, int32_t volume, int32_t parameter);
void appendWord(int32_t word);

// Once per frame: nothing with an empty queue; else recount the busy players, reduce the queue,
// execute it and compact it.
void update();
void stopAll();
void setChannelLevel(int32_t level, int32_t channel);
void switchChannel(bool on, int32_t channel);
void suspendAll();
void resumeAll();

// A watcher of what is asked for and what is started, for the trace of whole-game runs: told of
// every play request as it is queued ("effect" or "music") and of every player the manager starts
// ("start"). Null (the default) watches nothing; the statics' set-up and release keep it.
using SoundWatcher = void (*)(const char* what, int32_t soundId);
void setSoundWatcher(SoundWatcher watcher);

bool isChannelEnabled(int32_t channel);
int32_t channelLevel(int32_t channel);

// The steps of update, open for tests.
void reduceQueue();
// Clears the words before `end` of that type whose id matches (every one for ANY_SOUND).
void cancelQueued(int32_t end, int32_t type, int32_t soundId);
void executeQueue();
// True when the word is done (cleared); false when it waits for a later frame.
bool playCommand(int32_t word);
void stopCommand(int32_t word);
void makeRoom(int32_t soundId);
// The first player in slot order that plays this sound id and is busy; null when none.
AudioPlayerBase* findBusyPlayer(int32_t soundId);
// Number of the slots whose player exists and is busy.
int32_t countBusyPlayers();

}  // namespace SoundManager
