// The audio device: opening, the three buffers cycling through free, queued and done, the mix
// clamp, the one player slot, failed opens, prepares and writes, and the end at shut-down.
#include <algorithm>

#include "platform/Clock.h"
#include "tests/media/AudioTestSupport.h"

using audio_test::AudioTest;
using audio_test::ConstantPlayer;
using audio_test::record;
using State = AudioDevice::BufferState;

namespace {

// Drives the audio device through pumpAudio and play, which moves the virtual clock and has
// finished buffers reported. A pump takes back done buffers, then fills, prepares and writes the
// free ones, so a buffer goes from free to queued to done and round again. The wave-out calls pass
// through counters in the shared record, which can also make a chosen call fail. Failure switches
// must be set after SetUp, which clears the record, and before the call they are meant for.
class AudioDeviceTest : public AudioTest {};

TEST_F(AudioDeviceTest, OpensAtFullVolumeWithThreeFreeBuffers) {
    AudioDevice* device = getAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(getAudioDevice(), device);  // a singleton
    EXPECT_TRUE(device->isOpen());
    DWORD volume = 0;
    ASSERT_EQ(waveOutGetVolume(device->handle(), &volume), MMSYSERR_NOERROR);
    // The low word is the left volume and the high word the right, so both are at their maximum.
    EXPECT_EQ(volume, 0xFFFFFFFFu);
    for (int index = 0; index < AudioDevice::kBufferCount; ++index) {
        EXPECT_EQ(device->bufferState(index), State::Free);
        // 2048 samples of two bytes each.
        EXPECT_EQ(device->bufferBytes(index).size(), 4096u);
    }
    EXPECT_EQ(device->player(), nullptr);
}

TEST_F(AudioDeviceTest, WithoutAPlayerThePumpKeepsQueuingSilence) {
    AudioDevice& device = *getAudioDevice();
    pumpAudio(device);
    EXPECT_EQ(record().writes, 3);
    for (int index = 0; index < AudioDevice::kBufferCount; ++index) {
        EXPECT_EQ(device.bufferState(index), State::Queued);
        ASSERT_NE(device.bufferHeader(index), nullptr);
        EXPECT_EQ(device.bufferHeader(index)->dwUser, static_cast<DWORD_PTR>(index));
        EXPECT_EQ(device.bufferHeader(index)->dwBufferLength, 4096u);
        const auto samples = samplesOf(device, index);
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t sample) { return sample == 0; }));
    }
    // Nothing is free while all three are out: a second pump writes nothing.
    pumpAudio(device);
    EXPECT_EQ(record().writes, 3);
}

TEST_F(AudioDeviceTest, FinishedBuffersAreTakenBackAndRefilledInTurn) {
    AudioDevice& device = *getAudioDevice();
    pumpAudio(device);
    play(94);  // 2048 samples at 22050 Hz last about 93 ms: the first buffer is done
    EXPECT_EQ(device.bufferState(0), State::Done);
    // The second buffer ends only after about 186 ms.
    EXPECT_EQ(device.bufferState(1), State::Queued);
    pumpAudio(device);
    // The pump unprepares buffer 0 before refilling it, which makes the fourth write after the
    // first three.
    EXPECT_EQ(record().unprepares, 1);
    EXPECT_EQ(record().writes, 4);
    EXPECT_EQ(device.bufferState(0), State::Queued);

    // Over a second of play the buffers keep cycling and the device keeps about 280 ms queued.
    for (int pass = 0; pass < 40; ++pass) {
        play(30);
        pumpAudio(device);
    }
    // 94 + 40 * 30 = 1294 ms of play holds 13 whole buffers of about 93 ms. The first is already
    // counted above, which leaves at least 12 more refills.
    EXPECT_GE(record().writes, 4 + 12);
    // The three buffers still queued are written but not yet unprepared; a larger gap would mean a
    // lost header.
    EXPECT_EQ(record().unprepares + 3, record().writes);
    EXPECT_EQ(record().nullUnprepares, 0);
}

