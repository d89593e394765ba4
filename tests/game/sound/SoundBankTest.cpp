// The sound bank: reading the index of "/audio", the load steps by resource group, shared clip
// data, releasing by group, and damaged banks.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "media/OggPlayer.h"
#include "tests/game/sound/SoundBankBuilder.h"
#include "tests/game/sound/SoundFixture.h"

using namespace sound_test;

namespace {

// Builds sound banks in memory, loads them through the game's own bank code and checks the
// descriptors, clip arrays, players and progress counts that result. A test serves the bank
// together with a database that puts each slot in a resource group, reads the index, and then
// loads with a mask of the wanted groups. That order matters, because the masks come from the
// database and the load uses the descriptors made from the index. Clips with different sample
// values or lengths let a test tell which entry's data reached a slot.
Bytes clipOf(uint8_t sample, size_t count) {
    return media_test::plainWave(Bytes(count, sample));
}

class SoundBankTest : public SoundTest {
protected:
    // The base class sets up the platform and the sound statics first; the shared buffer and the
    // game data, which the bank's loading also needs, follow.
    void SetUp() override {
        SoundTest::SetUp();
        SharedByteBuffer::initStatics();
        GameData::initStatics();
    }
    // The sound statics go first, while the shared buffer and the game data still exist.
    void TearDown() override {
        SoundTest::TearDown();
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
    }

    // Both resources must be in place before the definitions are loaded. A failed assertion here
    // leaves this helper but does not end the calling test.
    void serve(const BuiltBank& bank, const std::vector<int>& slotGroups) {
        resources.put("/audio", bank.bytes);
        putDatabase(resources, soundDatabase(slotGroups));
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    }

    // Three bytes hold one bit per group: groups 1, 2 and 4 give bits 0, 1 and 3 of the first
    // byte, and group 9 gives bit 0 of the second. The group masks come from the database, so
    // serve, or loading the definitions directly, has to come first.
    static ByteArrayRef maskOf(std::initializer_list<int> groups) {
        ByteArrayRef mask = makeRef<ByteArray>(3);
        for (int group : groups)
            ResourceGroups::orInto(mask, ResourceGroups::maskOf(group));
        return mask;
    }

    // Runs a load as the staged loader does: release, then open and step until done. Answers the
    // number of steps.
    int load(const ByteArrayRef& mask) {
        // Element 0 is the number of slots the mask needs, answered by the release; element 1 is
        // counted up by the load steps as slots are filled.
        progress = makeRef<IntArray>(2);
        (*progress)[0] = SoundBank::releaseUnused(mask);
        int steps = 0;
        bool done = false;
        // The limit turns a load that does not finish into a wrong step count instead of a hanging
        // test; a normal load takes 26 steps.
        while (!done && steps < 100) {
            SoundBank::open();
            done = SoundBank::loadStep(mask, progress);
            ++steps;
        }
        return steps;
    }

    static ByteArrayRef bytes(int32_t slot) { return SoundBank::bytesAt(slot); }
    // The lengths are compared before the contents, so memcmp does not run past a shorter array. A
    // null array holds nothing.
    static bool holds(const ByteArrayRef& array, const Bytes& expected) {
        return array && array->length() == static_cast<int32_t>(expected.size()) &&
               std::memcmp(array->data(), expected.data(), expected.size()) == 0;
    }

