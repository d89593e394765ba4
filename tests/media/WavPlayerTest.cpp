// The WAV player: the chunk walk, the unsigned 8-bit sample rule and its loops.
#include <gtest/gtest.h>

#include <numeric>

#include "media/Manager.h"
#include "media/WavPlayer.h"
#include "tests/media/MediaFixture.h"

using namespace media_test;

namespace {

// Checks how a WAV file becomes mixed samples. readWaveData walks the chunks to the data and
// returns its bytes; fillMix then reads each byte as an unsigned 8-bit sample, scales it to 16
// bits and adds it to the mix, at most 2048 samples per call. The loop count decides whether a
// pass wraps to the start or ends the clip, which rewinds the player and frees the device. Test
// data is a ramp whose neighbouring bytes differ, so a shifted or repeated sample is noticed.
Bytes rampOf(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// Moves the midpoint 128 to silence and scales to 16 bits: 0 becomes -32768, 128 becomes 0 and 255
// becomes 127 * 256 = 32512.
int32_t expectedSample(uint8_t byte) {
    return (static_cast<int32_t>(byte) - 128) * 256;
}

class WavPlayerTest : public MediaTest {};

TEST_F(WavPlayerTest, BytesAreUnsignedEightBitSamplesWhateverTheFormatDeclares) {
    const Bytes samples = {0, 1, 127, 128, 129, 255};
    // The second format announces something other than 8-bit samples, yet the same bytes must give
    // the same mix.
    for (auto format : {formatBody(1, 8), formatBody(2, 16)}) {
        auto player = makeRef<WavPlayer>(streamOf(waveFile({{"fmt ", format}, {"data", samples}})));
        player->setLoopCount(-1);
        // Starting from 5 instead of 0 shows that the player adds to what is in the mix and does
        // not overwrite it.
        std::vector<int32_t> mix(2048, 5);
        player->fillMix(6, mix.data());
        const std::vector<int32_t> expected = {5 - 32768, 5 - 32512, 5 - 256, 5, 5 + 256, 5 + 32512};
        EXPECT_EQ(std::vector<int32_t>(mix.begin(), mix.begin() + 6), expected);
        EXPECT_EQ(mix[6], 5) << "nothing is added past the count";
    }
}

TEST_F(WavPlayerTest, ChunkWalkFindsTheDataBehindOtherChunks) {
    // An odd length, so the data chunk too has a size that is not a multiple of two.
    const Bytes data = rampOf(11);
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"plain", plainWave(data)},
        {"odd chunk with its pad byte before the data",
         waveFile({{"fmt ", formatBody(1, 8)}, {"LIST", Bytes{1, 2, 3}}, {"data", data}})},
        {"longer fmt chunk (18 bytes)", waveFile({{"fmt ", formatBody(1, 8, 2)}, {"data", data}})},
        {"longer fmt chunk (odd, 21 bytes)", waveFile({{"fmt ", formatBody(1, 8, 5)}, {"data", data}})},
        {"no fmt chunk at all", waveFile({{"fact", Bytes{0, 0, 0, 0}}, {"data", data}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArrayRef read = readWaveData(streamOf(c.file));
        ASSERT_EQ(read->length(), static_cast<int32_t>(data.size()));
        EXPECT_EQ(0, std::memcmp(read->data(), data.data(), data.size()));
    }
}

TEST_F(WavPlayerTest, DamagedFilesGiveAnEmptyOrShortenedClip) {
    Bytes truncatedData = plainWave(rampOf(100));
    // The data chunk claims 5000 bytes but only 100 follow.
    truncatedData[truncatedData.size() - 100 - 4] = 0x88;
    // The length field is the four bytes in front of the 100 samples, low byte first: 0x88 and
    // 0x13 make 0x1388 = 5000. Its upper two bytes are already 0.
    truncatedData[truncatedData.size() - 100 - 3] = 0x13;
    EXPECT_EQ(readWaveData(streamOf(truncatedData))->length(), 100);

    EXPECT_EQ(readWaveData(streamOf(waveFile({{"fmt ", formatBody(1, 8)}})))->length(), 0) << "no data chunk";
    EXPECT_EQ(readWaveData(streamOf(Bytes{'R', 'I', 'F', 'F', 0}))->length(), 0) << "short header";
    Bytes hugeSkip = waveFile({{"fmt ", formatBody(1, 8)}});
    // The header announces 0xFFFFFFFF bytes. Added to a 32-bit position or read as signed, that
    // would step backwards, so the walk has to stop instead of skipping.
    hugeSkip.insert(hugeSkip.end(), {'J', 'U', 'N', 'K', 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(readWaveData(streamOf(hugeSkip))->length(), 0) << "a chunk larger than the stream";
    EXPECT_EQ(readWaveData(nullptr)->length(), 0);

    // With no samples and an endless loop, wrapping to the start can never make progress, so
    // fillMix must notice the empty clip and return.
    auto empty = makeRef<WavPlayer>(streamOf(waveFile({})));
    empty->setLoopCount(-1);
    std::vector<int32_t> mix(2048, 0);
    empty->fillMix(2048, mix.data());
    EXPECT_EQ(std::accumulate(mix.begin(), mix.end(), 0), 0);
}

TEST_F(WavPlayerTest, LoopCounts) {
    struct Case {
        size_t size;
        int32_t loops;
        std::vector<size_t> passes;  // samples mixed by each of the first passes
    };
    // 1500 samples played twice are 3000, so the passes give 2048 and 952. A clip of exactly 2048
    // fills its pass, and its end is only met by the next one, which adds nothing. Endless loops
    // always fill the pass, even from a single byte.
    const Case cases[] = {
        {1000, 1, {1000}}, {1500, 2, {2048, 952}}, {2048, 1, {2048, 0}}, {1000, -1, {2048, 2048, 2048}},
        {1, -1, {2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, loop count " << c.loops);
        const Bytes data = rampOf(c.size);
        auto player = makeRef<WavPlayer>(streamOf(plainWave(data)));
        player->setLoopCount(c.loops);
        player->start();
        size_t played = 0;
        for (size_t expected : c.passes) {
            // Checked ahead of every pass, so the clip of 2048 must still hold the device after
            // the pass that used up its samples.
            ASSERT_EQ(getAudioDevice()->player(), player.get()) << "still registered";
            std::vector<int32_t> mix(2048, 0);
            player->fillMix(2048, mix.data());
            for (size_t i = 0; i < 2048; ++i) {
                // `played` counts over all loops; the remainder gives the place in the clip,
                // across the wrap within a pass as well.
                const int32_t want = i < expected ? expectedSample(data[(played + i) % data.size()]) : 0;
                ASSERT_EQ(mix[i], want) << "sample " << i;
            }
            played += expected;
        }
        // For finite loops the listed passes run exactly to the end, so the slot must be free and
        // the position back at 0.
        const bool ended = c.loops > 0;
        EXPECT_EQ(getAudioDevice()->player() == nullptr, ended);
        if (ended) {
            EXPECT_EQ(player->position(), 0);
        }
        // The endless players still hold the device here; without the stop the next case could not
        // register.
        player->stop();
    }
}

TEST_F(WavPlayerTest, ThroughTheDeviceAClipOfOneLoopIsHeardOnce) {
    const Bytes data = rampOf(1000);
    auto player = makeRef<WavPlayer>(streamOf(plainWave(data)));
    player->setLoopCount(1);
    player->realize();
    player->start();
    EXPECT_EQ(player->getState(), 0) << "the players never report their state";
    pumpAudio(*getAudioDevice());
    const std::vector<int16_t> heard = captured();
    // Three buffers reach the device, but the clip covers only the first 1000 samples. The rest
    // must be silence and not a second round.
    ASSERT_EQ(heard.size(), 3u * 2048u);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], i < 1000 ? expectedSample(data[i]) : 0) << "sample " << i;
    EXPECT_EQ(getAudioDevice()->player(), nullptr);
}

TEST_F(WavPlayerTest, ACountAboveTheCopyBufferMixesOneBufferOnly) {
    auto player = makeRef<WavPlayer>(streamOf(plainWave(Bytes(5000, 200))));
    player->setLoopCount(-1);
    std::vector<int32_t> mix(5000, 0);
    // A request for 5000 is cut to the 2048 samples of one buffer. The clip is long enough to fill
    // all 5000, so the silence from index 2048 on comes from that limit and not from its end.
    player->fillMix(5000, mix.data());
    EXPECT_EQ(mix[2047], expectedSample(200));
    EXPECT_EQ(mix[2048], 0);
    EXPECT_EQ(player->position(), 2048);
}

}  // namespace
