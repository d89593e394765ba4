// The sounds of the content pack that the build compiles, read back through the game's own sound
// bank and players: the 26 slots and their groups, every WAV clip played through the WAV player,
// every Ogg clip decoded through the Ogg player to its end and around its loop; and the sound
// compiler's checks on broken recipes and bank lines.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "platform/PlatformInternals.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/sound/SoundFixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kBlock = AudioDevice::kSamplesPerBuffer;
constexpr int32_t kRate = 22050;

// What the game asks of each slot: effects 0 to 17, music 18 to 25; the adventure room, the
// level tunes, the menus and the key-gem scoring loop; the level-end tunes play once.
struct SlotExpectation {
    int32_t channel;
    bool loop;
};
SlotExpectation expectationOf(int32_t slot) {
    if (slot < 18) return {0, false};
    return {1, slot != 19 && slot != 20};
}

uint32_t little16(const ByteArray& clip, int32_t at) {
    return static_cast<uint8_t>(clip[at]) | static_cast<uint8_t>(clip[at + 1]) << 8;
}
uint32_t little32(const ByteArray& clip, int32_t at) {
    return little16(clip, at) | little16(clip, at + 2) << 16;
}
bool idAt(const ByteArray& clip, int32_t at, const char* id) {
    return std::memcmp(clip.data() + at, id, 4) == 0;
}

// vorbisfile over a clip in memory: an independent look at the Ogg clip's stream.
struct MemoryClip {
    const ByteArray* clip;
    int32_t position = 0;
};
size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto* memory = static_cast<MemoryClip*>(source);
    size_t wanted = size * count;
    size_t left = static_cast<size_t>(memory->clip->length() - memory->position);
    size_t got = std::min(wanted, left);
    std::memcpy(out, memory->clip->data() + memory->position, got);
    memory->position += static_cast<int32_t>(got);
    return got;
}
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* memory = static_cast<MemoryClip*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? memory->position
                                            : memory->clip->length();
    if (base + offset < 0 || base + offset > memory->clip->length()) return -1;
    memory->position = static_cast<int32_t>(base + offset);
    return 0;
}
long tellMemory(void* source) {
    return static_cast<MemoryClip*>(source)->position;
}

struct OggFacts {
    bool opened = false;
    int channels = 0;
    long rate = 0;
    int64_t samples = 0;
};
OggFacts oggFacts(const ByteArray& clip) {
    MemoryClip memory{&clip};
    OggVorbis_File file;
    ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggFacts facts;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return facts;
    facts.opened = true;
    vorbis_info* info = ov_info(&file, -1);
    facts.channels = info->channels;
    facts.rate = info->rate;
    facts.samples = ov_pcm_total(&file, -1);
    ov_clear(&file);
    return facts;
}

class SoundContentTest : public sound_test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
        ASSERT_TRUE(SoundBank::loadIndex(audioFactory()));
    }
    void TearDown() override {
        SoundTest::TearDown();
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
        releaseInstallDirectory();
    }

    // Loads the bank as the staged loader does for the mask; answers the needed slot count.
    static int32_t loadFor(const ByteArrayRef& mask) {
        auto progress = makeRef<IntArray>(2);
        int32_t needed = SoundBank::releaseUnused(mask);
        for (int step = 0; step < 100; ++step) {
            SoundBank::open();
            if (SoundBank::loadStep(mask, progress)) break;
        }
        return needed;
    }
    // Registers the slot's media player with the output device, as a start does.
    static Player& startedMedia(int32_t slot) {
        Player* player = media(slot);
        player->start();
        return *player;
    }
    static bool heard(const Player& player) {
        AudioDevice* device = existingAudioDevice();
        return device != nullptr && device->player() == &player;
    }
};

TEST_F(SoundContentTest, TheBankDescribesAll26SlotsAsTheGamePlaysThem) {
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        SCOPED_TRACE(slot);
        AudioClipDescriptor* descriptor = SoundBank::descriptorAt(slot);
        ASSERT_NE(descriptor, nullptr);
        const SlotExpectation expected = expectationOf(slot);
        EXPECT_EQ(descriptor->getChannel(), expected.channel);
        EXPECT_EQ(descriptor->isLooping(), expected.loop);
        EXPECT_EQ(toUtf8(descriptor->getContentType()), expected.channel == 0 ? "audio/x-wav" : "audio/ogg");
        // Music yields the output only to an effect of strictly higher priority.
        if (expected.channel == 0) {
            EXPECT_GT(descriptor->getPriority(), 25);
        } else {
            EXPECT_LE(descriptor->getPriority(), 25);
        }
    }
    // The heavy object that lands plays the figure's hard landing: one clip, stored once.
    EXPECT_EQ(SoundBank::descriptorAt(13)->getSourceSlot(), 1);
    EXPECT_EQ(SoundBank::descriptorAt(13)->getArchiveOffset(),
              SoundBank::descriptorAt(1)->getArchiveOffset());
}

