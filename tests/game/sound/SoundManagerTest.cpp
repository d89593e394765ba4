// The sound manager: queueing, the reduction and execution of the queue, priorities, channel
// switches and levels, suspension and resumption.
#include <gtest/gtest.h>

#include "media/VolumeControl.h"
#include "tests/game/sound/SoundFixture.h"

using namespace sound_test;
using namespace SoundCommand;

namespace {

constexpr int32_t kQuietEffect = 0;  // effect, priority 10
constexpr int32_t kLoudEffect = 1;   // effect, priority 50
constexpr int32_t kLoopEffect = 2;   // looping effect, priority 5
constexpr int32_t kMusicA = 3;       // looping music, priority 30
constexpr int32_t kMusicB = 4;       // looping music, priority 30
constexpr int32_t kJingle = 5;       // music that does not loop, priority 30
constexpr int32_t kUnloaded = 6;     // effect with a descriptor but no clip
constexpr int32_t kEmpty = 7;        // no descriptor
constexpr int32_t kEqualEffect = 8;  // effect, priority 30
constexpr int32_t kLoopEffect2 = 9;  // looping effect, priority 5

// The defaults equal the volume and parameter that playEffect queues, so word(PLAY_EFFECT, id) is
// its request. playMusic queues the parameter 1000, which has to be passed here.
int32_t word(int32_t type, int32_t id, int32_t volume = 100, int32_t parameter = 0) {
    return pack(type, id, volume, parameter);
}

class SoundManagerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // A descriptor lists channel, priority and looping, with channel 0 for effects and 1 for
        // music. The tests rest on how these priorities compare: 50 outranks 30, 30 ties with 30,
        // and 10 and 5 lose to it. Changing one number changes who displaces whom further down.
        installSlot(kQuietEffect, {0, 10, false});
        installSlot(kLoudEffect, {0, 50, false});
        installSlot(kLoopEffect, {0, 5, true});
        installSlot(kMusicA, {1, 30, true});
        installSlot(kMusicB, {1, 30, true});
        installSlot(kJingle, {1, 30, false});
        // Described but not installed, so a request for it passes the descriptor lookup and finds
        // nothing to play.
        describeSlot(kUnloaded, {0, 10, false});
        installSlot(kEqualEffect, {0, 30, false});
        installSlot(kLoopEffect2, {0, 5, true});
    }

    // Goes through the slot's player, so it may be asked only for slots that SetUp installed, not
    // for kUnloaded or kEmpty.
    static int32_t state(int32_t slot) { return player(slot)->state(); }
    static SoundManager::Statics& manager() { return SoundManager::statics(); }

    // Runs a whole update, so words queued before the call are executed too. The manager must be
    // able to start music at once: not suspended, and with the music channel on. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void playMusicNow(int32_t slot) {
        SoundManager::playMusic(slot);
        SoundManager::update();
        ASSERT_EQ(state(slot), AudioPlayerBase::STARTED);
        ASSERT_EQ(manager().currentMusic, slot);
    }
};

TEST_F(SoundManagerTest, RequestsAreQueuedOnlyForTheirChannel) {
    SoundManager::playEffect(kQuietEffect);
    SoundManager::playMusic(kMusicA);
    SoundManager::playEffect(kMusicA);
    SoundManager::playMusic(kQuietEffect);
    SoundManager::playEffect(kEmpty);
    SoundManager::playEffect(-1);
    SoundManager::playEffect(26);
    SoundManager::playMusic(63);
    // Only the first two requests leave a word; the others name a slot of the other channel, an
    // empty slot or an id out of range. In a word the type starts at bit 28, the id at bit 22 and
    // the volume at bit 15, with the parameter below. Effect 0 at volume 100 is 1 << 28 | 100 <<
    // 15 = 0x10320000; music adds 0x3E8, which is 1000.
    EXPECT_EQ(queuedWords(), (std::vector<int32_t>{0x10320000, 0x203203E8 | kMusicA << 22}));
}

