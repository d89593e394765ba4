// Creating players by content type, the device's single player slot and the volume control.
#include <gtest/gtest.h>

#include "media/Manager.h"
#include "media/OggPlayer.h"
#include "media/VolumeControl.h"
#include "media/WavPlayer.h"
#include "runtime/lang/String.h"
#include "tests/media/MediaFixture.h"

using namespace media_test;

namespace {

// Checks how players are made and how they share one audio device. Starting a player puts it in
// the device's slot if that is free; otherwise an endless loop is kept as the waiting player and
// moves in once the holder stops or plays to its end. Stopping or destroying a player takes it out
// of whichever place it has. The device is created by the first start and stays closed after the
// final shut down, while players and volume controls may live on beyond it.
class PlayerSlotTest : public MediaTest {};

TEST_F(PlayerSlotTest, ContentTypeChoosesThePlayer) {
    struct Case {
        const char16_t* type;
        bool ogg;
    };
    // The type is compared exactly: a trailing space, capitals or a bare "ogg" all fall through to
    // the WAV player, which serves as the default.
    const Case cases[] = {{u"audio/ogg", true},   {u"x-audio/ogg", true}, {u"audio/x-wav", false},
                          {u"audio/mpeg", false}, {u"audio/midi", false}, {u"audio/ogg ", false},
                          {u"AUDIO/OGG", false},  {u"ogg", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(String::fromUtf16(c.type)));
        // Every case gets the same WAV bytes, even the Ogg ones, so the choice can only come from
        // the type and not from the content.
        Ref<Player> player = Manager::createPlayer(streamOf(plainWave({1, 2})), String::fromUtf16(c.type));
        ASSERT_TRUE(player);
        EXPECT_EQ(dynamic_cast<OggPlayer*>(player.get()) != nullptr, c.ogg);
        EXPECT_EQ(dynamic_cast<WavPlayer*>(player.get()) != nullptr, !c.ogg);
    }
    // A null content type takes the default as well.
    EXPECT_TRUE(dynamic_cast<WavPlayer*>(Manager::createPlayer(streamOf({}), nullptr).get()));
}

TEST_F(PlayerSlotTest, OnePlayerHoldsTheDevice) {
    auto first = makeRef<WavPlayer>(streamOf(plainWave(Bytes(10, 130))));
    auto second = makeRef<WavPlayer>(streamOf(plainWave(Bytes(10, 140))));
    first->start();
    second->start();
    AudioDevice* device = existingAudioDevice();
    ASSERT_NE(device, nullptr) << "start creates the device";
    EXPECT_EQ(device->player(), first.get());
    // The stop comes from the player that was turned away, so it must compare itself with the
    // holder before clearing anything.
    second->stop();
    EXPECT_EQ(device->player(), first.get()) << "a player that is not registered cannot empty the slot";
    first->stop();
    EXPECT_EQ(device->player(), nullptr) << "the second one stays silent until it is started again";
    second->start();
    EXPECT_EQ(device->player(), second.get());
    // Drops the only reference, so the player is destroyed while it is registered. Were it not to
    // leave the slot, the device would keep a dangling pointer.
    second.clear();
    EXPECT_EQ(device->player(), nullptr) << "a destroyed player leaves the slot";
}

// Music that starts while a short effect holds the device (the effect displaced it a frame before)
// is heard once the effect has played to its end; it is not lost for good. A loop stopped or gone
// before that waits no more, and an effect that finds the slot held is not heard later.
TEST_F(PlayerSlotTest, AnEndlessLoopStartedWhileTheSlotIsHeldTakesItWhenItIsFree) {
    // 1000 samples are fewer than the 2048 of one pass, so a single mix ends the effect.
    auto effect = makeRef<WavPlayer>(streamOf(plainWave(Bytes(1000, 130))));
    auto music = makeRef<WavPlayer>(streamOf(plainWave(Bytes(3000, 140))));
    auto lateEffect = makeRef<WavPlayer>(streamOf(plainWave(Bytes(10, 150))));
    effect->setLoopCount(1);
    // The loop count decides who may wait: -1 makes the music the waiting player, while the late
    // effect with its count of 1 is simply turned away.
    music->setLoopCount(-1);
    lateEffect->setLoopCount(1);
    effect->start();
    music->start();
    lateEffect->start();
    AudioDevice* device = existingAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->player(), effect.get());
    EXPECT_EQ(device->waitingPlayer(), music.get());
    mixOnce(*effect);  // the effect's 1000 samples: its last loop ends and it leaves the slot
    EXPECT_EQ(device->player(), music.get());
    EXPECT_EQ(device->waitingPlayer(), nullptr);

