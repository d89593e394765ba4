/*
 * Carries out Win32-style file calls on POSIX descriptors. CreateFileW converts the name to a host
 * path, opens it and registers an OpenFile in the kernel handle table; the read, write, seek, size
 * and flush calls find that object again through findFile. The calls that take names need no
 * handle and work on the converted path directly. Failures are reported through SetLastError plus
 * the call's failure value. The file position lives in the descriptor, so reads, writes and seeks
 * through one handle share it.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/PathMapping.h"

using platform::errorFromErrno;
using platform::toHostPath;

namespace {

// An open file: the descriptor and the access it was opened with. The descriptor is closed when
// the last user lets go of the object (CloseHandle or the end of a call in progress).
class OpenFile : public platform::KernelObject {
public:
    OpenFile(int descriptor, bool canRead, bool canWrite)
        : descriptor_(descriptor), canRead_(canRead), canWrite_(canWrite) {}
    ~OpenFile() override { ::close(descriptor_); }
    // A copy would close the same descriptor number a second time, by then perhaps in use for
    // another file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }
    bool canRead() const { return canRead_; }
    bool canWrite() const { return canWrite_; }

private:
    int descriptor_;
    // Taken from GENERIC_READ, not from the descriptor: a file opened with neither access right
    // has an O_RDONLY descriptor, yet ReadFile refuses it.
    bool canRead_;
    bool canWrite_;
};

BOOL failWith(DWORD error) {
    SetLastError(error);
    return FALSE;
}

BOOL failWithErrno() {
    return failWith(errorFromErrno(errno));
}

// Sets the last error itself when it finds nothing, so callers just return their own failure
// value. The returned reference keeps the descriptor open until the call ends, even if another
// thread closes the handle meanwhile.
std::shared_ptr<OpenFile> findFile(HANDLE file) {
    std::shared_ptr<OpenFile> open = platform::findKernelObjectAs<OpenFile>(file);
    if (!open) SetLastError(ERROR_INVALID_HANDLE);
    return open;
}

// The open(2) flags of a creation disposition, or -1 when it is not one of the five.
int creationFlags(DWORD creationDisposition) {
    switch (creationDisposition) {
        case CREATE_NEW:
            return O_CREAT | O_EXCL;
        case CREATE_ALWAYS:
            return O_CREAT | O_TRUNC;
        case OPEN_EXISTING:
            return 0;
        case OPEN_ALWAYS:
            return O_CREAT;
        case TRUNCATE_EXISTING:
            return O_TRUNC;
        default:
            return -1;
    }
}

// Uses lstat, so a symbolic link whose target is gone still counts as a name in use. If lstat
// fails for another reason, such as a folder that may not be searched, the answer is also false.
bool pathExists(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

// The folder part of a path ("." for a bare name), to make a rename durable.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool syncFolder(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/,
                   LPSECURITY_ATTRIBUTES /*security*/, DWORD creationDisposition,
                   DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
    std::optional<std::string> path = toHostPath(fileName);
    if (!path) {
        // A null or empty name is reported as a missing path, other names that cannot be converted
        // as invalid. The null test must come before fileName[0] is read.
        SetLastError(fileName == nullptr || fileName[0] == 0 ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    int creation = creationFlags(creationDisposition);
    if (creation < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    bool canRead = (desiredAccess & GENERIC_READ) != 0;
    bool canWrite = (desiredAccess & GENERIC_WRITE) != 0;
    // Truncation changes the file, so it needs write access, as on the handset.
    if ((creation & O_TRUNC) != 0 && !canWrite) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int accessFlags = canWrite ? (canRead ? O_RDWR : O_WRONLY) : O_RDONLY;
    // Has to be asked before the open, since O_CREAT would make the file and hide whether it was
    // there.
    bool existedBefore = pathExists(*path);
    // Without O_NONBLOCK a FIFO would block the open until a writer came, for ever; it is refused
    // below like any other file that is not a regular one.
    int descriptor = ::open(path->c_str(), accessFlags | creation | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (descriptor < 0) {
        // Opening a folder for writing fails with EISDIR; a missing folder on the way is ENOENT,
        // which the handset reports as a missing path rather than a missing file.
        DWORD error = errorFromErrno(errno);
        if (errno == ENOENT && !pathExists(folderOf(*path))) error = ERROR_PATH_NOT_FOUND;
        if (errno == EEXIST) error = ERROR_FILE_EXISTS;
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    struct stat status;
    // Checks the opened descriptor rather than the path, so the answer is about the very file that
    // was opened. A folder opened for reading gets this far and is refused here. O_NONBLOCK served
    // only the open and is cleared again.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = platform::registerKernelObject(std::make_shared<OpenFile>(descriptor, canRead, canWrite));
    bool remarkExisting =
        existedBefore && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
    // The last error is set on success too, because ERROR_ALREADY_EXISTS alongside a valid handle
    // tells the caller the file was not new.
    SetLastError(remarkExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
    if (bytesRead != nullptr) *bytesRead = 0;
    if (overlapped != nullptr || (buffer == nullptr && bytesToRead != 0))
        return failWith(ERROR_INVALID_PARAMETER);
    std::shared_ptr<OpenFile> open = findFile(file);
    if (!open) return FALSE;
    if (!open->canRead()) return failWith(ERROR_ACCESS_DENIED);
    DWORD total = 0;
    char* bytes = static_cast<char*>(buffer);
    // A read may deliver less than asked, so it repeats until the request is filled or read
    // answers 0, the end of the file. With 6000 bytes left and 10000 asked, the first round may
    // bring 6000, the next 0, and the call answers TRUE with 6000.
    while (total < bytesToRead) {
        ssize_t count = ::read(open->descriptor(), bytes + total, bytesToRead - total);
        if (count < 0) {
            if (errno == EINTR) continue;
            if (bytesRead != nullptr) *bytesRead = total;
            return failWith(ERROR_READ_FAULT);
        }
        if (count == 0) break;
        total += static_cast<DWORD>(count);
    }
    if (bytesRead != nullptr) *bytesRead = total;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED overlapped) {
    if (bytesWritten != nullptr) *bytesWritten = 0;
    if (overlapped != nullptr || (buffer == nullptr && bytesToWrite != 0)) {
        return failWith(ERROR_INVALID_PARAMETER);
    }
    std::shared_ptr<OpenFile> open = findFile(file);
    if (!open) return FALSE;
    if (!open->canWrite()) return failWith(ERROR_ACCESS_DENIED);
    DWORD total = 0;
    const char* bytes = static_cast<const char*>(buffer);
    // Each round starts after the bytes already taken: if 4096 of 10000 were written, the next
    // asks for 5904 from offset 4096. A request for 0 bytes skips the loop and succeeds, even with
    // a null buffer.
    while (total < bytesToWrite) {
        ssize_t count = ::write(open->descriptor(), bytes + total, bytesToWrite - total);
        if (count < 0) {
            if (errno == EINTR) continue;
            if (bytesWritten != nullptr) *bytesWritten = total;
            return failWith(errno == ENOSPC || errno == EDQUOT ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
        }
        total += static_cast<DWORD>(count);
    }
    if (bytesWritten != nullptr) *bytesWritten = total;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distanceLow, PLONG distanceHigh, DWORD moveMethod) {
    std::shared_ptr<OpenFile> open = findFile(file);
    if (!open) return INVALID_SET_FILE_POINTER;
    // Only selects the base below; the seek itself is made from the start. The SEEK values are not
    // negative, so -1 can mark an unknown move method.
    int whence = moveMethod == FILE_BEGIN     ? SEEK_SET
                 : moveMethod == FILE_CURRENT ? SEEK_CUR
                 : moveMethod == FILE_END     ? SEEK_END
                                              : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t distance = distanceLow;
    if (distanceHigh != nullptr) {
        // The low half goes through uint32_t so its sign does not spill into the high half: high 0
        // and low 0x80000000 is 2147483648 forward, while high -1 and low -16 is 16 back.
        uint64_t combined = (static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                            static_cast<uint32_t>(distanceLow);
        distance = static_cast<int64_t>(combined);
    }
    off_t current = ::lseek(open->descriptor(), 0, SEEK_CUR);
    struct stat status;
    if (current < 0 || ::fstat(open->descriptor(), &status) != 0) {
        SetLastError(errorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    // In a file of 100 bytes, FILE_END with -20 gives target 80, while FILE_BEGIN with -20 gives
    // -20 and is refused below. A target past the end is not refused here.
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? current : status.st_size;
    // Checked before seeking: the handset refuses a position before the start and leaves the
    // position where it was.
    int64_t target = 0;
    if (__builtin_add_overflow(base, distance, &target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    off_t position = ::lseek(open->descriptor(), static_cast<off_t>(target), SEEK_SET);
    if (position < 0) {
        SetLastError(errorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    uint64_t newPosition = static_cast<uint64_t>(position);
    // Written only on success, so after a failure the caller's high half is still the one passed
    // in.
    if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(static_cast<uint32_t>(newPosition >> 32));
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(newPosition & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    std::shared_ptr<OpenFile> open = findFile(file);
    if (!open) return INVALID_FILE_SIZE;
    struct stat status;
    if (::fstat(open->descriptor(), &status) != 0) {
        SetLastError(errorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    uint64_t size = static_cast<uint64_t>(status.st_size);
    if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
    // A size whose low half is 0xFFFFFFFF looks like INVALID_FILE_SIZE; the cleared last error
    // tells them apart. A file of 5 GiB is answered as high 1, low 0x40000000.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE file) {
    std::shared_ptr<OpenFile> open = findFile(file);
    if (!open) return FALSE;
    if (::fsync(open->descriptor()) != 0) return failWithErrno();
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
    std::optional<std::string> path = toHostPath(fileName);
    if (!path) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat status;
    if (::stat(path->c_str(), &status) != 0) {
        SetLastError(errorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    if (!S_ISREG(status.st_mode)) return FILE_ATTRIBUTE_DEVICE;
    // Reads only the owner's write bit, not whether this process may write: mode 0444 is
    // read-only, 0644 is normal.
    if ((status.st_mode & S_IWUSR) == 0) return FILE_ATTRIBUTE_READONLY;
    return FILE_ATTRIBUTE_NORMAL;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    std::optional<std::string> path = toHostPath(fileName);
    if (!path) return failWith(ERROR_INVALID_NAME);
    struct stat status;
    // lstat looks at the name itself: a symbolic link to a folder is no folder here, and the link
    // is what gets unlinked. When lstat fails, the unlink below reports why.
    if (::lstat(path->c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return failWith(ERROR_ACCESS_DENIED);
    if (::unlink(path->c_str()) != 0) return failWithErrno();
    return TRUE;
}

BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName) {
    return MoveFileExW(existingFileName, newFileName, 0);
}

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
    std::optional<std::string> from = toHostPath(existingFileName);
    std::optional<std::string> to = toHostPath(newFileName);
    if (!from || !to) return failWith(ERROR_INVALID_NAME);
    if (!pathExists(*from)) return failWith(ERROR_FILE_NOT_FOUND);
    if ((flags & MOVEFILE_REPLACE_EXISTING) != 0) {
        struct stat target;
        // rename could put a folder in place of an empty folder, so a folder as target is refused
        // first. stat follows links, so a link to a folder is refused too.
        if (::stat(to->c_str(), &target) == 0 && S_ISDIR(target.st_mode))
            return failWith(ERROR_ACCESS_DENIED);
        if (::rename(from->c_str(), to->c_str()) != 0) return failWithErrno();
    } else {
        // renameat2 with RENAME_NOREPLACE refuses an existing target in the same atomic step.
        if (::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) return failWith(ERROR_ALREADY_EXISTS);
            if (errno != EINVAL && errno != ENOSYS) return failWithErrno();
            // A file system without the no-replace rename: test first, then rename.
            if (pathExists(*to)) return failWith(ERROR_ALREADY_EXISTS);
            if (::rename(from->c_str(), to->c_str()) != 0) return failWithErrno();
        }
    }
    // Comes after the rename, so a FALSE from here means the file already has its new name but its
    // folder could not be synced.
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !syncFolder(folderOf(*to))) return failWithErrno();
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES /*security*/) {
    std::optional<std::string> path = toHostPath(pathName);
    if (!path) return failWith(ERROR_INVALID_NAME);
    // Makes one level only, so a missing parent gives ENOENT, reported as a missing path. The
    // process's umask narrows mode 0777.
    if (::mkdir(path->c_str(), 0777) != 0) {
        return failWith(errno == EEXIST   ? ERROR_ALREADY_EXISTS
                        : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                          : errorFromErrno(errno));
    }
    return TRUE;
}
