// Clip descriptors and the game audio player: its states, levels and the media calls it makes.
#include <gtest/gtest.h>

#include "media/VolumeControl.h"
#include "tests/game/sound/SoundFixture.h"

using namespace sound_test;

namespace {

// A game audio player without a media side, recording the media calls the shared logic makes.
class RecordingPlayer final : public AudioPlayerBase {
public:
    // The log in call order; tests clear it just before the step they look at, so it holds that
    // step's calls alone.
    std::vector<std::string> calls;

    int32_t getFullLevel() override { return 100; }
    void stopIfAny() override { calls.push_back("stopIfAny"); }
    int64_t getMediaTime() override { return 0; }
    void setVolume(int32_t level) override { calls.push_back("volume " + std::to_string(level)); }
    // Constant, so a STARTED state seen in the tests comes from the shared logic and not from a
    // media player reporting that it runs.
    bool isStarted() override { return false; }
    void stopPlayer() override { calls.push_back("stopPlayer"); }
    // Answers itself so that the shared logic finds a media player present.
    ObjectRef getPlayer() override { return ObjectRef(this); }
    // Stores the level before setting the volume, and logs "volume N" ahead of "start"; the resume
    // test relies on that order. The true result stands for a successful start.
    bool restart(int32_t level) override {
        setLevelField(level);
        setVolume(volumeOf(level));
        calls.push_back("start");
        return true;
    }
    int64_t getDuration() override { return 0; }
    void closePlayer() override { calls.push_back("close"); }
    void prepareFromBytes() override { calls.push_back("prepare"); }
    void prepareFromArchive() override {}
};

// Channel, loop and media type vary between tests; the rest is fixed. The priority of 40 is the
// value PollAndPriority expects from a started player.
Ref<AudioClipDescriptor> descriptorOf(int32_t channel, bool loop, int32_t mediaType = MediaType::WAV) {
    ClipParameters parameters;
    parameters.soundId = 3;
    parameters.channel = channel;
    parameters.mediaType = mediaType;
    parameters.priority = 40;
    parameters.loop = loop;
    parameters.sourceSlot = 3;
    parameters.archiveOffset = 11;
    return makeRef<AudioClipDescriptor>(parameters);
}

// The log is emptied after attach, so anything logged while attaching does not count in a test.
Ref<RecordingPlayer> recordingPlayer(int32_t channel, bool loop) {
    auto player = makeRef<RecordingPlayer>();
    player->attach(descriptorOf(channel, loop));
    player->calls.clear();
    return player;
}

class AudioPlayerTest : public SoundTest {};

TEST_F(AudioPlayerTest, DescriptorTextsByMediaType) {
    struct Case {
        int32_t type;
        const char* extension;
        const char* contentType;
    };
    // Types 1 to 4 have texts; 0 and 5 lie just outside that range and must give null strings.
    const Case cases[] = {{1, ".mid", "audio/midi"}, {2, ".wav", "audio/x-wav"}, {3, ".mp3", "audio/mpeg"},
                          {4, ".ogg", "audio/ogg"},  {0, nullptr, nullptr},      {5, nullptr, nullptr}};
    for (const Case& c : cases) {
        auto descriptor = descriptorOf(0, false, c.type);
        EXPECT_EQ(toUtf8(descriptor->getFileExtension()), c.extension ? c.extension : "") << c.type;
        EXPECT_EQ(toUtf8(descriptor->getContentType()), c.contentType ? c.contentType : "") << c.type;
        // A null string and an empty one both compare as "" above, so null is checked on its own.
        EXPECT_EQ(descriptor->getFileExtension().isNull(), c.extension == nullptr);
    }
    auto descriptor = descriptorOf(1, true);
    EXPECT_TRUE(descriptor->instanceOf(0x70000033));
    EXPECT_TRUE(descriptor->instanceOf(0x7000004E));
    EXPECT_TRUE(descriptor->instanceOf(TypeIds::Object));
    EXPECT_FALSE(descriptor->instanceOf(0x70000021));
    // castTo must give the address of the base part, which static_cast computes; with several
    // bases it can differ from the object's own address.
    EXPECT_EQ(descriptor->castTo(0x7000004E), static_cast<ClipDescriptor*>(descriptor.get()));
    EXPECT_EQ(descriptor->getSize(), 0);
    descriptor->setSize(99);
    EXPECT_EQ(descriptor->getSize(), 99);
}

TEST_F(AudioPlayerTest, GameAudioPlayerTypes) {
    auto player = makeRef<MmapiAudioPlayer>();
    for (TypeId id : {0x70000054, 0x70000021, TypeIds::PlayerListener, TypeIds::Object})
        EXPECT_TRUE(player->instanceOf(id)) << std::hex << id;
    EXPECT_FALSE(player->instanceOf(0x70000033));
    EXPECT_EQ(player->castTo(TypeIds::PlayerListener), static_cast<PlayerListener*>(player.get()));
    EXPECT_EQ(player->castTo(0x70000021), static_cast<AudioPlayerBase*>(player.get()));
}

TEST_F(AudioPlayerTest, StartLevelsAreClampedToTheMediaRange) {
    installSlot(2, {0, 10, false});
    struct Case {
        int32_t level;
        int32_t volume;
    };
    // The volume is held between 1 and 100: level 0 gives 1 and level 127 gives 100. Every pass
    // ends with a stop, so the next start begins from an idle player.
    for (const Case& c : {Case{0, 1}, Case{127, 100}, Case{50, 50}, Case{1, 1}}) {
        player(2)->start(0, c.level);
        auto* volume =
            dynamic_cast<VolumeControl*>(media(2)->getControl(makeRef<String>(u"VolumeControl")).get());
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->getLevel(), c.volume) << c.level;
        EXPECT_EQ(player(2)->state(), AudioPlayerBase::STARTED);
        // The player keeps the level it was asked for, so 127 stays 127 here although the volume
        // is 100.
        EXPECT_EQ(player(2)->level(), c.level);
        EXPECT_EQ(player(2)->lastLevel(), c.level);
        EXPECT_EQ(heardSlot(), 2);
        player(2)->stop();
        EXPECT_EQ(heardSlot(), -1);
        EXPECT_EQ(player(2)->level(), 0);
    }
}