    for (bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped" : "destroyed");
        auto holder = makeRef<WavPlayer>(streamOf(plainWave(Bytes(10, 130))));
        auto loop = makeRef<WavPlayer>(streamOf(plainWave(Bytes(10, 140))));
        loop->setLoopCount(-1);
        // Empties the slot so that `holder` can take it. In the first round this removes the
        // music, which moved in when the effect ended.
        music->stop();
        holder->start();
        loop->start();
        ASSERT_EQ(device->waitingPlayer(), loop.get());
        if (stopped) {
            loop->stop();
        } else {
            loop.clear();
        }
        EXPECT_EQ(device->waitingPlayer(), nullptr);
        // Freeing the slot shows that nothing was left waiting: had the loop still been noted, it
        // would move in now.
        holder->stop();
        EXPECT_EQ(device->player(), nullptr);
    }
}

TEST_F(PlayerSlotTest, PlayersOutliveTheDevice) {
    auto player = makeRef<WavPlayer>(streamOf(plainWave(Bytes(10, 130))));
    player->realize();
    player->start();
    // From here on there is no device to leave or to join. Both calls below must cope with that,
    // and start must not create a new one.
    closeAudioDeviceForGood();
    player->stop();
    player->start();
    EXPECT_EQ(existingAudioDevice(), nullptr);
    player.clear();  // must not reach the deleted device
}

TEST_F(PlayerSlotTest, VolumeControlExistsAfterRealizeAndOutlivesItsPlayer) {
    auto player = makeRef<WavPlayer>(streamOf(plainWave(Bytes(10, 130))));
    // The control is made by realize, so asking earlier gives a null reference.
    EXPECT_FALSE(player->getControl(String::fromUtf16(u"VolumeControl")));
    player->realize();
    ObjectRef control = player->getControl(String::fromUtf16(u"VolumeControl"));
    ASSERT_TRUE(control);
    EXPECT_FALSE(player->getControl(String::fromUtf16(u"ToneControl")));
    player->realize();
    EXPECT_EQ(player->getControl(String::fromUtf16(u"VolumeControl")), control) << "made once";
    auto* volume = dynamic_cast<VolumeControl*>(control.get());
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->setLevel(150), 100);
    // `control` still holds its own reference, so the object survives the player. It must have let
    // go of its owner by now, or the next call would reach a destroyed player.
    player.clear();
    EXPECT_EQ(volume->setLevel(20), 20) << "an ownerless control only keeps its level";
}

TEST_F(PlayerSlotTest, InterfaceOperationsWithoutBehaviour) {
    auto player = makeRef<WavPlayer>(streamOf(plainWave(Bytes(3000, 150))));
    player->setLoopCount(-1);
    player->start();
    EXPECT_EQ(player->getState(), 0);
    EXPECT_EQ(player->getDuration(), 0);
    EXPECT_EQ(player->getMediaTime(), 0);
    mixOnce(*player);
    // The clip has 3000 samples, so one pass leaves the position at 2048 without wrapping. A media
    // time of 0 would show as a rewind if it had any effect.
    player->setMediaTime(0);
    EXPECT_EQ(player->position(), 2048) << "the playing position does not move";
    player->stop();
    player->start();
    EXPECT_EQ(player->position(), 2048) << "stopping keeps the position";
}

}  // namespace