    MemoryResources resources;
    Ref<IntArray> progress;
};

// Entries: 0 own effect, 1 empty, 2 own looping music, 3 shares 0, 4 own effect.
std::vector<BankEntry> standardEntries() {
    std::vector<BankEntry> entries(5);
    entries[0] = {true, false, 0, 2, 10, true, -1, clipOf(200, 300)};
    entries[1].present = false;
    // These 77 equal bytes are not an Ogg stream; the tests look at the kind of player made for
    // them and at the stored bytes, not at decoded sound.
    entries[2] = {true, true, 1, 4, 30, false, -1, Bytes(77, 9)};
    // Source 0 makes buildBank write no size and no clip for this entry, so the clip stays empty
    // here.
    entries[3] = {true, false, 0, 2, 20, false, 0, {}};
    entries[4] = {true, false, 0, 2, 40, false, -1, clipOf(60, 50)};
    return entries;
}
// Groups: slot 0 group 1, slot 2 group 2, slot 3 group 4, slot 4 group 3.
const std::vector<int> kStandardGroups = {1, 0, 2, 4, 3};

TEST_F(SoundBankTest, TheIndexDescribesTheSlots) {
    const BuiltBank bank = buildBank(standardEntries());
    serve(bank, kStandardGroups);
    EXPECT_TRUE(SoundBank::loadIndex(audioFactory()));

    struct Expected {
        int32_t slot, channel, mediaType, priority;
        bool loop, flag;
        int32_t sourceSlot;
    };
    // An entry with its own clip is written with source -1, yet its descriptor names its own slot
    // as the source; slot 3 names slot 0.
    const Expected expected[] = {{0, 0, 2, 10, false, true, 0},
                                 {2, 1, 4, 30, true, false, 2},
                                 {3, 0, 2, 20, false, false, 0},
                                 {4, 0, 2, 40, false, false, 4}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.slot);
        AudioClipDescriptor* descriptor = SoundBank::descriptorAt(e.slot);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->getSoundId(), e.slot);
        EXPECT_EQ(descriptor->getChannel(), e.channel);
        EXPECT_EQ(descriptor->getMediaType(), e.mediaType);
        EXPECT_EQ(descriptor->getPriority(), e.priority);
        EXPECT_EQ(descriptor->isLooping(), e.loop);
        EXPECT_EQ(descriptor->getFlag(), e.flag);
        EXPECT_EQ(descriptor->getSourceSlot(), e.sourceSlot);
        EXPECT_EQ(descriptor->getArchiveOffset(), bank.archiveOffsets[static_cast<size_t>(e.slot)]);
        EXPECT_EQ(descriptor->getSize(), 0) << "not read yet";
    }
    // The header takes 4 bytes and the first entry 7, so the size field of the first clip is at 4
    // + 7 = 11.
    EXPECT_EQ(SoundBank::descriptorAt(0)->getArchiveOffset(), 11);
    EXPECT_EQ(SoundBank::descriptorAt(3)->getArchiveOffset(), 11)
        << "a shared entry gets its source's offset";
    EXPECT_EQ(SoundBank::descriptorAt(1), nullptr) << "empty entry";
    for (int32_t slot = 5; slot < 26; ++slot)
        EXPECT_EQ(SoundBank::descriptorAt(slot), nullptr) << slot;

    resources.resetCounts();
    EXPECT_TRUE(SoundBank::loadIndex(audioFactory()));
    EXPECT_EQ(resources.opens("/audio"), 0) << "the index is read once";
}

TEST_F(SoundBankTest, ALoadInstallsTheNeededSlotsOnePerStep) {
    const std::vector<BankEntry> entries = standardEntries();
    serve(buildBank(entries), kStandardGroups);
    SoundBank::loadIndex(audioFactory());

    // One step is spent on each of the 26 slots, needed or not, so the step count does not depend
    // on the mask. Slot 4 is in group 3, which the mask leaves out.
    EXPECT_EQ(load(maskOf({1, 2, 4})), 26);
    EXPECT_EQ((*progress)[0], 3) << "slots 0, 2 and 3 are needed";
    EXPECT_EQ((*progress)[1], 3);
    EXPECT_TRUE(holds(bytes(0), entries[0].clip));
    EXPECT_TRUE(holds(bytes(2), entries[2].clip));
    EXPECT_EQ(bytes(3), bytes(0)) << "the slot sharing slot 0's clip gets the same array";
    EXPECT_FALSE(bytes(4));
    // 300 samples of one byte each behind a WAV header of 44 bytes.
    EXPECT_EQ(SoundBank::descriptorAt(0)->getSize(), 300 + 44);
    for (int32_t slot : {0, 2, 3}) {
        ASSERT_NE(SoundBank::playerAt(slot), nullptr) << slot;
        EXPECT_TRUE(SoundBank::playerAt(slot)->getPlayer()) << slot;
        EXPECT_EQ(SoundBank::playerAt(slot)->getDescriptor().get(), SoundBank::descriptorAt(slot));
    }
    EXPECT_EQ(SoundBank::playerAt(4), nullptr);
    EXPECT_TRUE(dynamic_cast<OggPlayer*>(mmapi(2)->mediaPlayer())) << "media type 4 is decoded as Ogg";
    EXPECT_TRUE(dynamic_cast<WavPlayer*>(mmapi(0)->mediaPlayer()));
    EXPECT_FALSE(SoundBank::statics().stream) << "the bank stream is closed after the last slot";

    // The loaded effect plays its clip.
    SoundManager::playEffect(0);
    // playEffect queues the request; the update carries it out, so nothing is heard before this
    // call.
    SoundManager::update();
    EXPECT_EQ(heardSlot(), 0);
    const std::vector<int32_t> mix = media_test::mixOnce(*media(0));
    // Unsigned 8-bit samples have their zero at 128, so 200 becomes 72 * 256 = 18432 in 16 bits.
    // Sample 299 is the last of the 300, and silence follows it.
    EXPECT_EQ(mix[0], (200 - 128) * 256);
    EXPECT_EQ(mix[299], (200 - 128) * 256);
    EXPECT_EQ(mix[300], 0);
}

