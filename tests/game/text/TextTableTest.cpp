/*
 * Tests the text table, which loads texts from a pack in steps. buildTextIndex walks the pack once
 * and records where each entry lies; dropUnneededTexts then frees texts whose group is not in a
 * mask and counts those still to be read; the loader reads the counted ones, one per call, and
 * getText hands them out. The index has to be built before the other steps, and all of them share
 * the table's static state. The later tests feed missing, damaged and changed packs and expect
 * loading to end with the intact texts kept.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

#include <gtest/gtest.h>

#include "TextFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

namespace {

// English texts for ids 0 to 59 and a few after 200.
TextPackWriter englishPack() {
    // The pack has 62 entries: 60 in a row, then 210 and 243 after a gap. 243 is the last id the
    // table takes, so the upper edge is covered too.
    TextPackWriter pack;
    for (int id = 0; id < 60; ++id)
        pack.text(id, textOf(u"en", id));
    pack.text(210, u"en 210").text(243, u"en 243");
    return pack;
}

// Counts the ids from first up to but not including end that belong to group 1. Asking groupOfText
// keeps the expected numbers in step with the grouping.
int groupOneTextsIn(int first, int end) {
    int count = 0;
    for (int id = first; id < end; ++id)
        count += groupOfText(id) == 1 ? 1 : 0;
    return count;
}

class TextTableTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        resources.put("/vesken", englishPack().bytes());
        selectCode(u"en");
    }
};

TEST_F(TextTableTest, IndexRecordsTheLengthFieldOfEachEntry) {
    EXPECT_EQ(buildTextIndex(), 62);
    const IntArray& offsets = *TextTable::statics().offsets;
    // Entry 0 starts at 5: its length field is at 7. "en 0" takes 2 + 4 bytes after it.
    EXPECT_EQ(offsets[0], 7);
    // The body of entry 0 takes 6 bytes after its 2-byte length field, and entry 1 begins with a
    // 2-byte id: 7 + 2 + 6 + 2 = 17.
    EXPECT_EQ(offsets[1], 7 + 2 + 6 + 2);
    // Offset 0 marks an id without an entry. It cannot be a real position, as the header and count
    // fill the first 5 bytes.
    EXPECT_EQ(offsets[60], 0);
    EXPECT_NE(offsets[243], 0);
    EXPECT_EQ(resources.opens("/vesken"), 1);
}

TEST_F(TextTableTest, LoadsTheTextsOfAGroupOneAtATime) {
    buildTextIndex();
    ByteArrayRef mask = ResourceGroups::maskOf(1);
    const int needed = groupOneTextsIn(0, 60) + 2;  // and 210 and 243
    // The result is the number of texts the mask needs that are not loaded yet. Nothing is loaded
    // so far, so it is the full count.
    EXPECT_EQ(dropUnneededTexts(mask), needed);
    Ref<IntArray> progress = makeRef<IntArray>(2);
    // One text per call, and the call that reads the last one also ends the loading.
    EXPECT_EQ(loadAll(mask, progress), needed);
    EXPECT_EQ((*progress)[1], needed);
    EXPECT_FALSE(SharedResourceStream::isOpen());
    EXPECT_EQ(toUtf8(getText(0)), "en 0");
    EXPECT_EQ(toUtf8(getText(57)), "en 57");
    EXPECT_EQ(toUtf8(getText(210)), "en 210");
    EXPECT_FALSE(getText(1));  // group 2
    EXPECT_EQ(toUtf8(getText(243)), "en 243");
    EXPECT_FALSE(getText(2));   // group 9
    EXPECT_FALSE(getText(60));  // no entry
    // Asked again with the same mask, it finds each needed text in place and reports nothing left
    // to load.
    EXPECT_EQ(dropUnneededTexts(mask), 0);
}

TEST_F(TextTableTest, DropsTextsNoLongerNeededAndSkipsLoadedOnes) {
    buildTextIndex();
    ByteArrayRef groupOne = ResourceGroups::maskOf(1);
    dropUnneededTexts(groupOne);
    loadAll(groupOne);
    StringRef zero = getText(0);

    // Groups 1 and 2 together: only the group 2 texts are missing; loaded ones are passed over.
    ByteArrayRef both = ResourceGroups::maskOf(1);
    // orInto adds the groups of the second mask to the first in place, so `both` stands for groups
    // 1 and 2 from here on.
    ResourceGroups::orInto(both, ResourceGroups::maskOf(2));
    const int groupTwo = 20;  // ids 1, 4, ..., 58
    EXPECT_EQ(dropUnneededTexts(both), groupTwo);
    Ref<IntArray> progress = makeRef<IntArray>(2);
    // One more call passes over the loaded 210 and 243 and ends the loading.
    EXPECT_EQ(loadAll(both, progress), groupTwo + 1);
    // The progress counts texts read, not calls, so the extra closing call does not show in it.
    EXPECT_EQ((*progress)[1], groupTwo);
    // Compares pointers, not contents: the text must be the same object as before, not a second
    // copy read from the pack.
    EXPECT_EQ(getText(0).get(), zero.get());
    EXPECT_EQ(toUtf8(getText(58)), "en 58");

    // Group 2 alone: the group 1 texts go.
    EXPECT_EQ(dropUnneededTexts(ResourceGroups::maskOf(2)), 0);
    EXPECT_FALSE(getText(0));
    EXPECT_FALSE(getText(210));
    EXPECT_EQ(toUtf8(getText(1)), "en 1");
}

TEST_F(TextTableTest, MaskThatNeedsNoTextOpensNoPack) {
    buildTextIndex();
    // Building the index opened the pack once. The counts are cleared so that the 0 below speaks
    // of dropUnneededTexts alone.
    resources.resetCounts();
    ByteArrayRef none = ResourceGroups::maskOf(3);
    EXPECT_EQ(dropUnneededTexts(none), 0);
    EXPECT_EQ(resources.opens("/vesken"), 0);
    EXPECT_EQ(TextTable::loadedTextCount(), 0);
}

TEST_F(TextTableTest, TextLookupsOutsideTheTableAnswerNull) {
    buildTextIndex();
    loadAll(ResourceGroups::maskOf(1));
    // 244 is the first id past the table; the negative ids check the lower bound.
    for (int id : {-1, 244, 245, 100000, INT32_MIN})
        EXPECT_FALSE(getText(id)) << id;
}

TEST_F(TextTableTest, UiTextsComeFromTheTableAndTheLocalizedWords) {
    ByteArrayRef all = ResourceGroups::maskOf(1);
    ResourceGroups::orInto(all, ResourceGroups::maskOf(2));
    ResourceGroups::orInto(all, ResourceGroups::maskOf(9));
    buildTextIndex();
    loadAll(all);
    // UI text n is table text n + 14 for n from 0 to 42, so 42 gives id 56. From 43 to 56 the
    // localized words take over, and numbers outside 0 to 56 give null.
    EXPECT_EQ(toUtf8(getUiText(0)), "en 14");
    EXPECT_EQ(toUtf8(getUiText(42)), "en 56");
    EXPECT_EQ(toUtf8(getUiText(43)), "Select");
    EXPECT_EQ(toUtf8(getUiText(56)), "th");
    EXPECT_FALSE(getUiText(57));
    EXPECT_FALSE(getUiText(-1));
}

TEST_F(TextTableTest, MissingPackIsAnEmptyPack) {
    resources.remove("/vesken");
    // -1 tells a missing pack from one that was read and holds no entries. The steps after it
    // still have to work and simply find nothing to load.
    EXPECT_EQ(buildTextIndex(), -1);
    ByteArrayRef mask = ResourceGroups::maskOf(1);
    EXPECT_EQ(dropUnneededTexts(mask), 0);
    openTextPack(0, mask);
    // True means that loading has ended, here on the first call. The null shows that the progress
    // array is optional.
    EXPECT_TRUE(loadNextTexts(mask, nullptr));
    EXPECT_EQ(TextTable::loadedTextCount(), 0);
}

TEST_F(TextTableTest, IdsPastTheTableAndOutOfOrderEntriesAreLeftOut) {
    TextPackWriter pack;
    pack.text(3, u"three")
        .text(244, u"too far")
        .text(65535, u"far too far")
        .text(2, u"back")
        .text(3, u"again");
    pack.text(6, u"six");
    resources.put("/vesken", pack.bytes());
    // Ids must rise. After 3, the ids 244 and 65535 lie past the table, 2 goes back and the second
    // 3 repeats, so just 3 and 6 are indexed.
    EXPECT_EQ(buildTextIndex(), 2);
    loadAll(ResourceGroups::maskOf(1));
    // The first entry for an id wins; "again" must not replace it.
    EXPECT_EQ(toUtf8(getText(3)), "three");
    EXPECT_EQ(toUtf8(getText(6)), "six");
    EXPECT_EQ(TextTable::loadedTextCount(), 2);
}

TEST_F(TextTableTest, CutOffPackKeepsTheEntriesBeforeTheCut) {
    TextPackWriter::Bytes bytes = TextPackWriter().text(0, u"zero").text(3, u"three").text(6, u"six").bytes();
    // The entry of id 6 still declares a 5-byte body, but 3 bytes remain, so it is not indexed.
    bytes.erase(bytes.end() - 2, bytes.end());  // the last text loses its last two bytes
    resources.put("/vesken", bytes);
    EXPECT_EQ(buildTextIndex(), 2);
    loadAll(ResourceGroups::maskOf(1));
    EXPECT_EQ(toUtf8(getText(3)), "three");
    EXPECT_FALSE(getText(6));

    // A count larger than the entries, a count with nothing after it, and a bare header.
    for (const TextPackWriter::Bytes& damaged :
         {TextPackWriter().text(0, u"zero").declaredCount(9).bytes(),
          TextPackWriter().declaredCount(5).bytes(), TextPackWriter::Bytes{'T', 'X'}}) {
        resources.put("/vesken", damaged);
        // The exact result is left open; what matters is that neither indexing nor the loading
        // below runs past the end of the pack.
        EXPECT_LE(buildTextIndex(), 1);
        loadAll(ResourceGroups::maskOf(1));
    }
}

TEST_F(TextTableTest, EntryWhoseTextOverrunsItsLengthIsLeftOut) {
    // Length field 4, but the text claims 10 bytes.
    TextPackWriter pack;
    // Entry 6 has the opposite fault of being too short: one byte cannot even hold the 16-bit byte
    // count. Entry 3 is still found because the walk goes from entry to entry by the length field.
    pack.raw(0, 4, {0, 10, 'a', 'b'}).text(3, u"three").raw(6, 1, {7});
    resources.put("/vesken", pack.bytes());
    EXPECT_EQ(buildTextIndex(), 1);
    loadAll(ResourceGroups::maskOf(1));
    EXPECT_FALSE(getText(0));
    EXPECT_EQ(toUtf8(getText(3)), "three");
}

TEST_F(TextTableTest, PackChangedUnderTheLoaderEndsTheLoading) {
    buildTextIndex();
    // The pack that the loader opens is shorter than the one indexed.
    resources.put("/vesken", TextPackWriter().text(0, u"en 0").bytes());
    ByteArrayRef mask = ResourceGroups::maskOf(1);
    // The index still lists 62 entries, but loading must give up within three calls once an offset
    // leads past the end. Text 0 lies at the same place in both packs and is read normally.
    EXPECT_LE(loadAll(mask), 3);
    EXPECT_EQ(toUtf8(getText(0)), "en 0");
    EXPECT_FALSE(SharedResourceStream::isOpen());
}

TEST_F(TextTableTest, BoxSizeHandsOutTheLayoutBoxes) {
    computeLayout(480, 800);
    EXPECT_EQ(boxSize(22), packedLayoutBox(22));
    EXPECT_NE(boxSize(22), -1);
    EXPECT_EQ(boxSize(23), packedLayoutBox(23));
    EXPECT_EQ(boxSize(6), -1);
    // The layout metrics are shared by the whole program, so they are put back to their initial
    // state for later tests.
    initLayoutMetrics();
}

}  // namespace