TEST_F(SoundContentTest, EverySlotLoadsWithTheStartupAndMenuGroups) {
    for (int32_t group : {ResourceGroups::STARTUP_GROUP, ResourceGroups::MENU_GROUP}) {
        for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot)
            EXPECT_TRUE(SoundBank::isNeeded(slot, ResourceGroups::maskOf(group)))
                << slot << " group " << group;
    }
    EXPECT_EQ(loadFor(ResourceGroups::maskOf(ResourceGroups::STARTUP_GROUP)), 26);
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(SoundBank::bytesAt(slot));
        // The size is recorded in the descriptor whose clip was read (a shared slot's lender).
        const int32_t reader = SoundBank::descriptorAt(slot)->getSourceSlot();
        EXPECT_EQ(SoundBank::descriptorAt(reader)->getSize(), SoundBank::bytesAt(slot)->length());
        EXPECT_NE(media(slot), nullptr);
    }
    EXPECT_EQ(SoundBank::bytesAt(13).get(), SoundBank::bytesAt(1).get()) << "shared data is one array";
    // The menus' request keeps what the start-up loaded.
    EXPECT_EQ(loadFor(ResourceGroups::withGroup8(ResourceGroups::maskOf(ResourceGroups::MENU_GROUP))), 26);
    EXPECT_TRUE(SoundBank::bytesAt(24));
}

