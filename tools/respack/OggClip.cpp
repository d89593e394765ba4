/*
 * Encodes mono float samples into an Ogg Vorbis clip with libvorbis and libogg, and inspects
 * finished clips at page level. For encoding, an Encoder is set up, run once and destroyed:
 * samples go in by chunks, blocks become packets, packets become pages, and the pages gather in
 * one byte vector. Inspection decodes no audio; it walks the page headers and judges the clip from
 * those and from the first bytes of the first page's body.
 */
#include "OggClip.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

#include "SoundSynth.h"

namespace OggClip {
namespace {

constexpr size_t kPageHeaderBytes = 27;
constexpr int kAnalysisChunk = 1024;
constexpr uint8_t kEndOfStream = 0x04;

// The encoder's state, released in reverse order of its set-up.
class Encoder {
public:
    // When libvorbis refuses the settings, ok_ is false and the analysis, block and stream states
    // are never initialised; run() and the destructor both test for that.
    Encoder(float quality, int serial) {
        vorbis_info_init(&info_);
        ok_ = vorbis_encode_init_vbr(&info_, 1, SoundSynth::kSampleRate, quality) == 0;
        vorbis_comment_init(&comment_);
        if (!ok_) return;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serial);
    }
    // The info is cleared last because the analysis state keeps a pointer to it.
    ~Encoder() {
        if (ok_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // A copy would share the library's allocations, and both destructors would free them.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Returns an empty clip when set-up failed. It serves one call per encoder, since it ends the
    // stream and moves out_ away.
    std::vector<uint8_t> run(const std::vector<float>& samples) {
        if (!ok_) return {};
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flushing forces the header packets out now, so that audio starts on a fresh page, as
        // Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream_, &page) != 0)
            append(page);
        size_t written = 0;
        while (!ended_) {
            // 2500 samples go in as 1024, 1024 and 452. The next turn finds a chunk of 0 and
            // reports 0 samples written, which tells libvorbis that the input has ended; ended_ is
            // set once the end-of-stream page has been appended.
            size_t chunk = std::min<size_t>(kAnalysisChunk, samples.size() - written);
            if (chunk > 0) {
                float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(chunk));
                std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(written), chunk, buffer[0]);
                vorbis_analysis_wrote(&dsp_, static_cast<int>(chunk));
                written += chunk;
            } else {
                vorbis_analysis_wrote(&dsp_, 0);
            }
            drainBlocks();
        }
        return std::move(out_);
    }

private:
    void append(const ogg_page& page) {
        out_.insert(out_.end(), page.header, page.header + page.header_len);
        out_.insert(out_.end(), page.body, page.body + page.body_len);
    }
    // libvorbis holds samples back until a block is complete, so a call may yield nothing, one
    // block or several. It must run after every write, or finished blocks would pile up inside the
    // library.
    void drainBlocks() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    append(page);
                    if (ogg_page_eos(&page)) ended_ = true;
                }
            }
        }
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool ok_ = false;
    bool ended_ = false;
    std::vector<uint8_t> out_;
};

// The caller makes sure that four bytes are there. The top byte is widened first because a value
// of 128 or more shifted left by 24 does not fit an int.
uint32_t little32(const std::vector<uint8_t>& in, size_t at) {
    return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

struct Page {
    size_t start = 0;
    size_t bodyStart = 0;
    size_t end = 0;
    uint8_t flags = 0;
    int64_t granule = 0;
    uint32_t serial = 0;
};

// The page at `at`, or false when it is cut off or has no capture pattern.
bool readPage(const std::vector<uint8_t>& clip, size_t at, Page& page) {
    // The size test comes first, so the fixed header bytes read below lie inside the clip.
    if (at + kPageHeaderBytes > clip.size() || std::memcmp(&clip[at], "OggS", 4) != 0 || clip[at + 4] != 0)
        return false;
    size_t segments = clip[at + 26];
    if (at + kPageHeaderBytes + segments > clip.size()) return false;
    // The body length is the sum of the segment table: entries 255, 255 and 10 make a body of 520
    // bytes.
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i)
        body += clip[at + kPageHeaderBytes + i];
    page.start = at;
    page.bodyStart = at + kPageHeaderBytes + segments;
    page.end = page.bodyStart + body;
    page.flags = clip[at + 5];
    page.granule =
        static_cast<int64_t>(little32(clip, at + 6) | static_cast<uint64_t>(little32(clip, at + 10)) << 32);
    page.serial = little32(clip, at + 14);
    return page.end <= clip.size();
}

// Pages must follow each other without a gap up to the clip's last byte. A page is at least 27
// bytes long, so the walk moves forward and ends. On failure the list is empty and problem says
// why.
std::vector<Page> pagesOf(const std::vector<uint8_t>& clip, std::string& problem) {
    std::vector<Page> pages;
    for (size_t at = 0; at < clip.size();) {
        Page page;
        if (!readPage(clip, at, page)) {
            problem = "the Ogg page at byte " + std::to_string(at) + " is damaged or cut off";
            return {};
        }
        pages.push_back(page);
        at = page.end;
    }
    if (pages.empty()) problem = "the clip holds no Ogg page";
    return pages;
}

}  // namespace

std::vector<uint8_t> encode(const std::vector<float>& samples, float quality, int serial) {
    Encoder encoder(quality, serial);
    return encoder.run(samples);
}

std::string check(const std::vector<uint8_t>& clip) {
    std::string problem;
    std::vector<Page> pages = pagesOf(clip, problem);
    if (!problem.empty()) return problem;
    for (const Page& page : pages) {
        if (page.serial != pages.front().serial) return "the clip holds more than one logical stream";
    }
    const Page& first = pages.front();
    constexpr size_t kIdentificationBytes = 30;
    // The header packet holds type 1, "vorbis", a 4-byte version, the channel count at byte 11 and
    // the sample rate at bytes 12 to 15. The length test lets those be read below.
    if (first.end - first.bodyStart < kIdentificationBytes || clip[first.bodyStart] != 1 ||
        std::memcmp(&clip[first.bodyStart + 1], "vorbis", 6) != 0)
        return "the clip does not start with a Vorbis identification header";
    if (clip[first.bodyStart + 11] != 1) return "the music must be mono";
    if (little32(clip, first.bodyStart + 12) != static_cast<uint32_t>(SoundSynth::kSampleRate))
        return "the music must be 22050 samples per second";
    const Page& last = pages.back();
    if ((last.flags & kEndOfStream) == 0) return "the clip does not end with an end-of-stream page";
    // The last page's position is the total sample count: 4096 passes as two blocks, 5000 fails
    // with 904 left over.
    if (last.granule <= 0 || last.granule % SoundSynth::kMusicBlockSamples != 0)
        return "the music holds " + std::to_string(last.granule) +
               " samples; it must be a positive whole number of 2048-sample blocks";
    return {};
}

// A damaged clip also gives 0, because pagesOf() drops the pages it had already read.
int64_t sampleCount(const std::vector<uint8_t>& clip) {
    std::string problem;
    std::vector<Page> pages = pagesOf(clip, problem);
    return pages.empty() ? 0 : pages.back().granule;
}

}  // namespace OggClip
