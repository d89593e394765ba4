/*
 * Turns sound requests into packed words, queues them and carries them out in update. update
 * recounts the busy players, drops words that later ones make pointless, runs the rest in order
 * and closes the gaps; a looping music request that cannot run yet stays queued. playCommand
 * starts a sound only when no other is busy, asking makeRoom to displace one by priority. Channel
 * switches and suspendAll act on the players directly, except that switching effects off queues a
 * stop. initStatics must run first: without its arrays, requests are dropped.
 */
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

#include <limits>

#include "cpp/defaultpkg/MmapiAudioPlayer/AudioPlayerBase.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundCommand.h"

namespace SoundManager {

namespace {

using namespace SoundCommand;

bool validChannel(int32_t channel) {
    // The array check covers the time before initStatics and after releaseStatics.
    return channel >= 0 && channel < CHANNEL_COUNT && statics().channelEnabled;
}

// The slot's player when it exists and is busy.
AudioPlayerBase* busyPlayerAt(int32_t slot) {
    AudioPlayerBase* player = SoundBank::playerAt(slot);
    return player != nullptr && player->poll() ? player : nullptr;
}

bool matches(int32_t word, int32_t type, int32_t soundId) {
    // ANY_SOUND is a wildcard only in the soundId argument. A queued word whose own id is 63 does
    // not match a search for sound 5.
    return word != 0 && typeOf(word) == type && (soundId == ANY_SOUND || soundIdOf(word) == soundId);
}

SoundWatcher soundWatcher = nullptr;

void tellWatcher(const char* what, int32_t soundId) {
    if (soundWatcher != nullptr) soundWatcher(what, soundId);
}

bool canPlayOn(int32_t channel) {
    Statics& s = statics();
    return validChannel(channel) && (*s.channelEnabled)[channel] != 0 && (*s.channelLevel)[channel] != 0;
}

}  // namespace

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    s.queue = makeRef<IntArray>(QUEUE_CAPACITY);
    s.queueCount = 0;
    s.channelEnabled = makeRef<ByteArray>(CHANNEL_COUNT);
    s.channelLevel = makeRef<IntArray>(CHANNEL_COUNT);
    s.savedLevel = makeRef<IntArray>(CHANNEL_COUNT);
    for (int32_t channel : {EFFECTS_CHANNEL, MUSIC_CHANNEL}) {
        (*s.channelEnabled)[channel] = 1;
        (*s.channelLevel)[channel] = 1;
        (*s.savedLevel)[channel] = 1;
    }
    s.currentMusic = -1;
    s.suspended = false;
    s.busyCount = 0;
}

void releaseStatics() {
    Statics& s = statics();
    s.queue.clear();
    s.queueCount = 0;
    s.channelEnabled.clear();
    s.channelLevel.clear();
    s.savedLevel.clear();
    s.currentMusic = -1;
    s.suspended = false;
    s.busyCount = 0;
}

void setSoundWatcher(SoundWatcher watcher) {
    soundWatcher = watcher;
}

bool isChannelEnabled(int32_t channel) {
    return validChannel(channel) && (*statics().channelEnabled)[channel] != 0;
}

int32_t channelLevel(int32_t channel) {
    return validChannel(channel) ? (*statics().channelLevel)[channel] : 0;
}

void appendWord(int32_t word) {
    Statics& s = statics();
    // A full queue drops the new word and keeps the older ones.
    if (!s.queue || s.queueCount >= QUEUE_CAPACITY) return;
    (*s.queue)[s.queueCount++] = word;
}

void queueCommand(int32_t type, int32_t soundId, int32_t volume, int32_t parameter) {
    // pack does not mask its fields, so the volume must stay within 0 to 127: 128 would set the
    // lowest bit of the sound id.
    appendWord(pack(type, soundId, volume, parameter));
}

void playEffect(int32_t soundId) {
    AudioClipDescriptor* descriptor = SoundBank::descriptorAt(soundId);
    // A sound that belongs to another channel is ignored. The watcher hears of the request below;
    // its "start" follows only if playCommand really starts the player.
    if (descriptor == nullptr || descriptor->getChannel() != EFFECTS_CHANNEL) return;
    queueCommand(PLAY_EFFECT, soundId, REQUEST_VOLUME, 0);
    tellWatcher("effect", soundId);
}

