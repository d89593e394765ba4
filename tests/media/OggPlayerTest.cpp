// The Ogg player against a plain vorbisfile decode of the same clip. The clips are encoded here
// with vorbisenc: a tone of 22050 Hz mono, as the game's music is made.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "media/Manager.h"
#include "media/OggPlayer.h"
#include "runtime/lang/String.h"
#include "tests/media/MediaFixture.h"

using namespace media_test;

namespace {

// Encodes `seconds` of a two-tone signal as a 22050 Hz mono Ogg Vorbis stream.
Bytes encodeClip(double seconds) {
    vorbis_info info;
    // The encoder objects are built on one another: the dsp state from `info`, the block from the
    // dsp state. That is why the info is set up first and released last.
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, 1, 22050, 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    Bytes out;
    ogg_page page;
    auto appendPage = [&out](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing, rather than waiting for full pages, closes the page after the three header
    // packets. The audio then begins on a fresh page, as Ogg Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page);

    // Half a second gives 0.5 * 22050 = 11025 samples, written below as ten chunks of 1024 and one
    // of 785.
    const int total = static_cast<int>(seconds * 22050);
    int written = 0;
    bool ended = false;
    while (!ended) {
        // Once everything is written this is 0, which selects the branch that ends the stream
        // instead of submitting more samples.
        const int chunk = std::min(1024, total - written);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, chunk);
            for (int i = 0; i < chunk; ++i) {
                const double t = (written + i) / 22050.0;
                buffer[0][i] = static_cast<float>(0.4 * std::sin(2 * M_PI * 440 * t) +
                                                  0.2 * std::sin(2 * M_PI * 1250 * t));
            }
            vorbis_analysis_wrote(&dsp, chunk);
            written += chunk;
        } else {
            // Writing zero samples marks the end of input. The encoder then flags its last packet
            // as end of stream, and without that flag no page would report eos and the outer loop
            // would never finish.
            vorbis_analysis_wrote(&dsp, 0);
        }
        // One chunk may yield no block or several, so every stage is drained before more input is
        // given: blocks, then packets, then whole pages.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A plain decode of the whole clip with vorbisfile over our own memory reader.
struct MemoryClip {
    // Borrowed, not owned: the bytes must outlive the decode that reads them.
    const Bytes* bytes;
    size_t position = 0;
};

std::vector<int16_t> referenceDecode(const Bytes& clip) {
    MemoryClip source{&clip};
    // Only the read function is filled in. With no seek callback vorbisfile treats the source as a
    // plain forward stream, and with no close callback ov_clear leaves `source`, a local, alone.
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* buffer, size_t size, size_t count, void* data) -> size_t {
        auto* memory = static_cast<MemoryClip*>(data);
        // Clamping to the bytes left makes the read at the end return 0, which vorbisfile takes as
        // end of file.
        const size_t n = std::min(size * count, memory->bytes->size() - memory->position);
        std::memcpy(buffer, memory->bytes->data() + memory->position, n);
        memory->position += n;
        return n;
    };
    OggVorbis_File file;
    EXPECT_EQ(ov_open_callbacks(&source, &file, nullptr, 0, callbacks), 0);
    std::vector<int16_t> samples;
    char buffer[4096];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian, 16-bit, signed samples; ov_read may return far
        // fewer bytes than the buffer holds.
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        // Zero is the end of the stream and a negative value an error; both finish the decode with
        // what was gathered so far.
        if (got <= 0) break;
        // Joins two bytes into a sample, low byte first. The casts to uint8_t stop a negative char
        // from spreading its sign over the high byte: 0x90 and 0x01 give 0x0190, where a
        // sign-extended 0x90 would give 0xFF90.
        for (long i = 0; i + 1 < got; i += 2)
            samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(buffer[i]) |
                                                   static_cast<uint8_t>(buffer[i + 1]) << 8));
    }
    ov_clear(&file);
    return samples;
}

