// Volume control: levels clamped to 0..100, mute, and the device volume a level gives.
#include "media/VolumeControl.h"
#include "tests/media/AudioTestSupport.h"

using audio_test::AudioTest;
using audio_test::ConstantPlayer;
using audio_test::record;

namespace {

// Checks how a level from 0 to 100 becomes a wave-out volume and when that volume reaches the
// device. A control clamps and stores the level it is given, then applies it through its owner's
// audio device, which is created if there is none yet. Muting covers the stored level without
// losing it. With no owner, or after the final shut down, the control only keeps its level and no
// device is opened.
class VolumeControlTest : public AudioTest {
protected:
    // Returns 0 when there is no device or the query fails. That cannot be mistaken for level 0,
    // which reads 0xC000C000.
    static DWORD deviceVolume() {
        AudioDevice* device = existingAudioDevice();
        DWORD volume = 0;
        if (device == nullptr || waveOutGetVolume(device->handle(), &volume) != MMSYSERR_NOERROR) return 0;
        return volume;
    }
};

// Both 16-bit halves, one per channel, carry 0xC000 plus level * 0x3FFF / 100, rounded down. Level
// 50 gives 16383 * 50 / 100 = 8191, or 0x1FFF, hence 0xDFFF; level 1 adds 163, or 0xA3.
TEST(DeviceVolumeTest, LevelsCoverTheUpperQuarterOfTheDeviceRange) {
    EXPECT_EQ(deviceVolumeForLevel(0), 0xC000C000u);
    EXPECT_EQ(deviceVolumeForLevel(1), 0xC0A3C0A3u);
    EXPECT_EQ(deviceVolumeForLevel(50), 0xDFFFDFFFu);
    EXPECT_EQ(deviceVolumeForLevel(99), 0xFF5BFF5Bu);
    EXPECT_EQ(deviceVolumeForLevel(100), 0xFFFFFFFFu);
}

TEST_F(VolumeControlTest, SetLevelClampsStoresAndAppliesTheDeviceVolume) {
    Ref<ConstantPlayer> owner = makeRef<ConstantPlayer>(0);
    Ref<VolumeControl> control = makeRef<VolumeControl>(owner.get());
    EXPECT_EQ(control->getLevel(), 0);
    EXPECT_EQ(control->isMuted(), 0);
    struct Case {
        int32_t asked;
        int32_t stored;
        DWORD volume;
    };
    // Each row expects a different volume from the row before, so a call that failed to reach the
    // device would show up.
    for (const Case& entry : {Case{150, 100, 0xFFFFFFFF}, Case{-5, 0, 0xC000C000}, Case{50, 50, 0xDFFFDFFF},
                              Case{100, 100, 0xFFFFFFFF}, Case{0, 0, 0xC000C000}}) {
        SCOPED_TRACE(entry.asked);
        EXPECT_EQ(control->setLevel(entry.asked), entry.stored);
        EXPECT_EQ(control->getLevel(), entry.stored);
        EXPECT_EQ(deviceVolume(), entry.volume);
    }
}

TEST_F(VolumeControlTest, MutingReportsLevelZeroAndAppliesItsVolume) {
    Ref<ConstantPlayer> owner = makeRef<ConstantPlayer>(0);
    Ref<VolumeControl> control = makeRef<VolumeControl>(owner.get());
    control->setLevel(80);
    control->setMute(1);
    EXPECT_EQ(control->isMuted(), 1);
    // While muted the reported level is 0, but the 80 is kept and returns on unmuting without
    // another setLevel.
    EXPECT_EQ(control->getLevel(), 0);
    EXPECT_EQ(deviceVolume(), 0xC000C000u);
    control->setMute(0);
    EXPECT_EQ(control->getLevel(), 80);
    EXPECT_EQ(deviceVolume(), deviceVolumeForLevel(80));
}

TEST_F(VolumeControlTest, AControlWithoutAnOwnerLeavesTheDeviceAlone) {
    Ref<VolumeControl> control = makeRef<VolumeControl>(nullptr);
    EXPECT_EQ(control->setLevel(30), 30);
    control->setMute(1);
    EXPECT_EQ(existingAudioDevice(), nullptr);  // not even created
    EXPECT_EQ(record().opens, 0);
}

TEST_F(VolumeControlTest, AVolumeChangeCreatesTheDeviceWhenThereIsNone) {
    Ref<ConstantPlayer> owner = makeRef<ConstantPlayer>(0);
    Ref<VolumeControl> control = makeRef<VolumeControl>(owner.get());
    // No player was started, so the device can only come from this call.
    control->setLevel(100);
    ASSERT_NE(existingAudioDevice(), nullptr);
    EXPECT_EQ(deviceVolume(), 0xFFFFFFFFu);
}

TEST_F(VolumeControlTest, AfterShutDownAVolumeChangeDoesNotReopenTheDevice) {
    Ref<ConstantPlayer> owner = makeRef<ConstantPlayer>(0);
    Ref<VolumeControl> control = makeRef<VolumeControl>(owner.get());
    // Closed before any device was opened, which is why the count of opens must still be 0 at the
    // end.
    closeAudioDeviceForGood();
    EXPECT_EQ(control->setLevel(60), 60);
    EXPECT_EQ(existingAudioDevice(), nullptr);
    EXPECT_EQ(record().opens, 0);
}

}  // namespace