void playMusic(int32_t soundId) {
    AudioClipDescriptor* descriptor = SoundBank::descriptorAt(soundId);
    if (descriptor == nullptr || descriptor->getChannel() != MUSIC_CHANNEL) return;
    queueCommand(PLAY_MUSIC, soundId, REQUEST_VOLUME, MUSIC_PARAMETER);
    tellWatcher("music", soundId);
}

int32_t countBusyPlayers() {
    int32_t busy = 0;
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        // Suspended players count too, since poll calls them busy.
        if (busyPlayerAt(slot) != nullptr) ++busy;
    }
    return busy;
}

AudioPlayerBase* findBusyPlayer(int32_t soundId) {
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        AudioPlayerBase* player = busyPlayerAt(slot);
        if (player != nullptr && player->getDescriptor()->getSoundId() == soundId) return player;
    }
    return nullptr;
}

void update() {
    Statics& s = statics();
    if (!s.queue || s.queueCount == 0) return;
    // Sounds can end by themselves between updates, so the count is taken afresh; the commands
    // then adjust it as they start and stop players.
    s.busyCount = countBusyPlayers();
    reduceQueue();
    executeQueue();
    // Compact: the words still waiting keep their order.
    int32_t kept = 0;
    // Words A, 0, B, 0 become A, B, 0, 0 with a count of 2. The count read here includes words
    // that makeRoom appended during execution.
    for (int32_t i = 0; i < s.queueCount; ++i) {
        if ((*s.queue)[i] != 0) (*s.queue)[kept++] = (*s.queue)[i];
    }
    for (int32_t i = kept; i < s.queueCount; ++i)
        (*s.queue)[i] = 0;
    s.queueCount = kept;
}

void cancelQueued(int32_t end, int32_t type, int32_t soundId) {
    IntArray& queue = *statics().queue;
    // Only positions before end, the older words, are touched. They are set to 0 and not removed,
    // so the caller's index stays valid.
    for (int32_t i = 0; i < end; ++i) {
        if (matches(queue[i], type, soundId)) queue[i] = 0;
    }
}

void reduceQueue() {
    Statics& s = statics();
    IntArray& queue = *s.queue;
    // Runs from newest to oldest, so a word cancels only what was asked before it. Play 5, stop
    // all, play 7 leaves the stop and play 7.
    for (int32_t i = s.queueCount - 1; i >= 0; --i) {
        const int32_t word = queue[i];
        if (word == 0) continue;
        const int32_t soundId = soundIdOf(word);
        switch (typeOf(word)) {
            case PLAY_EFFECT:
                // Of several requests for the same effect the newest remains, with its volume.
                cancelQueued(i, PLAY_EFFECT, soundId);
                break;
            case PLAY_MUSIC:
                cancelQueued(i, PLAY_MUSIC, soundId);
                break;
            case STOP_EFFECTS:
                cancelQueued(i, PLAY_EFFECT, soundId);
                cancelQueued(i, STOP_EFFECTS, soundId);
                break;
            case STOP_MUSIC:
                // A music stop cancels older music requests whatever their sound, but older music
                // stops only when they carry the same id.
                cancelQueued(i, PLAY_MUSIC, ANY_SOUND);
                cancelQueued(i, STOP_MUSIC, soundId);
                break;
            case STOP_ALL:
                for (int32_t older = 0; older < i; ++older)
                    queue[older] = 0;
                break;
            default:
                break;
        }
    }
}

void executeQueue() {
    Statics& s = statics();
    // Words appended while the queue runs (a displaced loop asked for again) wait for the next
    // frame.
    const int32_t count = s.queueCount;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t word = (*s.queue)[i];
        if (word == 0) continue;
        switch (typeOf(word)) {
            case PLAY_EFFECT:
                // The word is cleared whatever the answer, so an effect that cannot start now is
                // not tried later.
                playCommand(word);
                (*s.queue)[i] = 0;
                break;
            case PLAY_MUSIC:
                // A false answer keeps the word in the queue for a later update.
                if (playCommand(word)) (*s.queue)[i] = 0;
                break;
            case STOP_EFFECTS:
            case STOP_MUSIC:
                stopCommand(word);
                (*s.queue)[i] = 0;
                break;
            case STOP_ALL:
                stopAll();
                (*s.queue)[i] = 0;
                break;
            default:
                // A word of no known type would otherwise hold its place for good.
                (*s.queue)[i] = 0;
                break;
        }
    }
}