TEST_F(AudioPlayerTest, StartWithoutMediaPlayerPreparesOneFromTheSlot) {
    installSlot(4, {1, 10, true});
    // Closing drops the media player but leaves the slot's descriptor and clip, from which start
    // can prepare a new one.
    player(4)->closePlayer();
    EXPECT_FALSE(player(4)->getPlayer());
    player(4)->start(0, 100);
    EXPECT_TRUE(player(4)->getPlayer());
    EXPECT_EQ(heardSlot(), 4);
    EXPECT_TRUE(player(4)->poll()) << "a started loop is busy";
}

TEST_F(AudioPlayerTest, ChangeLevelCases) {
    auto player = recordingPlayer(1, true);
    player->start(0, 100);
    player->calls.clear();
    player->changeLevel(0, 100);
    EXPECT_TRUE(player->calls.empty()) << "the same level changes no volume";
    EXPECT_EQ(player->state(), AudioPlayerBase::STARTED);

    // A new level on a started player changes the volume without a restart, so "start" must not
    // appear in the log.
    player->changeLevel(0, 60);
    EXPECT_EQ(player->calls, std::vector<std::string>{"volume 60"});
    EXPECT_EQ(player->lastLevel(), 60);

    // Suspended music: its level is 0 after the stop; a change keeps it suspended.
    player->suspend();
    ASSERT_EQ(player->state(), AudioPlayerBase::SUSPENDED);
    EXPECT_EQ(player->level(), 0);
    player->calls.clear();
    player->changeLevel(0, 100);
    EXPECT_EQ(player->state(), AudioPlayerBase::SUSPENDED);
    EXPECT_TRUE(player->calls.empty());
    EXPECT_EQ(player->lastLevel(), 60) << "the resume uses the last level";
    // The same call as before has another effect: the first one stored 100 as the level, so this
    // one finds it equal and goes on to set the state and the last level.
    player->changeLevel(0, 100);
    EXPECT_EQ(player->state(), AudioPlayerBase::STARTED) << "an equal level sets the state";
    EXPECT_TRUE(player->calls.empty()) << "without any media call";
    EXPECT_EQ(player->lastLevel(), 100);

    // Two calls are needed: the first takes the level from 100 to 0, the second finds 0 already
    // there and sets the state.
    player->changeLevel(0, 0);
    player->changeLevel(0, 0);
    EXPECT_EQ(player->state(), AudioPlayerBase::IDLE) << "an equal level of 0 makes it idle";
}

