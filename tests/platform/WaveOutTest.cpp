// The wave-out device over the headless backend's null device, which plays on the virtual clock.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Clock.h"
#include "platform/WaveOut.h"
#include "tests/platform/HeadlessFixture.h"

namespace {

// One call of the device callback. The flags are copied at that moment, because the header itself
// goes on changing when the buffer is unprepared or written again.
struct Notice {
    UINT message;
    WAVEHDR* header;
    DWORD flagsThen;
};

// The callback is a plain function without access to the fixture, so the records are static. They
// outlive a test, which is why SetUp clears them.
std::vector<Notice>& notices() {
    static std::vector<Notice> recorded;
    return recorded;
}

void CALLBACK recordNotice(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
    // The value given to waveOutOpen has to come back unchanged in each call.
    EXPECT_EQ(instance, 0x1234u);
    auto* header = reinterpret_cast<WAVEHDR*>(param1);
    // Opening and closing concern no buffer and bring no header, so the pointer is tested before
    // its flags are read.
    notices().push_back({message, header, header != nullptr ? header->dwFlags : 0});
}

// The derived fields must agree with the others: one channel of 16 bits makes a block of 2 bytes,
// and 22050 blocks make 44100 bytes per second.
WAVEFORMATEX handsetFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 22050;
    format.nAvgBytesPerSec = 44100;
    format.nBlockAlign = 2;
    format.wBitsPerSample = 16;
    return format;
}

constexpr size_t kSamples = 2048;

// Holds one device and three buffers filled with the constant sample 1000, which makes scaling by
// the volume easy to see. A test that closes the device itself must set `device` back to null, or
// TearDown would use the closed handle.
class WaveOutTest : public platform_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        notices().clear();
        for (auto& buffer : samples)
            buffer.assign(kSamples, 1000);
        for (size_t index = 0; index < 3; ++index) {
            headers[index] = WAVEHDR{};
            // The header points into the vector's own storage, so the vector must not be resized
            // while the device may still play from it.
            headers[index].lpData = reinterpret_cast<LPSTR>(samples[index].data());
            // The length counts bytes, not samples: 2048 samples of 2 bytes are 4096.
            headers[index].dwBufferLength = kSamples * 2;
            headers[index].dwUser = index;
        }
    }
    void TearDown() override {
        if (device != nullptr) {
            // Reset comes first because closing is refused while buffers are queued. The base
            // class is torn down last, since the device plays through its backend.
            waveOutReset(device);
            waveOutClose(device);
        }
        HeadlessTest::TearDown();
    }

    void open() {
        WAVEFORMATEX format = handsetFormat();
        ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(recordNotice),
                              0x1234, CALLBACK_FUNCTION),
                  MMSYSERR_NOERROR);
        // Drops the notice of the opening, so that tests using this helper count only what
        // follows.
        notices().clear();
    }

    // A header must be prepared before it is written. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void write(size_t index) {
        ASSERT_EQ(waveOutPrepareHeader(device, &headers[index], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(device, &headers[index], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }

    HWAVEOUT device = nullptr;
    std::vector<int16_t> samples[3];
    WAVEHDR headers[3];
};

TEST_F(WaveOutTest, OpenIsReportedBeforeOpenReturnsAndCloseBeforeCloseReturns) {
    WAVEFORMATEX format = handsetFormat();
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(recordNotice), 0x1234,
                          CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    // No wait lies between the opening and this check, so the callback must have run inside
    // waveOutOpen. The same holds for the close below.
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].message, MM_WOM_OPEN);
    HWAVEOUT second = nullptr;
    // The device can be open only once at a time, even for a caller without a callback.
    EXPECT_EQ(waveOutOpen(&second, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
    ASSERT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    ASSERT_EQ(notices().size(), 2u);
    EXPECT_EQ(notices()[1].message, MM_WOM_CLOSE);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_INVALHANDLE);
    device = nullptr;
}

TEST_F(WaveOutTest, OnlyTheHandsetFormatOpens) {
    // Each function spoils one field of a good format. The leading plus turns the lambdas into
    // plain function pointers, which gives the list the single element type the loop needs.
    for (auto change :
         {+[](WAVEFORMATEX& f) { f.nChannels = 2; }, +[](WAVEFORMATEX& f) { f.nSamplesPerSec = 44100; },
          +[](WAVEFORMATEX& f) { f.wBitsPerSample = 8; }, +[](WAVEFORMATEX& f) { f.wFormatTag = 3; }}) {
        WAVEFORMATEX format = handsetFormat();
        change(format);
        HWAVEOUT handle = nullptr;
        EXPECT_EQ(waveOutOpen(&handle, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(recordNotice),
                              0x1234, CALLBACK_FUNCTION),
                  WAVERR_BADFORMAT);
        EXPECT_EQ(handle, nullptr);
    }
    EXPECT_TRUE(notices().empty());
}