TEST_F(SoundManagerTest, TheSeventeenthWordIsDropped) {
    // The parameter i makes each word distinct, so the last one can be recognised: i = 15 gives id
    // 5 and parameter 15. The ids repeat from i = 10 on and all 16 words still stay, because
    // appending does not reduce the queue.
    for (int i = 0; i < 16; ++i)
        SoundManager::queueCommand(PLAY_EFFECT, i % 10, 100, i);
    // Even a stop of everything is refused once 16 words wait; a full queue has no room kept for
    // urgent words.
    SoundManager::appendWord(STOP_ALL_WORD);
    SoundManager::playEffect(kQuietEffect);
    ASSERT_EQ(manager().queueCount, 16);
    EXPECT_EQ(queuedWords().back(), word(PLAY_EFFECT, 5, 100, 15));
}

TEST_F(SoundManagerTest, ReductionClearsTheWordsNewerOnesMakePointless) {
    struct Case {
        const char* name;
        std::vector<int32_t> queue;
        std::vector<int32_t> kept;  // after the reduction, cleared words as 0
    };
    // The reduction works on the words alone, so ids 3 and 4 can serve as effects and as music
    // here, whatever their slots hold. A word is cleared in place by a newer one, which keeps the
    // order of the rest.
    const int32_t play3 = word(PLAY_EFFECT, 3), play4 = word(PLAY_EFFECT, 4);
    const int32_t music3 = word(PLAY_MUSIC, 3), music4 = word(PLAY_MUSIC, 4);
    // An id in a stop word counts differently per channel. STOP_EFFECTS with id 3 clears only
    // older plays of 3, while STOP_MUSIC with id 5 clears older music plays of 3 and 4 as well.
    const int32_t stopFx3 = word(STOP_EFFECTS, 3, 0), stopFxAny = STOP_EFFECTS_WORD;
    const int32_t stopMusic5 = word(STOP_MUSIC, 5, 0), stopMusicAny = STOP_MUSIC_WORD;
    const Case cases[] = {
        {"same effect twice", {play3, play4, play3}, {0, play4, play3}},
        {"stop effects of any sound clears every effect play",
         {play3, play4, music3, stopFxAny},
         {0, 0, music3, stopFxAny}},
        {"stop effects of one sound", {play3, play4, stopFx3, stopFx3}, {0, play4, 0, stopFx3}},
        {"an older word for any sound is not matched by one id", {stopFxAny, stopFx3}, {stopFxAny, stopFx3}},
        {"stop music clears every music play", {music3, music4, stopMusic5}, {0, 0, stopMusic5}},
        {"stop music of one id clears only that stop",
         {stopMusicAny, stopMusic5, stopMusic5},
         {stopMusicAny, 0, stopMusic5}},
        {"play after stop is kept", {stopMusicAny, music3}, {stopMusicAny, music3}},
        {"stop all clears every older word",
         {play3, music4, stopFx3, STOP_ALL_WORD, play4},
         {0, 0, 0, STOP_ALL_WORD, play4}},
        {"music plays by id", {music3, music4, music3}, {0, music4, music3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the queue left by the case before. The words are then only reduced and never
        // executed, so cleared ones can still be seen as 0.
        SoundManager::initStatics();
        for (int32_t w : c.queue)
            SoundManager::appendWord(w);
        SoundManager::reduceQueue();
        EXPECT_EQ(queuedWords(), c.kept);
    }
}

TEST_F(SoundManagerTest, AnEmptyQueueLeavesEverythingAsItIs) {
    // A marker value: nothing is playing, so an update that recounted the busy players would
    // replace the 5.
    manager().busyCount = 5;
    SoundManager::update();
    EXPECT_EQ(manager().busyCount, 5);
}

TEST_F(SoundManagerTest, StopMusicThenPlayMusicRunInOrder) {
    playMusicNow(kMusicA);
    // The order matters, since a word clears only older ones. With the stop queued last, the
    // reduction would drop the request for kMusicB and nothing would play.
    SoundManager::appendWord(STOP_MUSIC_WORD);
    SoundManager::playMusic(kMusicB);
    SoundManager::update();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::IDLE);
    EXPECT_EQ(state(kMusicB), AudioPlayerBase::STARTED);
    EXPECT_EQ(manager().currentMusic, kMusicB);
    EXPECT_EQ(heardSlot(), kMusicB);
    EXPECT_TRUE(queuedWords().empty());
}

TEST_F(SoundManagerTest, WordsAfterAStopAllStillRun) {
    SoundManager::playEffect(kQuietEffect);
    // The stop clears the older request for kQuietEffect during the reduction, so that effect is
    // never started and then stopped. The request queued after it is newer and survives.
    SoundManager::appendWord(STOP_ALL_WORD);
    SoundManager::playEffect(kLoudEffect);
    SoundManager::update();
    EXPECT_EQ(state(kQuietEffect), AudioPlayerBase::IDLE) << "never started";
    EXPECT_EQ(state(kLoudEffect), AudioPlayerBase::STARTED);
    EXPECT_EQ(heardSlot(), kLoudEffect);
}

TEST_F(SoundManagerTest, ASoundStoppedInTheSameFrameDoesNotStart) {
    SoundManager::playEffect(kQuietEffect);
    SoundManager::appendWord(STOP_EFFECTS_WORD);
    SoundManager::update();
    EXPECT_EQ(state(kQuietEffect), AudioPlayerBase::IDLE);
    EXPECT_EQ(heardSlot(), -1);
}

TEST_F(SoundManagerTest, PlayingTheCurrentMusicAgainChangesItsLevelWithoutRestarting) {
    playMusicNow(kMusicA);
    // The qualified name is needed because the local variable hides the fixture's function of the
    // same name from its own initializer on.
    Player* media = sound_test::SoundTest::media(kMusicA);
    media_test::mixOnce(*media);
    auto* wav = dynamic_cast<WavPlayer*>(media);
    ASSERT_NE(wav, nullptr);
    // A restart would show as a changed position, and a rebuilt player as a changed pointer, so
    // both are compared after the second request.
    const int32_t position = wav->position();
    SoundManager::playMusic(kMusicA);
    SoundManager::update();
    EXPECT_EQ(sound_test::SoundTest::media(kMusicA), media);
    EXPECT_EQ(wav->position(), position);
    EXPECT_TRUE(queuedWords().empty());

    // The same music with a new volume reaches both the media player's control and the manager's
    // player object, while the position stays where it was.
    SoundManager::queueCommand(PLAY_MUSIC, kMusicA, 60, 1000);
    SoundManager::update();
    auto* volume = dynamic_cast<VolumeControl*>(media->getControl(makeRef<String>(u"VolumeControl")).get());
    EXPECT_EQ(volume->getLevel(), 60);
    EXPECT_EQ(player(kMusicA)->level(), 60);
    EXPECT_EQ(wav->position(), position);
}

TEST_F(SoundManagerTest, WhileSuspendedEffectsAreDroppedAndLoopingMusicWaits) {
    SoundManager::suspendAll();
    SoundManager::playEffect(kQuietEffect);
    SoundManager::playMusic(kMusicA);
    SoundManager::playMusic(kJingle);
    SoundManager::update();
    // The second update shows that the waiting word is kept over several frames, neither used up
    // nor doubled.
    SoundManager::update();
    // Only the looping music is still queued, with its original parameter 1000. The effect and
    // kJingle, which does not loop, are gone for good and do not start after resumeAll.
    EXPECT_EQ(queuedWords(), (std::vector<int32_t>{word(PLAY_MUSIC, kMusicA, 100, 1000)}));
    EXPECT_EQ(state(kQuietEffect), AudioPlayerBase::IDLE);
    EXPECT_EQ(state(kJingle), AudioPlayerBase::IDLE);
    SoundManager::resumeAll();
    SoundManager::update();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::STARTED);
    EXPECT_TRUE(queuedWords().empty());
}

