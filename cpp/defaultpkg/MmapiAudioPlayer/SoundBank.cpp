/*
 * Loads the clips of the sound slots from one resource and keeps their bytes, descriptors and
 * players in a shared Statics. initStatics must come first; loadIndex then walks the index once
 * and records where the clips lie. A load calls open and then loadStep until it answers true,
 * visiting the slots in ascending order because the stream only moves forward. install stores a
 * slot's bytes and then gives it a new player, and slots that name a source share its byte array.
 */
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"

#include <limits>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"
#include "media/ClipBytes.h"

namespace SoundBank {

namespace {

constexpr int32_t kHeaderBytes = 3;
// Loop, channel, media type, priority, flag and source; the present byte before them is counted
// separately.
constexpr int32_t kEntryFieldBytes = 6;
constexpr int32_t kSizeFieldBytes = 4;
constexpr int32_t kOwnData = -1;

// Reads the bank's bytes and notices the end of the stream, which the typed readers of data
// streams do not.
class CheckedReader {
public:
    explicit CheckedReader(InputStreamRef stream) : stream_(std::move(stream)) {}

    bool failed() const { return failed_; }

    int32_t unsignedByte() {
        // After a failure the reads give 0, so a caller can read several fields and check failed
        // once.
        if (failed_) return 0;
        const int32_t value = stream_->read();
        if (value < 0) {
            failed_ = true;
            return 0;
        }
        return value & 0xFF;
    }
    // The byte 255 becomes -1, which is kOwnData.
    int32_t signedByte() { return static_cast<int8_t>(unsignedByte()); }
    int32_t bigEndianInt() {
        uint32_t value = 0;
        // The first byte ends up highest: bytes 0, 0, 1, 44 give 300.
        for (int i = 0; i < 4; ++i)
            value = value << 8 | static_cast<uint32_t>(unsignedByte());
        return static_cast<int32_t>(value);
    }
    void skip(int64_t count) {
        if (!failed_ && !skipClipBytes(stream_, count)) failed_ = true;
    }

private:
    InputStreamRef stream_;
    bool failed_ = false;
};

// The clip at the archive offset of a stream that stands at `position`: the size field, then the
// bytes. Null when the offset lies behind the position or the stream ends first.
ByteArrayRef readClipAt(const InputStreamRef& stream, int32_t position, AudioClipDescriptor& descriptor) {
    // The archive offset names the clip's size field, counted from the start of the resource.
    // Offset 100 at position 40 skips 60 bytes; a negative result is refused, as the stream cannot
    // go back.
    const int64_t skip = static_cast<int64_t>(descriptor.getArchiveOffset()) - position;
    if (skip < 0) return nullptr;
    CheckedReader reader(stream);
    reader.skip(skip);
    const int32_t size = reader.bigEndianInt();
    if (reader.failed() || size < 0) return nullptr;
    descriptor.setSize(size);
    ByteArrayRef data = readClipBytes(stream, size);
    // A shorter array means the stream ended inside the clip.
    if (data->length() != size) return nullptr;
    return data;
}

void closeBankStream() {
    Statics& s = statics();
    if (s.stream) s.stream->close();
    s.stream.clear();
    s.loadRunning = false;
    s.readFailed = false;
}

// The slot's data from the bank stream, which moves on past it. A failure leaves the stream where
// it broke off, so the rest of this load reads nothing.
ByteArrayRef readSlotData(AudioClipDescriptor& descriptor) {
    Statics& s = statics();
    if (!s.stream || s.readFailed) return nullptr;
    ByteArrayRef data = readClipAt(InputStreamRef(s.stream), s.streamPosition, descriptor);
    if (!data) {
        s.readFailed = true;
        return nullptr;
    }
    // The stream now stands behind the size field and the clip: offset 100 with 5000 bytes gives
    // 5104.
    s.streamPosition = descriptor.getArchiveOffset() + kSizeFieldBytes + data->length();
    return data;
}

void install(int32_t slot, const ByteArrayRef& data) {
    // The bytes go in before attach, because the new player fetches them through bytesAt. The old
    // player is closed before the slot gets its replacement.
    Statics& s = statics();
    (*s.bytes)[slot] = data;
    if (AudioPlayerBase* old = playerAt(slot)) old->closePlayer();
    (*s.players)[slot] = audioFactory().createAudioPlayer();
    if (AudioPlayerBase* player = playerAt(slot)) player->attach((*s.descriptors)[slot]);
}

// A later slot that takes the source slot's data at this step: it has no bytes yet, names the
// source slot, and the current groups need it (a slot that is not needed is not loaded merely
// because its source is visited).
bool sharesDataOf(int32_t later, int32_t source, const ByteArrayRef& groupMask) {
    Statics& s = statics();
    AudioClipDescriptor* descriptor = descriptorAt(later);
    return descriptor != nullptr && !(*s.bytes)[later] && descriptor->getSourceSlot() == source &&
           isNeeded(later, groupMask);
}

bool ready() {
    Statics& s = statics();
    return s.bytes && s.descriptors && s.players;
}

}  // namespace

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    s.resourceName = makeRef<String>(u"/audio");
    s.bytes = makeRef<BytesArray>(SLOT_COUNT);
    s.descriptors = makeRef<DescriptorArray>(SLOT_COUNT);
    s.players = makeRef<PlayerArray>(SLOT_COUNT);
    s.stream.clear();
    s.streamPosition = 0;
    s.loadIndex = 0;
    s.loadRunning = false;
    s.readFailed = false;
    // Clearing this lets loadIndex run again and fill the new descriptor array.
    s.indexRead = false;
}