TEST_F(SoundContentTest, EffectsAreShort8BitMonoClipsThatPlayThroughTheWavPlayer) {
    loadFor(ResourceGroups::maskOf(ResourceGroups::STARTUP_GROUP));
    int64_t effectBytes = 0;
    for (int32_t slot = 0; slot < 18; ++slot) {
        SCOPED_TRACE(slot);
        ByteArrayRef clip = SoundBank::bytesAt(slot);
        ASSERT_TRUE(clip);
        ASSERT_GE(clip->length(), 44);
        EXPECT_TRUE(idAt(*clip, 0, "RIFF") && idAt(*clip, 8, "WAVE"));
        EXPECT_EQ(little32(*clip, 4), static_cast<uint32_t>(clip->length() - 8));
        ASSERT_TRUE(idAt(*clip, 12, "fmt "));
        EXPECT_EQ(little32(*clip, 16), 16u) << "a 16-byte fmt chunk";
        EXPECT_EQ(little16(*clip, 20), 1u) << "PCM";
        EXPECT_EQ(little16(*clip, 22), 1u) << "mono";
        EXPECT_EQ(little32(*clip, 24), static_cast<uint32_t>(kRate));
        EXPECT_EQ(little16(*clip, 34), 8u) << "8 bits";
        ASSERT_TRUE(idAt(*clip, 36, "data"));
        const int32_t samples = static_cast<int32_t>(little32(*clip, 40));
        EXPECT_GE(samples * 1000 / kRate, 20) << "ms";
        EXPECT_LE(samples * 1000 / kRate, 1000) << "ms";
        if (slot != 13) effectBytes += clip->length();

        // Played once, the WAV player mixes exactly the data bytes, then leaves the output.
        Player& player = startedMedia(slot);
        int32_t mixed = 0;
        int32_t peak = 0;
        for (int pass = 0; pass < 20 && heard(player); ++pass) {
            std::vector<int32_t> mix = media_test::mixOnce(player);
            for (int32_t i = 0; i < kBlock && mixed + i < samples; ++i) {
                EXPECT_EQ(mix[static_cast<size_t>(i)],
                          (static_cast<uint8_t>((*clip)[44 + mixed + i]) - 128) * 256);
                peak = std::max(peak, std::abs(mix[static_cast<size_t>(i)]) / 256);
            }
            mixed += std::min(kBlock, samples - mixed);
        }
        EXPECT_FALSE(heard(player)) << "a clip played once ends";
        EXPECT_EQ(mixed, samples);
        EXPECT_GE(peak, 24) << "audible";
        EXPECT_LE(peak, 120) << "no clipping";
    }
    EXPECT_LT(effectBytes, 250'000);
}

TEST_F(SoundContentTest, MusicDecodesThroughTheOggPlayerInWholeBlocksAndLoopsCleanly) {
    loadFor(ResourceGroups::maskOf(ResourceGroups::STARTUP_GROUP));
    int64_t musicBytes = 0;
    for (int32_t slot = 18; slot < SoundBank::SLOT_COUNT; ++slot) {
        SCOPED_TRACE(slot);
        ByteArrayRef clip = SoundBank::bytesAt(slot);
        ASSERT_TRUE(clip);
        musicBytes += clip->length();
        const OggFacts facts = oggFacts(*clip);
        ASSERT_TRUE(facts.opened);
        EXPECT_EQ(facts.channels, 1);
        EXPECT_EQ(facts.rate, kRate);
        ASSERT_GT(facts.samples, 0);
        EXPECT_EQ(facts.samples % kBlock, 0) << facts.samples;
        const double seconds = static_cast<double>(facts.samples) / kRate;
        const bool loops = expectationOf(slot).loop;
        EXPECT_GE(seconds, loops ? 4.0 : 1.0);
        EXPECT_LE(seconds, loops ? 30.0 : 8.0);

        // Every block decodes; the pass after the last mixes nothing and either ends the clip or
        // wraps it to a start that sounds exactly like the first pass.
        const int32_t blocks = static_cast<int32_t>(facts.samples / kBlock);
        Player& player = startedMedia(slot);
        std::vector<int32_t> first;
        int64_t energy = 0;
        for (int32_t pass = 0; pass < blocks; ++pass) {
            std::vector<int32_t> mix = media_test::mixOnce(player);
            if (pass == 0) first = mix;
            for (int32_t value : mix)
                energy += std::abs(value);
            ASSERT_TRUE(heard(player)) << "pass " << pass;
        }
        EXPECT_GT(energy / facts.samples, 300) << "average level";
        std::vector<int32_t> end = media_test::mixOnce(player);
        EXPECT_TRUE(std::all_of(end.begin(), end.end(), [](int32_t v) { return v == 0; }));
        EXPECT_EQ(heard(player), loops);
        if (loops) {
            EXPECT_EQ(media_test::mixOnce(player), first);
        }
        player.stop();
    }
    EXPECT_LT(musicBytes, 1'000'000);
}

TEST_F(SoundContentTest, TheSoundManagerPlaysTheMenuMusicAndAClickOverIt) {
    loadFor(ResourceGroups::maskOf(ResourceGroups::STARTUP_GROUP));
    auto loudness = [this](size_t from) {
        std::vector<int16_t> samples = captured();
        int32_t peak = 0;
        for (size_t i = from; i < samples.size(); ++i)
            peak = std::max(peak, std::abs(static_cast<int32_t>(samples[i])));
        return peak;
    };
    // Main-loop passes 20 ms apart on the virtual clock, so played buffers come back for refilling.
    auto pumpPasses = [this](int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            pumpAudio(*getAudioDevice());
            headless->advanceClock(20);
            platform::servicePlatform();
        }
    };

    SoundManager::playMusic(24);
    SoundManager::update();
    EXPECT_EQ(heardSlot(), 24);
    pumpPasses(8);
    EXPECT_GT(loudness(0), 2000) << "the menu music is heard";

    // The click outranks the music, takes the output and ends after its 28 ms.
    const size_t before = captured().size();
    SoundManager::playEffect(8);
    SoundManager::update();
    EXPECT_EQ(heardSlot(), 8);
    pumpPasses(12);
    EXPECT_GT(loudness(before), 2000) << "the click is heard";
    EXPECT_NE(heardSlot(), 8);
}

// The compiler run over a copy of the content that a test breaks.
class SoundCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vesk-sound-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::copy(content_fixture::contentSource(), root_ / "content", fs::copy_options::recursive);
        // The compiler may also read the game's own sources beside the content folder.
        fs::create_directory_symlink(fs::path(VESK_SOURCE_DIR) / "cpp", root_ / "cpp");
        fs::create_directory(root_ / "out");
    }
    void TearDown() override { content_fixture::removeQuietly(root_); }

    void replaceLine(const std::string& name, int line, const std::string& text) {
        content_fixture::replaceLine(root_ / "content" / name, line, text);
    }
    // The line of the bank that describes the slot.
    int bankLineOf(int slot) {
        std::ifstream in(root_ / "content" / "sound" / "bank.txt");
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.rfind(std::to_string(slot) + " ", 0) == 0) return number;
        }
        return 0;
    }
    // Runs the compiler; answers its output when it failed, "ok" when it succeeded.
    std::string compile(const fs::path& out) {
        return content_fixture::respackVerdict(root_ / "content", out);
    }
    std::string compile() { return compile(root_ / "out"); }
    std::string at(const std::string& name, int line) const {
        return (root_ / "content" / name).string() + ":" + std::to_string(line) + ": error: ";
    }

    fs::path root_;
};