TEST_F(SoundManagerTest, MusicRequestWaitsWhileTheMusicChannelIsOff) {
    SoundManager::switchChannel(false, SoundManager::MUSIC_CHANNEL);
    SoundManager::playMusic(kMusicA);
    SoundManager::update();
    // Exactly one word is left: the request itself. Switching the music channel off has added no
    // stop word, which would have been queued ahead of it.
    EXPECT_EQ(queuedWords().size(), 1u);
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::IDLE);
    SoundManager::switchChannel(true, SoundManager::MUSIC_CHANNEL);
    SoundManager::update();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::STARTED);
    EXPECT_EQ(heardSlot(), kMusicA);
}

TEST_F(SoundManagerTest, ALouderEffectDisplacesTheMusicWhichIsAskedForAgain) {
    playMusicNow(kMusicA);
    SoundManager::playEffect(kLoudEffect);
    SoundManager::update();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::IDLE);
    EXPECT_EQ(state(kLoudEffect), AudioPlayerBase::STARTED);
    EXPECT_EQ(heardSlot(), kLoudEffect);
    EXPECT_EQ(manager().currentMusic, -1);
    // The effect's priority 50 beats the music's 30. The manager queues the new request itself,
    // with parameter 0 where playMusic would have put 1000.
    EXPECT_EQ(queuedWords(), (std::vector<int32_t>{word(PLAY_MUSIC, kMusicA, 100, 0)}));

    // The next frame starts the music again, but the effect still holds the output device.
    SoundManager::update();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::STARTED);
    EXPECT_EQ(manager().currentMusic, kMusicA);
    EXPECT_EQ(heardSlot(), kLoudEffect);
    EXPECT_TRUE(player(kMusicA)->poll()) << "silent but busy";
}

