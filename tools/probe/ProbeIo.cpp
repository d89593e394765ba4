/*
 * Reads whole inputs into vectors through POSIX descriptors and moves bytes between those vectors,
 * the runtime's arrays and stdout. Files and standard input share one read loop, which enforces
 * the size cap; readFile() first checks what kind of file it has opened.
 */
#include "ProbeIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ProbeIo {

namespace {

// The figure in this text is written by hand and has to change together with kInputCap.
const std::string kTooLarge = "holds more than 256 MiB, the most the probe reads";

// Reads the descriptor to its end, at most kInputCap bytes; nothing with the reason otherwise.
std::optional<std::vector<uint8_t>> readAll(int descriptor, std::string& error) {
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got == 0) return bytes;
        if (got < 0) {
            // A signal that interrupts the read before any byte arrives is no error; the same read
            // is tried again.
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        // Tested before appending, so an input of exactly kInputCap bytes passes: the next read
        // gives 0 and ends the loop. One byte more is refused.
        if (bytes.size() + static_cast<size_t>(got) > kInputCap) {
            error = kTooLarge;
            return std::nullopt;
        }
        bytes.insert(bytes.end(), block, block + got);
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> readStandardInput(std::string& error) {
    return readAll(STDIN_FILENO, error);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& error) {
    // Opened without waiting, so that a FIFO without a writer is refused rather than waited on.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status;
    std::optional<std::vector<uint8_t>> bytes;
    if (::fstat(descriptor, &status) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        error = "is not a regular file (a folder, FIFO, socket or device)";
    } else if (static_cast<uint64_t>(status.st_size) > kInputCap) {
        error = kTooLarge;
    } else {
        // The cap is applied again while reading, because the file can grow after fstat or report
        // a size smaller than its content.
        bytes = readAll(descriptor, error);
    }
    ::close(descriptor);
    return bytes;
}

CountedRef<ByteArray> toByteArray(const std::vector<uint8_t>& bytes) {
    // The cast keeps the value for inputs from the readers above, since 256 MiB is 268435456, well
    // below the int32_t limit.
    auto array = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

bool writeStandardOutput(const CountedRef<ByteArray>& bytes, int32_t count) {
    // A count of zero or less writes nothing and succeeds. Otherwise the bytes may still sit in
    // stdio's buffer on return, so a caller learns of a late write error only from fflush.
    if (count <= 0) return true;
    return std::fwrite(bytes->data(), 1, static_cast<size_t>(count), stdout) == static_cast<size_t>(count);
}

}  // namespace ProbeIo
