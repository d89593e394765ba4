/*
 * Sends each write straight to one file handle and gathers failures in a flag instead of reporting
 * them per call. Both write forms go through writeBytes(), and failed_ is never reset, so one
 * check after the last step covers them all. To learn of a failing close, call close() before
 * asking failed().
 */
#include "runtime/io/FileOutputStream.h"

#include <algorithm>

#include "platform/Files.h"

FileOutputStream::FileOutputStream(StringRef path) {
    if (!path) {
        failed_ = true;
        return;
    }
    if (GetFileAttributesW(path->chars()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(path->chars());
    HANDLE file =
        CreateFileW(path->chars(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) {
        failed_ = true;
        return;
    }
    file_ = file;
}

FileOutputStream::~FileOutputStream() {
    close();
}

void FileOutputStream::close() {
    if (file_ == nullptr) return;
    if (!CloseHandle(file_)) failed_ = true;
    // Cleared even when closing failed, so the destructor does not close the handle again.
    file_ = nullptr;
}

void FileOutputStream::writeBytes(const void* bytes, int32_t count) {
    if (file_ == nullptr) {
        failed_ = true;
        return;
    }
    DWORD written = 0;
    // A write that stores fewer bytes than asked counts as failed too.
    if (!WriteFile(file_, bytes, static_cast<DWORD>(count), &written, nullptr) ||
        written != static_cast<DWORD>(count)) {
        failed_ = true;
    }
}

void FileOutputStream::write(int32_t value) {
    uint8_t byte = static_cast<uint8_t>(value);
    writeBytes(&byte, 1);
}

void FileOutputStream::write(ByteArrayRef b, int32_t off, int32_t len) {
    if (len <= 0) return;
    // A range outside the array is cut to the array, so nothing outside it is ever read.
    if (!b || off < 0 || off >= b->elementCount()) {
        failed_ = true;
        return;
    }
    int32_t count = std::min(len, b->elementCount() - off);
    // A cut range still writes what exists: off 8 and len 5 on 10 elements write 2 bytes and set
    // the flag.
    if (count < len) failed_ = true;
    writeBytes(b->data() + off, count);
}

void FileOutputStream::sync() {
    // After close() there is no handle left, so a sync then counts as a failure; sync first.
    if (file_ == nullptr || !FlushFileBuffers(file_)) failed_ = true;
}