TEST_F(SoundManagerTest, ADisplacedLoopIsNotAskedForWhenAStopOfItIsQueued) {
    playMusicNow(kMusicA);
    SoundManager::playEffect(kLoudEffect);
    // While the effect runs, this stop is still waiting behind it. Without a look at the waiting
    // words, the displaced music would be queued again after the stop and come back on the next
    // frame.
    SoundManager::queueCommand(STOP_MUSIC, kMusicA, 0, 0);
    SoundManager::update();
    EXPECT_EQ(state(kLoudEffect), AudioPlayerBase::STARTED);
    EXPECT_TRUE(queuedWords().empty());
}

TEST_F(SoundManagerTest, AnEffectThatDoesNotOutrankTheMusicIsDropped) {
    // One effect ranks below the music (10 against 30) and one equals it (30 against 30); an
    // effect needs a strictly higher priority to displace music.
    for (int32_t effect : {kQuietEffect, kEqualEffect}) {
        SCOPED_TRACE(effect);
        playMusicNow(kMusicA);
        SoundManager::playEffect(effect);
        SoundManager::update();
        EXPECT_EQ(state(effect), AudioPlayerBase::IDLE);
        EXPECT_EQ(state(kMusicA), AudioPlayerBase::STARTED);
        EXPECT_EQ(heardSlot(), kMusicA);
        // Returns the manager to silence, so that playMusicNow in the second round starts the
        // music afresh.
        SoundManager::appendWord(STOP_ALL_WORD);
        SoundManager::update();
    }
}

