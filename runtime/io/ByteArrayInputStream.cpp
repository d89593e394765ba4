#include "runtime/io/ByteArrayInputStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

ByteArrayInputStream::ByteArrayInputStream(ByteArrayRef buf) : buf_(std::move(buf)) {
    count_ = buf_ ? buf_->elementCount() : 0;
}

// A count beyond the array is cut to its length, so that no read can leave the array.
ByteArrayInputStream::ByteArrayInputStream(ByteArrayRef buf, int32_t count) : buf_(std::move(buf)) {
    int32_t length = buf_ ? buf_->elementCount() : 0;
    count_ = std::clamp(count, 0, length);
}

int32_t ByteArrayInputStream::available() {
    return count_ - pos_;
}

void ByteArrayInputStream::close() {
    buf_.clear();
}

int32_t ByteArrayInputStream::read() {
    if (available() <= 0 || !buf_) return -1;
    return static_cast<uint8_t>((*buf_)[pos_++]);
}

int32_t ByteArrayInputStream::read(ByteArrayRef b, int32_t off, int32_t len) {
    if (available() <= 0 || !buf_) return -1;
    // The range is kept inside b, so that a wrong range from a caller cannot write past it.
    if (!b || off < 0 || off > b->elementCount()) return 0;
    int32_t count = std::min({len, available(), b->elementCount() - off});
    if (count <= 0) return 0;
    std::memcpy(b->data() + off, buf_->data() + pos_, static_cast<size_t>(count));
    pos_ += count;
    return count;
}

int64_t ByteArrayInputStream::skip(int64_t n) {
    // Only the low 32 bits of the request count.
    int32_t wanted = static_cast<int32_t>(static_cast<uint32_t>(n));
    if (wanted <= 0) return 0;
    int32_t count = std::max(0, std::min(wanted, available()));
    pos_ += count;
    return count;
}