void releaseStatics() {
    Statics& s = statics();
    s.resourceName.clear();
    s.bytes.clear();
    s.descriptors.clear();
    s.players.clear();
    closeBankStream();
    s.streamPosition = 0;
    s.loadIndex = 0;
    s.indexRead = false;
}

AudioClipDescriptor* descriptorAt(int32_t slot) {
    if (slot < 0 || slot >= SLOT_COUNT || !statics().descriptors) return nullptr;
    return (*statics().descriptors)[slot].get();
}

ByteArrayRef bytesAt(int32_t slot) {
    if (slot < 0 || slot >= SLOT_COUNT || !statics().bytes) return nullptr;
    return (*statics().bytes)[slot];
}

AudioPlayerBase* playerAt(int32_t slot) {
    if (slot < 0 || slot >= SLOT_COUNT || !statics().players) return nullptr;
    return (*statics().players)[slot].get();
}

bool loadIndex(AudioFactory& factory) {
    Statics& s = statics();
    // A repeated call answers true as well, whatever the first one found.
    if (s.indexRead || !ready()) return true;
    // Set before the resource is opened, so a missing resource is not tried again.
    s.indexRead = true;
    InputStreamRef stream = openGameResource(s.resourceName);
    if (!stream) return false;
    CheckedReader reader(stream);
    reader.skip(kHeaderBytes);
    const int32_t entries = reader.unsignedByte();
    bool wellFormed = !reader.failed() && entries <= SLOT_COUNT;
    const int32_t count = std::min(entries, SLOT_COUNT);
    // Starts at the first present byte. If slot 0 has its own clip of 5000 bytes, its size field
    // lies at 4 + 1 + 6 = 11 and the next entry begins at 11 + 4 + 5000 = 5015.
    int64_t offset = kHeaderBytes + 1;
    for (int32_t slot = 0; slot < count && !reader.failed(); ++slot) {
        const int32_t present = reader.unsignedByte();
        offset += 1;
        if (present == 0) continue;
        const bool loop = reader.unsignedByte() != 0;
        const int32_t channel = reader.unsignedByte();
        const int32_t mediaType = reader.unsignedByte();
        const int32_t priority = reader.unsignedByte();
        const bool flag = reader.unsignedByte() != 0;
        const int32_t source = reader.signedByte();
        offset += kEntryFieldBytes;
        // A field read past the end came back as 0, so no descriptor may be made from these
        // values.
        if (reader.failed()) break;
        int32_t sourceSlot = slot;
        int32_t archiveOffset = static_cast<int32_t>(offset);
        if (source != kOwnData) {
            // Only an earlier entry that has a descriptor can lend its data.
            AudioClipDescriptor* lender = source >= 0 && source < slot ? descriptorAt(source) : nullptr;
            if (lender == nullptr) {
                wellFormed = false;
                // No size or bytes follow an entry that names a source, so the stream already
                // stands at the next entry.
                continue;
            }
            sourceSlot = source;
            // A lender that borrows its own data hands on the offset of the clip it uses.
            archiveOffset = lender->getArchiveOffset();
        }
        (*s.descriptors)[slot] = factory.createClipDescriptor(slot, channel, mediaType, priority, loop, flag,
                                                              sourceSlot, archiveOffset);
        if (source != kOwnData) continue;
        const int32_t size = reader.bigEndianInt();
        offset += kSizeFieldBytes + static_cast<int64_t>(size);
        if (size >= 0) reader.skip(size);
        // Offsets are kept as 32-bit numbers, so a clip ending beyond that range is refused too.
        // Without a usable size the next entry cannot be found, hence the break.
        if (reader.failed() || size < 0 || offset > std::numeric_limits<int32_t>::max()) {
            // The clip is not all there: the entry cannot be loaded.
            (*s.descriptors)[slot].clear();
            wellFormed = false;
            break;
        }
    }
    // Catches a stream that ends at a present byte: the byte reads as an empty slot and the loop
    // ends without reaching the checks inside.
    if (reader.failed()) wellFormed = false;
    stream->close();
    return wellFormed;
}

