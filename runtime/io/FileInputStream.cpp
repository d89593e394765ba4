/*
 * Delivers one file's bytes from two places that together form a single position: the undelivered
 * part of buffer_ and, behind it, the file pointer. Single-byte reads refill the buffer, while
 * array reads and skips use up the buffered bytes first and then work on the file directly. What
 * is handed out or skipped is charged to remaining_ through consume(). The buffer may hold bytes
 * beyond the cap, so remaining_ has to be checked before the buffer is used.
 */
#include "runtime/io/FileInputStream.h"

#include <algorithm>
#include <cstring>

#include "platform/Files.h"

FileInputStream::FileInputStream(StringRef path) {
    if (!path) return;
    // The share mode 0 keeps others from opening the file while this handle is open.
    HANDLE file =
        CreateFileW(path->chars(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return;
    file_ = file;
    DWORD sizeHigh = 0;
    DWORD size = GetFileSize(file_, &sizeHigh);
    // INVALID_FILE_SIZE can also be the low half of a real size, so the last error decides whether
    // the call failed.
    if (size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
        remaining_ = kNoLimit;
    } else if (sizeHigh != 0 || size > static_cast<DWORD>(INT32_MAX)) {
        remaining_ = INT32_MAX;  // larger files are read only to 2 GiB
    } else {
        remaining_ = static_cast<int32_t>(size);
    }
}

FileInputStream::~FileInputStream() {
    close();
}

int32_t FileInputStream::available() {
    return remaining_;
}

void FileInputStream::close() {
    if (file_ == nullptr) return;
    CloseHandle(file_);
    file_ = nullptr;
    // With nothing remaining, later reads answer -1 even if the stream had no limit before.
    remaining_ = 0;
    bufferStart_ = bufferEnd_ = 0;
}

void FileInputStream::setLimit(int32_t n) {
    // A negative n must not be stored as it is: -1 would equal kNoLimit and lift the cap. The cap
    // counts from the current position, buffered bytes included.
    remaining_ = std::max(n, 0);
}

void FileInputStream::consume(int64_t count) {
    // kNoLimit is a marker and must not be counted down. Callers pass no more than remaining_, so
    // a real cap stays at 0 or above.
    if (remaining_ != kNoLimit) remaining_ -= static_cast<int32_t>(count);
}

bool FileInputStream::fillBuffer() {
    // Emptied first, so a failed read leaves no stale bytes; undelivered ones would be lost, hence
    // the call only on an empty buffer.
    bufferStart_ = bufferEnd_ = 0;
    if (file_ == nullptr) return false;
    DWORD got = 0;
    if (!ReadFile(file_, buffer_, kBufferSize, &got, nullptr)) return false;
    bufferEnd_ = static_cast<int32_t>(std::min<DWORD>(got, kBufferSize));
    return bufferEnd_ > 0;
}

int32_t FileInputStream::read() {
    if (remaining_ == 0) return -1;
    if (bufferedCount() == 0 && !fillBuffer()) return -1;
    consume(1);
    return buffer_[bufferStart_++];
}

int32_t FileInputStream::read(ByteArrayRef b, int32_t off, int32_t len) {
    if (!b || len <= 0) return 0;
    // Callers keep the range inside b; it is kept there here as well, so no write can leave it.
    if (off < 0 || off >= b->elementCount()) return 0;
    int32_t wanted = std::min(len, b->elementCount() - off);
    if (remaining_ != kNoLimit) wanted = std::min(wanted, remaining_);
    // The length and the range are positive here, so 0 means that the cap is used up.
    if (wanted == 0) return -1;

    uint8_t* target = reinterpret_cast<uint8_t*>(b->data()) + off;
    // With 600 wanted and 100 buffered, 100 are copied and the other 500 are read from the file
    // straight into the target behind them.
    int32_t fromBuffer = std::min(wanted, bufferedCount());
    std::memcpy(target, buffer_ + bufferStart_, static_cast<size_t>(fromBuffer));
    bufferStart_ += fromBuffer;

    int32_t fromFile = 0;
    if (fromBuffer < wanted && file_ != nullptr) {
        DWORD got = 0;
        DWORD toRead = static_cast<DWORD>(wanted - fromBuffer);
        if (ReadFile(file_, target + fromBuffer, toRead, &got, nullptr)) {
            fromFile = static_cast<int32_t>(std::min(got, toRead));
        }
    }
    int32_t total = fromBuffer + fromFile;
    consume(total);
    return total > 0 ? total : -1;
}

int64_t FileInputStream::skip(int64_t n) {
    if (n <= 0) return 0;
    if (remaining_ != kNoLimit) n = std::min<int64_t>(n, remaining_);
    int32_t fromBuffer = static_cast<int32_t>(std::min<int64_t>(n, bufferedCount()));
    bufferStart_ += fromBuffer;

    int64_t moved = 0;
    // SetFilePointer gets no high half here and takes a signed 32-bit distance, so one call moves
    // at most INT32_MAX bytes.
    int64_t rest = std::min<int64_t>(n - fromBuffer, INT32_MAX);
    if (rest > 0 && file_ != nullptr) {
        // The buffer is empty now, so the file position is the stream's position.
        DWORD before = SetFilePointer(file_, 0, nullptr, FILE_CURRENT);
        DWORD size = GetFileSize(file_, nullptr);
        if (before != INVALID_SET_FILE_POINTER && size != INVALID_FILE_SIZE && size > before) {
            // Never past the end of the file: what is not there cannot be skipped.
            moved = std::min<int64_t>(rest, static_cast<int64_t>(size - before));
            if (SetFilePointer(file_, static_cast<LONG>(moved), nullptr, FILE_CURRENT) ==
                INVALID_SET_FILE_POINTER) {
                // The pointer did not move, so only the buffered bytes count as skipped.
                moved = 0;
            }
        }
    }
    int64_t total = fromBuffer + moved;
    consume(total);
    return total;
}
