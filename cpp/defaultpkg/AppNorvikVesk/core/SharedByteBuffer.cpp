#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"

namespace SharedByteBuffer {
namespace {

ByteArrayRef& buffer() {
    static ByteArrayRef instance;
    return instance;
}

}  // namespace

ByteArrayRef get() {
    return buffer();
}

void initStatics() {
    if (!buffer()) buffer() = makeRef<ByteArray>(LENGTH);
}

void releaseStatics() {
    buffer().clear();
}

int32_t fillFromStream(const InputStreamRef& stream) {
    ByteArrayRef target = buffer();
    if (!stream || !target) return 0;
    int32_t filled = 0;
    // A stream may deliver fewer bytes than asked for; keep reading until it ends or the buffer
    // is full.
    while (filled < LENGTH) {
        int32_t count = stream->read(target, filled, LENGTH - filled);
        if (count <= 0) break;
        filled += count;
    }
    return filled;
}

}  // namespace SharedByteBuffer

namespace {

// True when the stream still holds at least one byte (it has been read up to the buffer's end).
bool hasMoreBytes(const InputStreamRef& stream) {
    ByteArrayRef probe = makeRef<ByteArray>(1);
    return stream->read(probe, 0, 1) > 0;
}

}  // namespace

int32_t readWholeResource(StringRef path) {
    if (!SharedByteBuffer::get()) return -1;
    InputStreamRef stream = openGameResource(std::move(path));
    if (!stream) return -1;
    int32_t count = SharedByteBuffer::fillFromStream(stream);
    bool tooLong = count == SharedByteBuffer::LENGTH && hasMoreBytes(stream);
    stream->close();
    return tooLong ? -1 : count;
}