// Goes through Manager::createPlayer, so the content type picks the class here too. The player
// comes back realized but not started, which leaves each test to decide when it asks for the audio
// device.
Ref<Player> oggPlayerOf(const Bytes& clip, int32_t loops) {
    Ref<Player> player = Manager::createPlayer(streamOf(clip), String::fromUtf16(u"audio/ogg"));
    player->setLoopCount(loops);
    player->realize();
    return player;
}

// Encoding and decoding are done once for the suite, and the tests share the results through the
// static accessors. They must treat both as read-only; the damage test works on a copy.
class OggPlayerTest : public MediaTest {
protected:
    // The clip has to be stored first, because the reference is decoded from it.
    static void SetUpTestSuite() {
        clip() = encodeClip(0.5);
        reference() = referenceDecode(clip());
    }
    // The static lives inside the function, so it is built on first use; the returned reference
    // lets SetUpTestSuite assign to it.
    static Bytes& clip() {
        static Bytes bytes;
        return bytes;
    }
    static std::vector<int16_t>& reference() {
        static std::vector<int16_t> samples;
        return samples;
    }
    // Whole passes of 2048 samples before the clip ends.
    static size_t fullPasses() { return reference().size() / 2048; }
};

TEST_F(OggPlayerTest, PassesMatchAPlainDecodeUntilThePassThatMeetsTheEnd) {
    // A clip of about 11025 samples holds five whole passes (10240 samples) and a remainder of
    // some 785. The check guards against a failed encode, which would let the loops below compare
    // nothing.
    ASSERT_GT(fullPasses(), 2u);
    Ref<Player> player = oggPlayerOf(clip(), 1);
    player->start();
    for (size_t pass = 0; pass < fullPasses(); ++pass) {
        const std::vector<int32_t> mix = mixOnce(*player);
        for (size_t i = 0; i < 2048; ++i)
            ASSERT_EQ(mix[i], reference()[pass * 2048 + i]) << "pass " << pass << " sample " << i;
    }
    // After the last whole pass the player still holds the device, since the end has not been met
    // yet.
    ASSERT_EQ(existingAudioDevice()->player(), player.get());
    // The pass that reaches the end drops what it gathered, stops the player and rewinds it.
    const std::vector<int32_t> last = mixOnce(*player);
    EXPECT_TRUE(std::all_of(last.begin(), last.end(), [](int32_t v) { return v == 0; }));
    EXPECT_EQ(existingAudioDevice()->player(), nullptr);
    // Started again (its loop count is now 0) it plays from the start once more.
    player->start();
    const std::vector<int32_t> again = mixOnce(*player);
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_EQ(again[i], reference()[i]) << "sample " << i;
}

TEST_F(OggPlayerTest, ThroughTheNullDeviceTheClipIsHeardAsDecoded) {
    Ref<Player> player = oggPlayerOf(clip(), 1);
    player->start();
    pumpAudio(*getAudioDevice());
    const std::vector<int16_t> heard = captured();
    // Three device buffers of 2048 samples come to 6144, less than the five whole passes of the
    // clip, so neither its end nor a loop takes part in this comparison.
    ASSERT_EQ(heard.size(), 3u * 2048u);
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), reference().begin()));
}

TEST_F(OggPlayerTest, EndlessLoopRestartsAtOnceWithOneSilentPass) {
    Ref<Player> player = oggPlayerOf(clip(), -1);
    player->start();
    for (size_t pass = 0; pass < fullPasses(); ++pass)
        mixOnce(*player);
    // This pass meets the end: the remainder is dropped and the mix stays silent, but unlike a
    // player on its last loop this one keeps the slot and is already rewound for the next pass.
    const std::vector<int32_t> wrap = mixOnce(*player);
    EXPECT_TRUE(std::all_of(wrap.begin(), wrap.end(), [](int32_t v) { return v == 0; }));
    EXPECT_EQ(existingAudioDevice()->player(), player.get()) << "still playing";
    const std::vector<int32_t> first = mixOnce(*player);
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_EQ(first[i], reference()[i]) << "sample " << i;
}