// Answers true when the word is done with, whether it was played or dropped, and false when it
// should wait.
bool playCommand(int32_t word) {
    Statics& s = statics();
    const int32_t type = typeOf(word);
    const int32_t soundId = soundIdOf(word);
    const int32_t volume = SoundCommand::volumeOf(word);
    // Play types 1 and 2 belong to channels 0 and 1.
    const int32_t channel = type - 1;
    AudioClipDescriptor* descriptor = SoundBank::descriptorAt(soundId);
    if (descriptor == nullptr) return true;
    AudioPlayerBase* player = SoundBank::playerAt(soundId);

    if (type == PLAY_EFFECT) {
        if (s.suspended) return true;
        if (player != nullptr && player->poll()) {
            // Stopping the running copy of this effect frees its place, so the effect can start
            // over.
            player->stop();
            --s.busyCount;
        }
    } else if (soundId == s.currentMusic) {
        if (s.suspended) return false;
        AudioPlayerBase* playing = findBusyPlayer(soundId);
        if (playing == nullptr) return false;
        // Asking for the current music again changes its level without restarting it.
        playing->changeLevel(0, volume);
        return true;
    } else if (AudioPlayerBase* playing = findBusyPlayer(soundId)) {
        // The sound is already busy but not recorded as current, so it gets the new level and
        // becomes the current music.
        playing->changeLevel(0, volume);
        s.currentMusic = soundId;
        return true;
    }

    // A looping request waits while it cannot run; any other is dropped.
    if (s.suspended || !canPlayOn(channel)) return !descriptor->isLooping();
    if (type == PLAY_MUSIC && s.currentMusic != -1) {
        AudioPlayerBase* current = findBusyPlayer(s.currentMusic);
        // Current music at priority 5 makes a request at 3 drop out, while a request at 5 goes on.
        // Current music that is no longer busy counts as 0.
        const int32_t currentPriority = current != nullptr ? current->priority() : 0;
        if (currentPriority > descriptor->getPriority()) return true;
    }
    if (s.busyCount >= 1) {
        makeRoom(soundId);
        // makeRoom may find nothing it can displace, so the count is checked again and the request
        // is dropped if a sound remains.
        if (s.busyCount >= 1) return true;
    }
    if (player == nullptr) return true;
    player->start(0, volume);
    tellWatcher("start", soundId);
    ++s.busyCount;
    if (type == PLAY_MUSIC) s.currentMusic = soundId;
    return true;
}

void makeRoom(int32_t soundId) {
    AudioClipDescriptor* incoming = SoundBank::descriptorAt(soundId);
    if (incoming == nullptr) return;
    const int32_t newPriority = incoming->getPriority();
    const int32_t newChannel = incoming->getChannel();
    AudioPlayerBase* candidate = nullptr;
    // Starting at the maximum lets the first eligible player become the candidate; later ones
    // compete with its priority.
    int32_t best = std::numeric_limits<int32_t>::max();
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        AudioPlayerBase* player = busyPlayerAt(slot);
        if (player == nullptr) continue;
        const int32_t priority = player->priority();
        const int32_t channel = player->getDescriptor()->getChannel();
        bool better = false;
        if (channel == EFFECTS_CHANNEL) {
            // A busy effect yields at equal priority, and among equal effects the later slot is
            // taken.
            better = priority <= newPriority && priority <= best;
        } else if (newChannel == EFFECTS_CHANNEL) {
            // An effect must outrank the music it displaces: priority 4 displaces music at 3, but
            // priority 3 does not.
            better = priority < newPriority && priority < best;
        } else {
            // Music yields to music of equal priority, and the earlier slot wins a tie.
            better = priority <= newPriority && priority < best;
        }
        if (better) {
            candidate = player;
            best = priority;
        }
    }
    if (candidate == nullptr) return;

    Ref<AudioClipDescriptor> displaced = candidate->getDescriptor();
    const int32_t displacedId = displaced->getSoundId();
    const int32_t displacedChannel = displaced->getChannel();
    const int32_t lastLevel = candidate->lastLevel();
    // Adding 4 to the channel gives the stop type, 4 for channel 0 and 5 for channel 1. Going
    // through stopCommand keeps busyCount and currentMusic in step.
    stopCommand(pack(displacedChannel + 4, displacedId, 0, 0));
    // A sound displaced within its own channel has been replaced and is not asked for again; only
    // a loop pushed out by another channel is.
    if (!displaced->isLooping() || displacedChannel == newChannel) return;

    // Ask for the displaced loop again unless a stop or a play of it is already queued.
    Statics& s = statics();
    for (int32_t i = 0; i < s.queueCount; ++i) {
        const int32_t word = (*s.queue)[i];
        const int32_t type = typeOf(word);
        const int32_t id = soundIdOf(word);
        if (word == 0) continue;
        if (type == STOP_ALL) return;
        if (type == displacedChannel + 4 && (id == displacedId || id == ANY_SOUND)) return;
        if (type == displacedChannel + 1 && id == displacedId) return;
    }
    queueCommand(displacedChannel + 1, displacedId, lastLevel, 0);
}