TEST_F(SoundManagerTest, MakeRoomPrefersTheLaterEffectAndTheEarlierMusic) {
    // Starting the players directly goes round the queue and its making of room, which is how two
    // of them can be busy at once.
    player(kLoopEffect)->start(0, 100);
    player(kLoopEffect2)->start(0, 100);
    SoundManager::playEffect(kLoudEffect);
    // Making room stops one player per request. Slots 2 and 9 both have priority 5, so slot 9 is
    // stopped, and as slot 2 stays busy the new effect is dropped.
    SoundManager::update();
    EXPECT_EQ(state(kLoopEffect2), AudioPlayerBase::IDLE) << "the later of equal effects gives way";
    EXPECT_EQ(state(kLoopEffect), AudioPlayerBase::STARTED);
    EXPECT_EQ(state(kLoudEffect), AudioPlayerBase::IDLE) << "one player is still busy";

    SoundManager::stopAll();
    player(kMusicA)->start(0, 100);
    player(kMusicB)->start(0, 100);
    // Music may displace music of equal priority, 30 against 30, where an effect would be refused.
    // Again only one of the two players gives way, so kJingle does not start and its request is
    // not kept.
    SoundManager::playMusic(kJingle);
    SoundManager::update();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::IDLE) << "the earlier of equal music gives way";
    EXPECT_EQ(state(kMusicB), AudioPlayerBase::STARTED);
    EXPECT_EQ(state(kJingle), AudioPlayerBase::IDLE);
    EXPECT_TRUE(queuedWords().empty()) << "music displaced by music is not asked for again";
}

TEST_F(SoundManagerTest, RequestsForSlotsWithoutPlayerOrDescriptorDoNothing) {
    // queueCommand accepts what playEffect and playMusic would turn away, so update itself has to
    // cope with these words. Each is consumed without effect and leaves the queue.
    SoundManager::queueCommand(PLAY_EFFECT, kUnloaded, 100, 0);
    SoundManager::queueCommand(PLAY_EFFECT, kEmpty, 100, 0);
    SoundManager::queueCommand(PLAY_MUSIC, 40, 100, 0);
    SoundManager::queueCommand(3, 1, 100, 0);  // no such type
    SoundManager::update();
    EXPECT_TRUE(queuedWords().empty());
    EXPECT_EQ(heardSlot(), -1);
}

TEST_F(SoundManagerTest, SwitchingTheEffectsChannelQueuesAStopAndRestoresTheLevel) {
    SoundManager::setChannelLevel(5, SoundManager::EFFECTS_CHANNEL);
    SoundManager::switchChannel(false, SoundManager::EFFECTS_CHANNEL);
    EXPECT_EQ(queuedWords(), (std::vector<int32_t>{STOP_EFFECTS_WORD}));
    EXPECT_EQ(SoundManager::channelLevel(0), 0);
    EXPECT_FALSE(SoundManager::isChannelEnabled(0));
    // A repeated switch must change nothing. If it saved the level again it would store the
    // current 0, and the channel would come back at 1 and not at 5.
    SoundManager::switchChannel(false, SoundManager::EFFECTS_CHANNEL);
    EXPECT_EQ(queuedWords().size(), 1u) << "already off";
    SoundManager::switchChannel(true, SoundManager::EFFECTS_CHANNEL);
    EXPECT_EQ(SoundManager::channelLevel(0), 5);

    // Switching on has to leave the channel audible, because level 0 is the same as off. A saved 0
    // is therefore raised to 1.
    SoundManager::switchChannel(false, SoundManager::EFFECTS_CHANNEL);
    (*manager().savedLevel)[0] = 0;
    SoundManager::switchChannel(true, SoundManager::EFFECTS_CHANNEL);
    EXPECT_EQ(SoundManager::channelLevel(0), 1) << "a saved level of 0 comes back as 1";
}

