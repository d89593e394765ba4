#include "media/ClipBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Clips are read in pieces so that a size read from a damaged header does not allocate the size
// up front; the array grows only with bytes that actually arrive.
constexpr int32_t kReadPiece = 64 * 1024;

ByteArrayRef toArray(const std::vector<int8_t>& bytes) {
    ByteArrayRef array = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

}  // namespace

ByteArrayRef readClipBytes(const InputStreamRef& stream, int32_t size) {
    if (!stream || size <= 0) return makeRef<ByteArray>(0);
    std::vector<int8_t> bytes;
    ByteArrayRef piece = makeRef<ByteArray>(std::min(size, kReadPiece));
    while (static_cast<int32_t>(bytes.size()) < size) {
        const int32_t wanted = std::min(size - static_cast<int32_t>(bytes.size()), piece->length());
        const int32_t got = stream->read(piece, 0, wanted);
        if (got <= 0) break;
        const int32_t taken = std::min(got, wanted);
        bytes.insert(bytes.end(), piece->data(), piece->data() + taken);
    }
    return toArray(bytes);
}

bool skipClipBytes(const InputStreamRef& stream, int64_t count) {
    if (!stream) return false;
    while (count > 0) {
        const int64_t skipped = stream->skip(count);
        if (skipped <= 0) return false;
        count -= skipped;
    }
    return true;
}