TEST_F(AudioPlayerTest, SuspendKeepsOnlyStartedLoopsOffTheEffectsChannel) {
    struct Case {
        int32_t channel;
        bool loop;
        bool started;
        int32_t after;
        bool stopped;
    };
    // Three things must hold for SUSPENDED: a loop, a started player and a channel other than 0.
    // Each IDLE row breaks one of them. The last column follows from being started alone: even a
    // player that ends up idle has to stop its media.
    const Case cases[] = {
        {1, true, true, AudioPlayerBase::SUSPENDED, true}, {0, true, true, AudioPlayerBase::IDLE, true},
        {1, false, true, AudioPlayerBase::IDLE, true},     {1, true, false, AudioPlayerBase::IDLE, false},
        {2, true, true, AudioPlayerBase::SUSPENDED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "channel " << c.channel << " loop " << c.loop << " started " << c.started);
        auto player = recordingPlayer(c.channel, c.loop);
        if (c.started) player->start(0, 80);
        player->calls.clear();
        player->suspend();
        EXPECT_EQ(player->state(), c.after);
        EXPECT_EQ(!player->calls.empty(), c.stopped);
        // Suspending again changes nothing.
        player->calls.clear();
        player->suspend();
        EXPECT_EQ(player->state(), c.after);
        EXPECT_TRUE(player->calls.empty());
    }
}

// Suspending has already stopped the media, so stop has just the state left to change.
TEST_F(AudioPlayerTest, StoppingASuspendedPlayerMakesNoMediaCall) {
    auto player = recordingPlayer(1, true);
    player->start(0, 70);
    player->suspend();
    player->calls.clear();
    player->stop();
    EXPECT_EQ(player->state(), AudioPlayerBase::IDLE);
    EXPECT_TRUE(player->calls.empty());
    EXPECT_FALSE(player->poll());
}

TEST_F(AudioPlayerTest, ResumeFollowsTheChannelSwitches) {
    auto music = recordingPlayer(1, true);
    music->start(0, 70);
    music->suspend();
    SoundManager::switchChannel(false, SoundManager::MUSIC_CHANNEL);
    // Cleared before the first resume, so the list compared at the end also shows that resuming on
    // a switched-off channel made no media call.
    music->calls.clear();
    music->resumeIfEnabled();
    EXPECT_EQ(music->state(), AudioPlayerBase::SUSPENDED);
    SoundManager::switchChannel(true, SoundManager::MUSIC_CHANNEL);
    music->resumeIfEnabled();
    EXPECT_EQ(music->state(), AudioPlayerBase::STARTED);
    // Suspending set the level to 0; 70 comes back from the last level.
    EXPECT_EQ(music->level(), 70);
    EXPECT_EQ(music->calls, (std::vector<std::string>{"volume 70", "start"}));
}

TEST_F(AudioPlayerTest, PollAndPriority) {
    auto effect = recordingPlayer(0, false);
    EXPECT_FALSE(effect->poll());
    // The descriptor's priority of 40 counts once the player is started; until then the player
    // reports 0.
    EXPECT_EQ(effect->priority(), 0) << "idle";
    effect->start(0, 100);
    EXPECT_FALSE(effect->poll()) << "a clip that does not loop is not busy after its start";
    EXPECT_EQ(effect->priority(), 40);
    // No descriptor is attached, so poll has no loop flag to read and must still answer.
    auto none = makeRef<RecordingPlayer>();
    EXPECT_FALSE(none->poll()) << "no descriptor";
}

}  // namespace