TEST_F(SoundBankTest, SharedDataIsReadEvenWhenItsSourceIsNotNeeded) {
    const std::vector<BankEntry> entries = standardEntries();
    serve(buildBank(entries), kStandardGroups);
    SoundBank::loadIndex(audioFactory());
    // Group 4 contains slot 3 alone, whose clip lies in slot 0's entry. The data must be read for
    // slot 3 without filling slot 0.
    load(maskOf({4}));
    EXPECT_FALSE(bytes(0)) << "slot 0 is not needed";
    EXPECT_TRUE(holds(bytes(3), entries[0].clip));
    EXPECT_EQ(SoundBank::playerAt(0), nullptr);
    EXPECT_NE(SoundBank::playerAt(3), nullptr);
    EXPECT_EQ((*progress)[1], 1);
}

TEST_F(SoundBankTest, ASharingSlotThatIsNotNeededIsNotLoadedWithItsSource) {
    serve(buildBank(standardEntries()), kStandardGroups);
    SoundBank::loadIndex(audioFactory());
    // Slot 3 is in group 4, so it must stay empty even though the clip it shares has just been
    // read for slot 0.
    load(maskOf({1}));
    EXPECT_TRUE(bytes(0));
    EXPECT_FALSE(bytes(3));
    EXPECT_EQ(SoundBank::playerAt(3), nullptr);
}

TEST_F(SoundBankTest, ReleasingKeepsWhatIsStillNeeded) {
    serve(buildBank(standardEntries()), kStandardGroups);
    SoundBank::loadIndex(audioFactory());
    load(maskOf({1, 4}));
    // Holding a reference keeps this array alive, so an equal pointer later on means the same
    // array and not a new one at a reused address.
    ByteArrayRef shared = bytes(0);
    ASSERT_EQ(bytes(3), shared);
    // Slot 3 plays and is heard; releasing it takes it off the output device.
    SoundManager::playEffect(3);
    SoundManager::update();
    ASSERT_EQ(heardSlot(), 3);

    // The answer is the number of slots still needed, here slot 0, and not the number released.
    EXPECT_EQ(SoundBank::releaseUnused(maskOf({1})), 1);
    EXPECT_EQ(bytes(0), shared) << "the needed slot keeps the shared data";
    EXPECT_FALSE(bytes(3));
    EXPECT_EQ(SoundBank::playerAt(3), nullptr);
    EXPECT_EQ(heardSlot(), -1);

    // Loading slot 3 again takes the data from slot 0 without reading it.
    EXPECT_EQ(load(maskOf({1, 4})), 26);
    // A fresh read would have made another array, so the equal pointer shows that slot 0's data
    // was reused.
    EXPECT_EQ(bytes(3), shared);
}

TEST_F(SoundBankTest, ALoadThatNeedsNoSoundOnlyCountsItsSteps) {
    serve(buildBank(standardEntries()), kStandardGroups);
    SoundBank::loadIndex(audioFactory());
    // Group 9 has a bit in the mask but no slot, so the load walks through all 26 slots without
    // filling one.
    EXPECT_EQ(load(maskOf({9})), 26);
    EXPECT_EQ((*progress)[0], 0);
    EXPECT_EQ((*progress)[1], 0);
    for (int32_t slot = 0; slot < 26; ++slot) {
        EXPECT_FALSE(bytes(slot)) << slot;
        EXPECT_EQ(SoundBank::playerAt(slot), nullptr) << slot;
    }
}

TEST_F(SoundBankTest, OpenDuringALoadDoesNotRestartIt) {
    serve(buildBank(standardEntries()), kStandardGroups);
    SoundBank::loadIndex(audioFactory());
    SoundBank::open();
    ByteArrayRef mask = maskOf({3});
    // The five steps cover slots 0 to 4. Slot 4 is in group 3 and is needed, so the null progress
    // array is met on a step that has a slot to load.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(SoundBank::loadStep(mask, nullptr));
    SoundBank::open();
    // The position stays at 5, where a restart would have set it back to the first slot.
    EXPECT_EQ(SoundBank::statics().loadIndex, 5);
    EXPECT_EQ(resources.opens("/audio"), 2) << "index and one load";
}

