/*
 * Fills the range piece by piece, moving the offset on by what each read delivered.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/StreamReads.h"

int32_t readBytesFully(const InputStreamRef& stream, const ByteArrayRef& array, int32_t offset,
                       int32_t count) {
    if (!stream || !array || !array->containsRange(offset, count)) return -1;
    int32_t done = 0;
    while (done < count) {
        int32_t delivered = stream->read(array, offset + done, count - done);
        // A delivery of 0 also ends the read; repeating it could loop forever.
        if (delivered <= 0) return -1;
        done += delivered;
    }
    return count;
}