TEST_F(SoundManagerTest, ChannelLevels) {
    const int32_t music = SoundManager::MUSIC_CHANNEL;
    SoundManager::setChannelLevel(1, music);
    EXPECT_TRUE(SoundManager::isChannelEnabled(music));
    // Level and switch are one state seen two ways: setting 0 turns the channel off and setting a
    // level above 0 turns it on again, without a call of switchChannel.
    SoundManager::setChannelLevel(0, music);
    EXPECT_FALSE(SoundManager::isChannelEnabled(music));
    EXPECT_EQ(SoundManager::channelLevel(music), 0);
    SoundManager::setChannelLevel(7, music);
    EXPECT_TRUE(SoundManager::isChannelEnabled(music));
    EXPECT_EQ(SoundManager::channelLevel(music), 7);
    SoundManager::setChannelLevel(9, music);
    EXPECT_EQ(SoundManager::channelLevel(music), 9);
    EXPECT_TRUE(queuedWords().empty()) << "the music channel queues no stop";
    // Channel numbers out of range, above or below, are ignored and do not spill over into a
    // neighbouring channel.
    SoundManager::setChannelLevel(5, 3);
    SoundManager::switchChannel(true, -1);
    EXPECT_FALSE(SoundManager::isChannelEnabled(2)) << "the reserved channel stays off";
}

TEST_F(SoundManagerTest, SwitchingTheMusicOffSuspendsItAndOnResumesIt) {
    playMusicNow(kMusicA);
    // Moves the level away from the initial 100, so the check after the resumption can tell a
    // remembered level from a default one.
    SoundManager::queueCommand(PLAY_MUSIC, kMusicA, 80, 0);
    SoundManager::update();
    // Takes effect at once, with no update in between, unlike requests that go through the queue.
    SoundManager::switchChannel(false, SoundManager::MUSIC_CHANNEL);
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::SUSPENDED);
    EXPECT_EQ(heardSlot(), -1);
    SoundManager::switchChannel(true, SoundManager::MUSIC_CHANNEL);
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::STARTED);
    EXPECT_EQ(player(kMusicA)->level(), 80) << "its last level";
    EXPECT_EQ(heardSlot(), kMusicA);
}

TEST_F(SoundManagerTest, SuspendAndResumeAll) {
    playMusicNow(kMusicA);
    // Started directly so that it is busy beside the music; a queued effect of priority 5 would be
    // dropped.
    player(kLoopEffect)->start(0, 100);
    SoundManager::suspendAll();
    EXPECT_TRUE(manager().suspended);
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::SUSPENDED);
    EXPECT_EQ(state(kLoopEffect), AudioPlayerBase::IDLE) << "a looping effect is stopped, not kept";
    EXPECT_EQ(heardSlot(), -1);

    // Suspension and the channel switch are separate conditions, and the music resumes only when
    // both allow it. Here resumeAll lifts the first and the switch below lifts the second.
    SoundManager::switchChannel(false, SoundManager::MUSIC_CHANNEL);
    SoundManager::resumeAll();
    EXPECT_FALSE(manager().suspended);
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::SUSPENDED) << "its channel is off";
    SoundManager::switchChannel(true, SoundManager::MUSIC_CHANNEL);
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::STARTED);
    EXPECT_EQ(heardSlot(), kMusicA);

    SoundManager::suspendAll();
    // Stop words are executed even while suspended. The player ends up idle and no longer
    // suspended, so the later resumeAll finds nothing to bring back.
    SoundManager::appendWord(STOP_ALL_WORD);
    SoundManager::update();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::IDLE) << "stop all makes a suspended player idle";
    SoundManager::resumeAll();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::IDLE);
}

TEST_F(SoundManagerTest, StopAllStopsEveryBusyPlayer) {
    playMusicNow(kMusicA);
    player(kLoopEffect)->start(0, 100);
    // Works directly on the players and needs no update, unlike the queued STOP_ALL_WORD. The busy
    // count and the current music are reset with it.
    SoundManager::stopAll();
    EXPECT_EQ(state(kMusicA), AudioPlayerBase::IDLE);
    EXPECT_EQ(state(kLoopEffect), AudioPlayerBase::IDLE);
    EXPECT_EQ(manager().busyCount, 0);
    EXPECT_EQ(manager().currentMusic, -1);
    EXPECT_EQ(heardSlot(), -1);
}

}  // namespace