TEST_F(WaveOutTest, BuffersFinishInOrderAsTheVirtualClockPlaysThem) {
    open();
    for (size_t index = 0; index < 3; ++index)
        write(index);
    EXPECT_EQ(headers[0].dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
    platform::waitForEventOrTick(platform::kNoDeadline);  // runs to the end of the first buffer
    // 2048 samples at 22050 Hz last 92.9 ms: the first buffer is done at 93 ms, not before.
    EXPECT_EQ(GetTickCount(), 93u);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].message, MM_WOM_DONE);
    EXPECT_EQ(notices()[0].header, &headers[0]);
    // When the callback runs, the buffer is already marked done and no longer in the queue.
    EXPECT_EQ(notices()[0].flagsThen, WHDR_PREPARED | WHDR_DONE);

    // The caller recycles the finished buffer and writes it again behind the others.
    ASSERT_EQ(waveOutUnprepareHeader(device, &headers[0], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    // Unpreparing takes away only the prepared flag; the done flag stays.
    EXPECT_EQ(headers[0].dwFlags, WHDR_DONE);
    write(0);
    // Each wait without a deadline ends with one finished buffer, so three waits play the three
    // that are left: 1, 2 and then the recycled 0.
    platform::waitForEventOrTick(platform::kNoDeadline);
    platform::waitForEventOrTick(platform::kNoDeadline);
    platform::waitForEventOrTick(platform::kNoDeadline);
    ASSERT_EQ(notices().size(), 4u);
    EXPECT_EQ(notices()[1].header, &headers[1]);
    EXPECT_EQ(notices()[2].header, &headers[2]);
    EXPECT_EQ(notices()[3].header, &headers[0]);
    EXPECT_EQ(GetTickCount(), 372u);  // four buffers: 4 x 2048 / 22050 s = 371.5 ms
}

TEST_F(WaveOutTest, ResetReportsEveryQueuedBufferDoneAtOnce) {
    open();
    for (size_t index = 0; index < 3; ++index)
        write(index);
    // While buffers are queued the device cannot be closed, nor can a queued header be unprepared.
    // The reset below lifts both.
    EXPECT_EQ(waveOutClose(device), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveOutUnprepareHeader(device, &headers[1], sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    ASSERT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
    ASSERT_EQ(notices().size(), 3u);
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(notices()[index].message, MM_WOM_DONE);
        EXPECT_EQ(notices()[index].header, &headers[index]);
        // The mask leaves the prepared flag out of the comparison: a reset marks buffers done but
        // says nothing here about preparation.
        EXPECT_EQ(headers[index].dwFlags & (WHDR_DONE | WHDR_INQUEUE), WHDR_DONE);
    }
    // The virtual clock has not moved, so the buffers were handed back and not played to their
    // end.
    EXPECT_EQ(GetTickCount(), 0u);
    // Nothing is left to play: the wait does not wait for sound.
    DWORD tick = 0;
    EXPECT_FALSE(platform::nextWaveOutTick(tick));
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    device = nullptr;
}

TEST_F(WaveOutTest, BadHeadersAndHandlesAreRefused) {
    open();
    EXPECT_EQ(waveOutWrite(device, &headers[0], sizeof(WAVEHDR)), WAVERR_UNPREPARED);
    EXPECT_EQ(waveOutPrepareHeader(device, nullptr, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
    // The size argument must cover a whole WAVEHDR; 4 bytes are too few.
    EXPECT_EQ(waveOutPrepareHeader(device, &headers[0], 4), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutPrepareHeader(nullptr, &headers[0], sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
    write(0);
    // A header that is still in the queue cannot be queued a second time.
    EXPECT_EQ(waveOutWrite(device, &headers[0], sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
}

TEST_F(WaveOutTest, CaptureHoldsWhatWasPlayedScaledByTheVolume) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("vesk-waveout-capture-" + std::to_string(getpid()) + ".wav"))
                           .string();
    platform::HeadlessSettings settings;
    settings.audioCapturePath = path;
    // The backend with the capture path has to be running before the device is opened, so that the
    // device plays into it.
    startHeadless(std::move(settings));
    open();
    // Each 16-bit half of the value is the volume of one channel, and 0x8000 is half of the range.
    ASSERT_EQ(waveOutSetVolume(device, 0x80008000), MMSYSERR_NOERROR);
    write(0);
    platform::waitForEventOrTick(platform::kNoDeadline);
    // The first buffer has finished by now, so the full volume applies only to the two that
    // follow.
    ASSERT_EQ(waveOutSetVolume(device, 0xFFFFFFFF), MMSYSERR_NOERROR);
    write(1);
    write(2);
    // Half of the second buffer plays, then a reset drops the rest: only what was heard is kept.
    platform::waitForEventOrTick(GetTickCount() + 46);
    ASSERT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
    const std::vector<int16_t>& captured = headless->capturedSamples();
    // 46 ms at 22050 Hz are 1014.3 samples, cut to 1014 by the integer division. With the 2048 of
    // the first buffer that makes 3062.
    ASSERT_EQ(captured.size(), kSamples + 46u * 22050u / 1000u);
    EXPECT_EQ(captured.front(), 500);  // 1000 at volume 0x8000
    EXPECT_EQ(captured.back(), 1000);

    ASSERT_TRUE(headless->writeAudioCapture());
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file is a 44-byte WAV header followed by 2 bytes for each sample: 44 + 3062 x 2 = 6168.
    ASSERT_EQ(bytes.size(), 44u + captured.size() * 2);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The header stores the rate with its low byte first, and 22050 fits in the lower two of its
    // four bytes.
    EXPECT_EQ(bytes[24] | (bytes[25] << 8), 22050);  // sample rate
    EXPECT_EQ(bytes[44] | (bytes[45] << 8), 500);
    std::remove(path.c_str());
}

}  // namespace