TEST_F(AudioDeviceTest, TheMixIsClampedToSixteenBitsNotWrapped) {
    struct Case {
        int32_t first;
        int32_t second;
        int16_t expected;
    };
    // The sum is clamped, not each clip: 40000 and -40000 give 0, where clamping them first would
    // give -1. Wrapping would turn 60000 into -5536.
    for (const Case& entry :
         {Case{30000, 30000, 32767}, Case{-30000, -30000, -32768}, Case{20000, -5000, 15000},
          Case{32767, 0, 32767}, Case{-32768, 0, -32768}, Case{40000, -40000, 0}}) {
        SCOPED_TRACE(entry.first + entry.second);
        // A new device has three free buffers, so buffer 0 is sure to hold this case's mix.
        resetAudioDevice();
        AudioDevice& fresh = *getAudioDevice();
        // Two clips mixed into one buffer, as by a player that adds the sum of both.
        Ref<ConstantPlayer> player = makeRef<ConstantPlayer>(entry.first + entry.second);
        player->start();
        pumpAudio(fresh);
        const auto samples = samplesOf(fresh, 0);
        EXPECT_TRUE(
            std::all_of(samples.begin(), samples.end(), [&](int16_t s) { return s == entry.expected; }));
        player->stop();
    }
    // Cut to 16 bits without a clamp, 65535 would become -1 and -65536 would become 0.
    EXPECT_EQ(clampSample(65535), 32767);
    EXPECT_EQ(clampSample(-65536), -32768);
    EXPECT_EQ(clampSample(-32767), -32767);
}

TEST_F(AudioDeviceTest, OnePlayerIsHeardAtATime) {
    AudioDevice& device = *getAudioDevice();
    Ref<ConstantPlayer> first = makeRef<ConstantPlayer>(100);
    Ref<ConstantPlayer> second = makeRef<ConstantPlayer>(200);
    first->start();
    second->start();
    EXPECT_EQ(device.player(), first.get());
    pumpAudio(device);
    // One fill for each of the three free buffers.
    EXPECT_EQ(first->fills, 3);
    EXPECT_EQ(second->fills, 0);
    EXPECT_EQ(samplesOf(device, 2)[0], 100);
    second->stop();  // not the registered one: changes nothing
    EXPECT_EQ(device.player(), first.get());
    // This is the last reference, so the player's destructor runs and unregisters it. The second
    // player does not move up; it would have to start again.
    first.clear();  // a destroyed player leaves the slot
    EXPECT_EQ(device.player(), nullptr);
}

TEST_F(AudioDeviceTest, ADeviceThatDoesNotOpenStaysSilentAndClosed) {
    // Must come before the first getAudioDevice, which is what opens the device.
    record().failOpen = true;
    AudioDevice* device = getAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->isOpen());
    EXPECT_EQ(device->handle(), nullptr);
    Ref<ConstantPlayer> player = makeRef<ConstantPlayer>(1000);
    player->start();
    pumpAudio(*device);
    // On a closed device the pump stops before it prepares a header or asks the player for
    // samples.
    EXPECT_EQ(record().prepares, 0);
    EXPECT_EQ(player->fills, 0);
    EXPECT_EQ(record().opens, 1);  // not tried again
    resetAudioDevice();
    EXPECT_EQ(record().closes, 0);  // nothing to close
}

