/*
 * Loads the current language's texts from its pack step by step and keeps them by id.
 * buildTextIndex comes first and notes where each entry lies; dropUnneededTexts then frees what
 * the group mask does not ask for and counts what is missing. openTextPack opens the shared
 * stream, and loadNextTexts is called until it answers true. The stream's itemIndex is the cursor
 * between those calls, and reading goes forward only, so ids and positions must ascend together.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StreamReads.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Concat.h"

namespace TextTable {

Statics& statics() {
    static Statics state;
    return state;
}

void initStatics() {
    statics().texts = makeRef<StringArray>(TEXT_COUNT);
    statics().offsets = makeRef<IntArray>(TEXT_COUNT);
}

void releaseStatics() {
    statics().texts = nullptr;
    statics().offsets = nullptr;
}

// A null name counts as a missing pack in buildTextIndex and openTextPack. The constant prefix
// stands in while LocalizedWords holds none.
StringRef textPackName() {
    StringRef code = Languages::statics().currentLanguageCode;
    if (!code) return nullptr;
    StringRef prefix = LocalizedWords::statics().storeNamePrefix;
    if (!prefix) prefix = String::fromUtf16(LocalizedWords::STORE_NAME_PREFIX);
    return concatSlashString(concatStrings(prefix, code));
}

bool isTextNeeded(int32_t id, const ByteArrayRef& mask) {
    return ResourceGroups::isGroupNeeded(gameDataCell(TEXT_GROUP_TABLE, id, 0), mask);
}

// The offsets stay, so the texts can be loaded again without a new index.
void releaseAllTexts() {
    if (!statics().texts) return;
    StringArray& texts = *statics().texts;
    for (int32_t id = 0; id < TEXT_COUNT; ++id)
        texts[id] = nullptr;
}

int32_t loadedTextCount() {
    if (!statics().texts) return 0;
    int32_t count = 0;
    for (int32_t id = 0; id < TEXT_COUNT; ++id)
        count += (*statics().texts)[id] ? 1 : 0;
    return count;
}

}  // namespace TextTable

using namespace TextTable;

namespace {

bool tablesExist() {
    return statics().texts && statics().offsets;
}

int32_t offsetOf(int32_t id) {
    return (*statics().offsets)[id];
}

// Reads the entries of an open pack into the offsets. An entry counts only when it lies wholly
// inside the pack and its text's byte count fits its length field; ids must ascend so that the
// loader can read the pack forward only.
int32_t indexEntries(InputStream& pack, IntArray& offsets) {
    for (int i = 0; i < 3; ++i) {
        if (readByteOrEnd(pack) < 0) return 0;
    }
    const int32_t count = readUnsignedShortOrEnd(pack);
    int64_t position = FIRST_ENTRY_POSITION;
    int32_t lastId = -1;
    int32_t indexed = 0;
    for (int32_t entry = 0; entry < count; ++entry) {
        const int32_t id = readUnsignedShortOrEnd(pack);
        const int32_t length = id < 0 ? -1 : readUnsignedShortOrEnd(pack);
        if (length < 0) break;
        // An entry shorter than 2 bytes has no room for the text's byte count. It is marked with
        // -1 and skipped, not indexed.
        const int32_t textBytes = length >= 2 ? readUnsignedShortOrEnd(pack) : -1;
        const int32_t rest = length >= 2 ? length - 2 : length;
        // The entry is skipped before it is recorded, so one that the pack cuts off never gets an
        // offset.
        if (!skipStreamExactly(pack, rest)) break;
        const bool wellFormed = textBytes >= 0 && textBytes <= length - 2;
        // Requiring a larger id than the last also refuses duplicates: the first entry of an id
        // wins.
        if (wellFormed && id < TEXT_COUNT && id > lastId) {
            // The offset points past the id to the length field. The first entry starts at 5 and
            // gets offset 7; with a length of 12 the next one starts at 5 + 4 + 12 = 21 and gets
            // 23. No entry can get 0, which leaves 0 free to mean no entry.
            offsets[id] = static_cast<int32_t>(position + 2);
            lastId = id;
            ++indexed;
        }
        // Refused entries advance the position too, or the offsets after them would be wrong.
        position += 4 + length;
    }
    return indexed;
}

// Reads the text of an entry whose length field has just been read: its n bytes, decoded from
// the data-stream UTF form. Null when the pack ends first.
StringRef readEntryText(DataInputStream& stream, int32_t length) {
    // The entry is copied out first, so decoding works within these bytes and cannot move the
    // pack's stream past the entry.
    ByteArrayRef bytes = makeRef<ByteArray>(length);
    if (length > 0 && readBytesFully(InputStreamRef(&stream), bytes, 0, length) != length) return nullptr;
    Ref<DataInputStream> entry = makeRef<DataInputStream>(makeRef<ByteArrayInputStream>(bytes, length));
    return entry->readUTF();
}

void addLoaded(const Ref<IntArray>& loadProgress) {
    if (loadProgress && loadProgress->elementCount() >= 2) (*loadProgress)[1] += 1;
}

// Ends the text loading: the stream is closed and no text is left.
bool finishTextLoading() {
    SharedResourceStream::close();
    // With the index at the end, a further loadNextTexts finishes at once instead of reading.
    SharedResourceStream::statics().itemIndex = TEXT_COUNT;
    return true;
}

}  // namespace

int32_t buildTextIndex() {
    if (!tablesExist()) return -1;
    IntArray& offsets = *statics().offsets;
    for (int32_t id = 0; id < TEXT_COUNT; ++id)
        offsets[id] = 0;
    StringRef name = textPackName();
    InputStreamRef resource = name ? openGameResource(name) : nullptr;
    if (!resource) return -1;
    Ref<DataInputStream> pack = makeRef<DataInputStream>(std::move(resource));
    const int32_t indexed = indexEntries(*pack, offsets);
    pack->close();
    return indexed;
}

int32_t dropUnneededTexts(const ByteArrayRef& activeGroupMask) {
    if (!tablesExist()) return 0;
    StringArray& texts = *statics().texts;
    int32_t missing = 0;
    for (int32_t id = 0; id < TEXT_COUNT; ++id) {
        if (!isTextNeeded(id, activeGroupMask)) {
            // Texts without a pack entry are not counted as missing, since loadNextTexts could
            // never supply them.
            texts[id] = nullptr;
        } else if (!texts[id] && offsetOf(id) != 0) {
            ++missing;
        }
    }
    return missing;
}

void openTextPack(int32_t /*unused*/, const ByteArrayRef& activeGroupMask) {
    // A stream already open keeps its position and item index, so a loading in progress is not
    // restarted.
    if (SharedResourceStream::isOpen()) return;
    StringRef name = textPackName();
    if (!name || !SharedResourceStream::open(name)) {
        // Nothing to read: the next loadNextTexts ends the loading.
        SharedResourceStream::statics().itemIndex = TEXT_COUNT;
        return;
    }
    findNextNeededText(activeGroupMask);
}