void stopCommand(int32_t word) {
    Statics& s = statics();
    const int32_t channel = typeOf(word) - 4;
    const int32_t soundId = soundIdOf(word);
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        AudioPlayerBase* player = busyPlayerAt(slot);
        if (player == nullptr) continue;
        Ref<AudioClipDescriptor> descriptor = player->getDescriptor();
        if (descriptor->getChannel() != channel) continue;
        if (soundId != ANY_SOUND && descriptor->getSoundId() != soundId) continue;
        // A suspended player becomes idle here as well, so a later resume does not bring it back.
        player->stop();
        --s.busyCount;
    }
    // This happens even when no player matched. playCommand then no longer treats a request for
    // that sound as one for the current music.
    if (channel == MUSIC_CHANNEL) s.currentMusic = -1;
}

void stopAll() {
    Statics& s = statics();
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        if (AudioPlayerBase* player = busyPlayerAt(slot)) player->stop();
    }
    s.busyCount = 0;
    s.currentMusic = -1;
}

void setChannelLevel(int32_t level, int32_t channel) {
    if (!validChannel(channel)) return;
    Statics& s = statics();
    IntArray& levels = *s.channelLevel;
    if (level == levels[channel]) return;
    if (level == 0) {
        // Must come before the level is set to 0, because switchChannel saves the level it finds.
        // Going from 60 to 0 leaves 60 saved.
        switchChannel(false, channel);
        levels[channel] = 0;
    } else if (levels[channel] == 0) {
        (*s.savedLevel)[channel] = level;
        // The new level travels through savedLevel, which switchChannel copies into the channel's
        // level when it turns the channel on.
        switchChannel(true, channel);
    } else {
        // No player is changed here; canPlayOn only asks whether the level is 0.
        levels[channel] = level;
    }
}

void switchChannel(bool on, int32_t channel) {
    if (!validChannel(channel)) return;
    Statics& s = statics();
    // Without this check a second switch-off would overwrite the saved level with 0.
    if (((*s.channelEnabled)[channel] != 0) == on) return;
    (*s.channelEnabled)[channel] = on ? 1 : 0;
    if (on) {
        // A saved level of 0 is replaced by 1, since canPlayOn refuses a channel at level 0.
        const int32_t saved = (*s.savedLevel)[channel];
        (*s.channelLevel)[channel] = saved != 0 ? saved : 1;
    } else {
        (*s.savedLevel)[channel] = (*s.channelLevel)[channel];
        (*s.channelLevel)[channel] = 0;
        // Effects are stopped by a queued word at the next update, while music players are handled
        // at once below.
        if (channel == EFFECTS_CHANNEL) appendWord(STOP_EFFECTS_WORD);
    }
    if (channel != MUSIC_CHANNEL) return;
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        AudioPlayerBase* player = SoundBank::playerAt(slot);
        if (player == nullptr || !player->getDescriptor() || player->getDescriptor()->getChannel() != channel)
            continue;
        if (on) {
            // resumeIfEnabled reads the channel's switch, so the flag must be changed before this
            // loop.
            player->resumeIfEnabled();
        } else {
            player->suspend();
        }
    }
}

void suspendAll() {
    // While this is set, playCommand starts no sound.
    statics().suspended = true;
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        AudioPlayerBase* player = SoundBank::playerAt(slot);
        if (player != nullptr) player->suspend();
    }
}

void resumeAll() {
    statics().suspended = false;
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        AudioPlayerBase* player = SoundBank::playerAt(slot);
        // A player whose channel is switched off stays suspended until the channel comes on again.
        // These starts bypass the queue, and update recounts the busy players before it runs
        // further commands.
        if (player != nullptr) player->resumeIfEnabled();
    }
}

}  // namespace SoundManager