bool isNeeded(int32_t slot, const ByteArrayRef& groupMask) {
    if (descriptorAt(slot) == nullptr) return false;
    return ResourceGroups::isGroupNeeded(gameDataCell(SOUND_GROUP_TABLE, slot, 0), groupMask);
}

void open() {
    Statics& s = statics();
    if (s.loadRunning) return;
    // A resource that does not open still starts a load; the steps then pass the slots without
    // reading and finish as usual.
    InputStreamRef stream = s.resourceName ? openGameResource(s.resourceName) : nullptr;
    s.stream = stream ? makeRef<DataInputStream>(std::move(stream)) : nullptr;
    s.streamPosition = 0;
    s.loadIndex = 0;
    s.readFailed = false;
    s.loadRunning = true;
}

bool loadStep(const ByteArrayRef& groupMask, const Ref<IntArray>& progress) {
    Statics& s = statics();
    // Missing arrays also end the load, so a caller waiting for true is not held up.
    if (!ready() || s.loadIndex >= SLOT_COUNT) {
        closeBankStream();
        return true;
    }
    const int32_t slot = s.loadIndex;
    AudioClipDescriptor* descriptor = descriptorAt(slot);
    const bool needed = isNeeded(slot, groupMask);
    // own means that this slot needs bytes it lacks, shared that a later slot waits for them. If
    // slot 2 is not needed but a needed slot 7 borrows from it, own is false and shared is true,
    // and the clip is read for slot 7 without being installed in slot 2.
    const bool own = needed && !(*s.bytes)[slot];
    bool shared = false;
    for (int32_t later = slot + 1; later < SLOT_COUNT && !shared; ++later)
        shared = sharesDataOf(later, slot, groupMask);
    if ((own || shared) && descriptor != nullptr) {
        ByteArrayRef data = (*s.bytes)[slot];
        // Bytes still held from an earlier load are lent without reading.
        if (own || !data) data = readSlotData(*descriptor);
        if (data) {
            if (own) install(slot, data);
            if (shared) {
                for (int32_t later = slot + 1; later < SLOT_COUNT; ++later) {
                    // Tested again for the individual slots, since the search above stopped at the
                    // first match.
                    if (sharesDataOf(later, slot, groupMask)) install(later, data);
                }
            }
        }
    }
    // A needed slot counts even when its clip could not be read, so the steps add up to the number
    // releaseUnused answers for the same mask.
    if (needed && progress && progress->length() > 1) ++(*progress)[1];
    ++s.loadIndex;
    if (s.loadIndex < SLOT_COUNT) return false;
    closeBankStream();
    return true;
}

int32_t releaseUnused(const ByteArrayRef& groupMask) {
    Statics& s = statics();
    if (!ready()) return 0;
    int32_t needed = 0;
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        if (isNeeded(slot, groupMask)) {
            ++needed;
            continue;
        }
        (*s.bytes)[slot].clear();
        // The descriptor stays for a later load. Clearing the bytes drops only this slot's
        // reference; a slot sharing the array still holds its own.
        if (AudioPlayerBase* player = playerAt(slot)) {
            player->closePlayer();
            (*s.players)[slot].clear();
        }
    }
    return needed;
}

ByteArrayRef readClipFromResource(AudioClipDescriptor& descriptor) {
    Statics& s = statics();
    InputStreamRef stream = s.resourceName ? openGameResource(s.resourceName) : nullptr;
    if (!stream) return nullptr;
    // The new stream starts at position 0, so a running load and its streamPosition are not
    // disturbed.
    ByteArrayRef data = readClipAt(stream, 0, descriptor);
    stream->close();
    return data;
}

}  // namespace SoundBank
