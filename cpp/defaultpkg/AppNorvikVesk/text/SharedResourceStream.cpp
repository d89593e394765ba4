/*
 * Holds one stream shared by the whole program and counts the bytes consumed from it. The
 * namespace functions check that a stream is open, hand the work to the free functions below,
 * which serve any stream, and advance the position only after full success. Before open, skips
 * answer false and reads -1.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"

namespace SharedResourceStream {

Statics& statics() {
    static Statics state;
    return state;
}

void initStatics() {
    Statics& s = statics();
    s.stream = nullptr;
    s.readPosition = 0;
    s.itemIndex = 0;
}

void releaseStatics() {
    close();
}

bool isOpen() {
    return static_cast<bool>(statics().stream);
}

bool open(StringRef path) {
    close();
    InputStreamRef resource = openGameResource(std::move(path));
    if (!resource) return false;
    Statics& s = statics();
    s.stream = makeRef<DataInputStream>(std::move(resource));
    s.readPosition = 0;
    s.itemIndex = -1;
    return true;
}

// Position and index survive a close; open or initStatics sets them anew. A second close does
// nothing.
void close() {
    Statics& s = statics();
    if (s.stream) s.stream->close();
    s.stream = nullptr;
}

bool skipExactly(int32_t count) {
    Statics& s = statics();
    if (!s.stream || !skipStreamExactly(*s.stream, count)) return false;
    s.readPosition += count;
    return true;
}

int32_t readUnsignedShortOrEnd() {
    Statics& s = statics();
    if (!s.stream) return -1;
    const int32_t value = ::readUnsignedShortOrEnd(*s.stream);
    // Zero is a valid number, so only a negative value means the end.
    if (value >= 0) s.readPosition += 2;
    return value;
}

}  // namespace SharedResourceStream

bool skipStreamExactly(InputStream& stream, int64_t count) {
    if (count < 0) return false;
    while (count > 0) {
        const int64_t skipped = stream.skip(count);
        if (skipped > 0) {
            count -= skipped;
            continue;
        }
        // A stream may skip nothing without being at its end: one read tells.
        if (stream.read() < 0) return false;
        // The byte just read counts as one of those to skip.
        --count;
    }
    return true;
}

int32_t readByteOrEnd(InputStream& stream) {
    const int32_t value = stream.read();
    return value < 0 ? -1 : value & 0xFF;
}

int32_t readUnsignedShortOrEnd(InputStream& stream) {
    const int32_t high = readByteOrEnd(stream);
    if (high < 0) return -1;
    const int32_t low = readByteOrEnd(stream);
    if (low < 0) return -1;
    // Bytes 0x12 and 0x34 give 0x1234; results stay within 0 to 65535, apart from -1.
    return high << 8 | low;
}