void findNextNeededText(const ByteArrayRef& activeGroupMask) {
    int32_t& index = SharedResourceStream::statics().itemIndex;
    // The search starts after the present index, so id 0 is considered only when the index is -1
    // on entry.
    ++index;
    if (!tablesExist()) {
        index = TEXT_COUNT;
        return;
    }
    while (index < TEXT_COUNT && !(isTextNeeded(index, activeGroupMask) && offsetOf(index) != 0))
        ++index;
}

// Each call reads at most one new text, which lets the caller do other work between calls. Each
// early end goes through finishTextLoading, so the stream does not stay open.
bool loadNextTexts(const ByteArrayRef& activeGroupMask, const Ref<IntArray>& loadProgress) {
    SharedResourceStream::Statics& shared = SharedResourceStream::statics();
    if (shared.itemIndex >= TEXT_COUNT || !shared.stream || !tablesExist()) return finishTextLoading();
    StringArray& texts = *statics().texts;
    bool textRead = false;
    while (!textRead && shared.itemIndex < TEXT_COUNT) {
        const int32_t id = shared.itemIndex;
        // Skips from the present position to the entry's length field. After an entry at offset 7
        // with 12 text bytes the position is 7 + 2 + 12 = 21, so an entry at 23 needs a skip of 2,
        // over its id.
        if (id < 0 || !SharedResourceStream::skipExactly(offsetOf(id) - shared.readPosition))
            return finishTextLoading();
        const int32_t length = SharedResourceStream::readUnsignedShortOrEnd();
        if (length < 0) return finishTextLoading();
        if (texts[id]) {
            if (!SharedResourceStream::skipExactly(length)) return finishTextLoading();
        } else {
            StringRef text = readEntryText(*shared.stream, length);
            if (!text) return finishTextLoading();
            texts[id] = text;
            // readEntryText reads the stream directly, so the position is advanced by hand; the
            // next skip is computed from it.
            shared.readPosition += length;
            addLoaded(loadProgress);
            textRead = true;
        }
        findNextNeededText(activeGroupMask);
    }
    // When the text just read was the last one needed, the same call closes the stream and answers
    // true.
    if (shared.itemIndex == TEXT_COUNT) return finishTextLoading();
    return false;
}

StringRef getText(int32_t id) {
    if (id < 0 || id >= TEXT_COUNT || !statics().texts) return nullptr;
    return (*statics().texts)[id];
}

// Ids from 43 on bypass this table, so they neither wait for loadNextTexts nor go away with
// dropUnneededTexts.
StringRef getUiText(int32_t id) {
    if (id < 0) return nullptr;
    if (id < UI_LOCALIZED_FIRST_ID) return getText(id + UI_TEXT_FIRST_ID);
    return getLocalizedWord(id - UI_LOCALIZED_WORD_SHIFT);
}

int64_t boxSize(int32_t boxId) {
    return packedLayoutBox(boxId);
}