TEST_F(SoundBankTest, AMissingBankLoadsNothingAndStillEnds) {
    // serve would also put an "/audio" resource, so the database is loaded directly here.
    putDatabase(resources, soundDatabase(kStandardGroups));
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    EXPECT_FALSE(SoundBank::loadIndex(audioFactory()));
    EXPECT_EQ(load(maskOf({1, 2, 3, 4})), 26);
    // The groups match the mask, but without an index there are no descriptors and so no slot
    // counts as needed.
    EXPECT_EQ((*progress)[0], 0);
    SoundManager::playEffect(0);
    // A request for a slot without a descriptor is dropped and not queued.
    EXPECT_EQ(SoundManager::statics().queueCount, 0);
}

TEST_F(SoundBankTest, MalformedIndexesAreCutOrLeftEmpty) {
    std::vector<BankEntry> entries(30);
    // The priority and the sample value repeat the entry's number, so a slot filled from the wrong
    // place in the bank is noticed.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {true, false, 0, 2, static_cast<int>(i), false, -1, clipOf(static_cast<uint8_t>(i), 5)};
    entries[1].present = false;
    entries[2].source = 1;   // names an empty entry
    entries[3].source = 5;   // names a later entry
    entries[4].source = 4;   // names itself
    entries[5].source = -7;  // no such entry
    entries[6].source = 0;   // fine
    for (size_t i = 2; i < 7; ++i)
        entries[i].clip.clear();
    // 30 entries claimed: only 26 are read, and the one behind them is never reached.
    const BuiltBank bank = buildBank(entries, 30);
    serve(bank, std::vector<int>(26, 1));
    // The answer is false although part of the index is usable; the slots checked below are still
    // described and can be loaded.
    EXPECT_FALSE(SoundBank::loadIndex(audioFactory()));
    for (int32_t slot : {1, 2, 3, 4, 5})
        EXPECT_EQ(SoundBank::descriptorAt(slot), nullptr) << slot;
    ASSERT_NE(SoundBank::descriptorAt(6), nullptr);
    EXPECT_EQ(SoundBank::descriptorAt(6)->getArchiveOffset(), SoundBank::descriptorAt(0)->getArchiveOffset());
    // Entries 2 to 5 are refused, but their 7 bytes must still be passed over, or the slots from
    // here on would be read from the wrong position.
    for (int32_t slot = 7; slot < 26; ++slot) {
        ASSERT_NE(SoundBank::descriptorAt(slot), nullptr) << slot;
        EXPECT_EQ(SoundBank::descriptorAt(slot)->getPriority(), slot)
            << "the entries behind the bad ones line up";
        EXPECT_EQ(SoundBank::descriptorAt(slot)->getArchiveOffset(),
                  bank.archiveOffsets[static_cast<size_t>(slot)]);
    }
    EXPECT_EQ(load(maskOf({1})), 26);
    // Slots 0 and 6 and the 19 slots from 7 to 25 make 21.
    EXPECT_EQ((*progress)[1], 21);
    for (int32_t slot = 7; slot < 26; ++slot)
        EXPECT_TRUE(holds(bytes(slot), entries[static_cast<size_t>(slot)].clip)) << slot;
}

TEST_F(SoundBankTest, TruncatedBanksNeverReadPastTheirEnd) {
    const BuiltBank bank = buildBank(standardEntries());
    // The cuts leave nothing, a header without its count byte, a header alone, part of the first
    // entry (4 + 5 bytes), part of the first size field (bytes 11 to 14), and a last clip one byte
    // short.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, size_t{9}, size_t{13}, bank.bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        // New statics for each cut, so that no index from the pass before is carried over.
        SoundBank::initStatics();
        serve(BuiltBank{Bytes(bank.bytes.begin(), bank.bytes.begin() + static_cast<ptrdiff_t>(cut)), {}},
              kStandardGroups);
        EXPECT_FALSE(SoundBank::loadIndex(audioFactory()));
        EXPECT_EQ(load(maskOf({1, 2, 3, 4})), 26);
    }
    // An index read from the whole bank, then a load from a bank that breaks off after slot 0.
    SoundBank::initStatics();
    serve(bank, kStandardGroups);
    ASSERT_TRUE(SoundBank::loadIndex(audioFactory()));
    // The descriptors still come from the whole bank. The new one ends 20 bytes after the start of
    // slot 2's size field, which leaves the 4 size bytes and 16 of the 77 clip bytes.
    resources.put("/audio", Bytes(bank.bytes.begin(), bank.bytes.begin() + bank.archiveOffsets[2] + 20));
    // The break must not shorten the load: the remaining slots still take their steps, up to 26.
    EXPECT_EQ(load(maskOf({1, 2, 3})), 26);
    EXPECT_TRUE(bytes(0));
    EXPECT_FALSE(bytes(2)) << "its clip is cut short";
    EXPECT_FALSE(bytes(4)) << "nothing is read after the break";
}

}  // namespace