TEST_F(SoundCompilerTest, TheSamePackComesOutOfEveryBuild) {
    ASSERT_EQ(compile(), "ok");
    fs::create_directory(root_ / "again");
    ASSERT_EQ(compile(root_ / "again"), "ok");
    auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytesOf(root_ / "out" / "vesk.res"), bytesOf(root_ / "again" / "vesk.res"));
}

TEST_F(SoundCompilerTest, ABrokenRecipeOrBankLineNamesItsFileAndLine) {
    struct Case {
        std::string file;
        int line;  // 0: the bank line of slot `slot`
        int slot;
        std::string text;
        std::string error;
    };
    const std::string bank = "sound/bank.txt";
    const std::string click = "sound/effects/click.sound";
    const std::string menu = "sound/music/menu.music";
    const std::vector<Case> cases = {
        {click, 2, 0, "tone square pitch=H5 length=20", "'H5' is not a pitch"},
        {click, 2, 0, "tone square pitch=C5", "a tone needs length=MS"},
        {click, 2, 0, "tone square pitch=C5 length=5000", "is not a number from 1"},
        {click, 2, 0, "tone buzz pitch=C5 length=20", "unknown waveform 'buzz'"},
        {click, 2, 0, "tone sine pitch=C5 length=20 colour=red", "unknown tone setting 'colour'"},
        {menu, 2, 0, "tempo fast", "tempo 'fast' is not a number"},
        {menu, 9, 0, "track drums C5", "instrument 'drums' is not defined above"},
        {menu, 9, 0, "track lead C5*x", "note length factor 'x'"},
        {bank, 0, 13, "13 objectLands effect 60 once =rope", "'rope' is not an earlier slot"},
        {bank, 0, 13, "13 objectLands effect 60 once =objectLands", "'objectLands' is not an earlier slot"},
        {bank, 0, 13, "13 objectLands effect 60 once =adventureRoom", "is not an earlier slot"},
        {bank, 0, 13, "26 objectLands effect 60 once =hardLanding", "slot '26' is not a number from 0 to 25"},
        {bank, 0, 13, "12 objectLands effect 60 once =hardLanding", "slot 12 is given twice"},
        {bank, 0, 13, "13 objectLands effect 256 once =hardLanding", "priority '256'"},
        {bank, 0, 13, "13 objectLands sfx 60 once =hardLanding", "the channel is 'effect' or 'music'"},
        {bank, 0, 13, "13 objectLands effect 60 twice =hardLanding", "plays 'once' or 'loop'"},
        {bank, 0, 13, "13 objectLands effect 60 once effects/none.sound",
         "recipe 'effects/none.sound' does not exist"},
        {bank, 0, 13, "13 objectLands effect 60 once bank.txt",
         "a recipe is a .sound (effect) or .music file"},
        {bank, 0, 13, "13 click effect 60 once =hardLanding", "the name 'click' is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        const int line = c.line != 0 ? c.line : bankLineOf(c.slot);
        ASSERT_GT(line, 0);
        replaceLine(c.file, line, c.text);
        const std::string output = compile();
        EXPECT_NE(output.find(at(c.file, line)), std::string::npos) << output;
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
    }
}

TEST_F(SoundCompilerTest, AShareOfASlotWithoutAClipOfItsOwnIsRefused) {
    // Slot 13 shares slot 1; a later slot cannot borrow from the borrower, since the game reads a
    // shared clip at its lender's place in the bank.
    const int line = bankLineOf(14);
    replaceLine("sound/bank.txt", line, "14     softLanding       effect  45       once  =objectLands");
    const std::string output = compile();
    EXPECT_NE(output.find(at("sound/bank.txt", line)), std::string::npos) << output;
    EXPECT_NE(output.find("slot 13 has no clip of its own to share"), std::string::npos) << output;
}

TEST_F(SoundCompilerTest, EverySlotHasASoundGroupThatCanLoad) {
    auto tablePath = [this] { return root_ / "content" / "database" / "tables" / "07-sound-groups.table"; };
    auto rewrite = [&tablePath](const std::string& from, const std::string& to) {
        const fs::path table = tablePath();
        std::ifstream in(table, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    };
    // A group with an empty mask is never requested: its sound would stay silent.
    rewrite("row everywhere  # 5 bonusPoints", "row always  # 5 bonusPoints");
    std::string output = compile();
    EXPECT_NE(output.find(tablePath().string() + ": error: row 5 (sound 'bonusPoints') names group 0"),
              std::string::npos)
        << output;

    TearDown();
    SetUp();
    rewrite("row everywhere  # 25 keyGemScoring\n", "");
    output = compile();
    EXPECT_NE(output.find("the sound group table has 25 rows; the sound bank has 26 slots"),
              std::string::npos)
        << output;
}

}  // namespace