TEST_F(OggPlayerTest, LoopCountTwoPlaysTwice) {
    Ref<Player> player = oggPlayerOf(clip(), 2);
    player->start();
    int audiblePasses = 0;
    // The bound of 100 passes keeps the test finite should the player never leave the slot. With
    // five whole passes per round, two rounds take 5 + 1 + 5 + 1 = 12 passes, the single ones
    // being the silent passes that meet the end.
    for (int pass = 0; pass < 100 && existingAudioDevice()->player() != nullptr; ++pass) {
        const std::vector<int32_t> mix = mixOnce(*player);
        if (std::any_of(mix.begin(), mix.end(), [](int32_t v) { return v != 0; })) ++audiblePasses;
    }
    EXPECT_EQ(audiblePasses, static_cast<int>(2 * fullPasses()));
}

TEST_F(OggPlayerTest, DamagedClipsAreSilentAndNeverHang) {
    Bytes damaged = clip();
    // Flips bits in every 97th byte of the second half and leaves the first half intact.
    for (size_t i = damaged.size() / 2; i < damaged.size(); i += 97)
        damaged[i] ^= 0x5A;
    const Bytes cases[] = {{},
                           {'O', 'g', 'g', 'S'},
                           Bytes(clip().begin(), clip().begin() + clip().size() / 3),
                           damaged,
                           plainWave(Bytes(100, 128))};
    // An endless loop is the hardest setting here: a clip that yields no samples could be
    // restarted over and over within one pass. The mixes are discarded, as what counts is that
    // every call returns.
    for (const Bytes& bytes : cases) {
        Ref<Player> player = oggPlayerOf(bytes, -1);
        player->start();
        for (int pass = 0; pass < 40; ++pass)
            mixOnce(*player);
        player->stop();
    }
    // Built directly, without Manager. Data that is not Ogg leaves the player closed, yet its size
    // is still that of the stream.
    auto notOgg = makeRef<OggPlayer>(streamOf({1, 2, 3}));
    EXPECT_FALSE(notOgg->isOpen());
    EXPECT_EQ(notOgg->size(), 3);
}

TEST_F(OggPlayerTest, SeekCallbackStaysInsideTheClip) {
    // The callbacks work on the raw bytes, so a hundred bytes that are no Ogg stream are enough to
    // test them.
    auto player = makeRef<OggPlayer>(streamOf(Bytes(100, 1)));
    void* source = player.get();
    struct Case {
        int64_t offset;
        int whence;
        int result;
        long position;
    };
    // The rows share one player and depend on their order: 40, then 10 further is 50, then 10
    // before the end is 90. A refused seek returns -1 and the position then reads 0, as with 30 -
    // 31 = -1. The unknown whence 99 returns 0 and leaves the position at 20.
    const Case cases[] = {
        {40, SEEK_SET, 0, 40},   {10, SEEK_CUR, 0, 50}, {-10, SEEK_END, 0, 90}, {0, SEEK_END, 0, 100},
        {1, SEEK_END, -1, 0},    {30, SEEK_SET, 0, 30}, {-31, SEEK_CUR, -1, 0}, {-5, SEEK_SET, -1, 0},
        {-101, SEEK_END, -1, 0}, {20, SEEK_SET, 0, 20}, {5, 99, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " whence " << c.whence);
        EXPECT_EQ(OggPlayer::seekCallback(source, c.offset, c.whence), c.result);
        EXPECT_EQ(OggPlayer::tellCallback(source), c.position);
    }
    // From 95 only five of the hundred bytes remain, so a request for 16 is cut to 5 and the next
    // one returns 0, the end-of-file answer.
    OggPlayer::seekCallback(source, 95, SEEK_SET);
    char buffer[16];
    EXPECT_EQ(OggPlayer::readCallback(buffer, 1, 16, source), 5u);
    EXPECT_EQ(OggPlayer::readCallback(buffer, 1, 16, source), 0u);
}

}  // namespace