TEST_F(AudioDeviceTest, ADeviceAlreadyInUseLeavesThisOneClosed) {
    HWAVEOUT other = nullptr;
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    // Opened directly, past the recording calls, and before the audio device asks for the same
    // wave-out device.
    ASSERT_EQ(waveOutOpen(&other, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    AudioDevice* device = getAudioDevice();
    EXPECT_FALSE(device->isOpen());
    pumpAudio(*device);
    EXPECT_EQ(record().writes, 0);
    waveOutClose(other);
}

TEST_F(AudioDeviceTest, AFailedPrepareEndsThePassAndTheBufferIsRecycledNext) {
    // Prepare calls count from 0. The number matches once, so the retry in the second pump
    // succeeds.
    record().failPrepareAt = 1;  // the second buffer
    AudioDevice& device = *getAudioDevice();
    pumpAudio(device);
    EXPECT_EQ(device.bufferState(0), State::Queued);
    EXPECT_EQ(device.bufferState(1), State::Done);
    // Done with no header means there is nothing to unprepare: the next pump just takes the buffer
    // back.
    EXPECT_EQ(device.bufferHeader(1), nullptr);
    EXPECT_EQ(device.bufferState(2), State::Free);  // the pass ended at the failure
    pumpAudio(device);
    EXPECT_EQ(record().nullUnprepares, 0);
    EXPECT_EQ(device.bufferState(1), State::Queued);
    EXPECT_EQ(device.bufferState(2), State::Queued);
}

TEST_F(AudioDeviceTest, AFailedWriteIsUnpreparedOnceAndNeverThroughANullHeader) {
    record().failWriteAt = 0;
    AudioDevice& device = *getAudioDevice();
    pumpAudio(device);
    EXPECT_EQ(device.bufferState(0), State::Done);
    EXPECT_EQ(device.bufferHeader(0), nullptr);
    // Prepare had succeeded before the write failed, so the header is unprepared at once, in the
    // same pass.
    EXPECT_EQ(record().unprepares, 1);
    EXPECT_EQ(device.bufferState(1), State::Free);
    pumpAudio(device);
    // Still 1: the second pump recycles buffer 0 without unpreparing it again.
    EXPECT_EQ(record().unprepares, 1);
    EXPECT_EQ(record().nullUnprepares, 0);
    for (int index = 0; index < AudioDevice::kBufferCount; ++index)
        EXPECT_EQ(device.bufferState(index), State::Queued);
}

TEST_F(AudioDeviceTest, DeletionStopsTakesBackEveryBufferAndCloses) {
    AudioDevice& device = *getAudioDevice();
    pumpAudio(device);
    // Leaves one buffer done and two queued, so deletion meets both states.
    play(94);
    closeAudioDeviceForGood();
    EXPECT_EQ(record().resets, 1);
    EXPECT_EQ(record().closes, 1);
    // waveOutClose refuses while buffers are still queued, so success shows that the reset came
    // first.
    EXPECT_EQ(record().lastCloseResult, MMSYSERR_NOERROR);
    EXPECT_EQ(record().unprepares, 3);
    // The wave-out device is free again.
    HWAVEOUT other = nullptr;
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    EXPECT_EQ(waveOutOpen(&other, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    waveOutClose(other);
}

TEST_F(AudioDeviceTest, AfterShutDownNothingReachesOrReopensTheDevice) {
    Ref<ConstantPlayer> player = makeRef<ConstantPlayer>(5);
    player->start();
    closeAudioDeviceForGood();
    EXPECT_EQ(existingAudioDevice(), nullptr);
    EXPECT_EQ(getAudioDevice(), nullptr);
    // start gets null from getAudioDevice and registers nowhere, which is why the count of opens
    // stays at 1.
    player->start();
    player->stop();
    player.clear();  // its destructor finds no device
    EXPECT_EQ(record().opens, 1);
    EXPECT_EQ(existingAudioDevice(), nullptr);
}

TEST_F(AudioDeviceTest, ClosingForGoodWithoutADeviceMakesNone) {
    closeAudioDeviceForGood();
    // Closing for good also bars a first open, not just a reopening.
    EXPECT_EQ(record().opens, 0);
    EXPECT_EQ(getAudioDevice(), nullptr);
}

TEST_F(AudioDeviceTest, TheSoundPlayedIsTheMixedSound) {
    // Replaces the backend from SetUp with one that keeps the samples, and resets the device, so
    // it has to precede getAudioDevice.
    startHeadless(VESK_BINARY_DIR "/audio-device-test.wav");
    AudioDevice& device = *getAudioDevice();
    Ref<ConstantPlayer> player = makeRef<ConstantPlayer>(1234);
    player->start();
    pumpAudio(device);
    // Three buffers last about 279 ms, so all of them have been played by then.
    play(300);
    const std::vector<int16_t>& played = headless->capturedSamples();
    // An assertion, because the range below would run past the end of a shorter capture.
    ASSERT_GE(played.size(), 3u * 2048u);
    EXPECT_TRUE(std::all_of(played.begin(), played.begin() + 3 * 2048, [](int16_t s) { return s == 1234; }));
    player->stop();
}

}  // namespace
