// One running copy of the game per save folder: the first copy holds an advisory lock (flock) on
// the file vesk.lock in the save folder for the life of the process, so every copy started on that
// folder sees it whatever its environment says. A copy with a window also listens on a socket in
// the user's runtime folder and writes the socket's path into the lock file; a second copy reads
// it there and sends a datagram, and the first copy brings its window to the front. Copies with
// different save folders (a player's and the tests', say) have different locks and never meet.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Backend.h"
#include "platform/Immortal.h"
#include "platform/PlatformInternals.h"
#include "platform/Utf8Codec.h"

namespace platform {
namespace {

constexpr char kLockFileName[] = "vesk.lock";

struct InstanceLock {
    int lockFile = -1;
    pid_t holder = 0;  // the process that took it (a forked child only inherits the descriptor)
    int socket = -1;
    int stopPipe[2] = {-1, -1};
    std::string socketPath;
    std::thread listener;
};

InstanceLock& instance() {
    static Immortal<InstanceLock> lock;
    return lock.get();
}

std::atomic<bool> raiseRequested{false};

std::string runtimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder != nullptr && *folder != 0) return folder;
    std::string fallback = "/tmp/vesk-" + std::to_string(getuid());
    mkdir(fallback.c_str(), 0700);
    return fallback;
}

// 64-bit FNV-1a of the save folder's path: a short file-name part that differs per folder.
std::string folderKey(const std::string& folder) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : folder) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool fillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void listen(int socket, int stopReader) {
    for (;;) {
        pollfd watched[2] = {{socket, POLLIN, 0}, {stopReader, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) continue;
        if (watched[1].revents != 0) return;
        if ((watched[0].revents & POLLIN) != 0) {
            char request[16];
            if (recv(socket, request, sizeof request, 0) > 0) {
                raiseRequested.store(true);
                if (hasBackend()) backend().wake();
            }
        }
    }
}

// Listens for raise requests on a socket of the runtime folder and writes its path into the lock
// file. Without a socket (a path too long for one, say) a second copy still finds the lock.
void startListening(InstanceLock& lock, const std::string& folder) {
    const std::string path = runtimeFolder() + "/vesk-" + folderKey(folder) + ".sock";
    sockaddr_un address;
    if (!fillAddress(path, address)) return;
    unlink(path.c_str());
    int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return;
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        pipe2(lock.stopPipe, O_CLOEXEC) != 0) {
        close(socket);
        return;
    }
    lock.socket = socket;
    lock.socketPath = path;
    lock.listener = std::thread(listen, socket, lock.stopPipe[0]);
    const std::string line = path + "\n";
    if (ftruncate(lock.lockFile, 0) != 0 || pwrite(lock.lockFile, line.data(), line.size(), 0) < 0) {
        // A second copy then ends without asking this one to come forward.
    }
}

// Whether a file name is that of a record store writer's temporary file, "NAME.rs.PID.tmp".
bool isStoreWritersTemporaryFile(std::string_view name) {
    constexpr std::string_view kEnd = ".tmp", kStore = ".rs.";
    if (!name.ends_with(kEnd)) return false;
    name.remove_suffix(kEnd.size());
    const size_t digits = name.size() - std::min(name.size(), name.find_last_not_of("0123456789") + 1);
    if (digits == 0) return false;
    name.remove_suffix(digits);
    return name.size() > kStore.size() && name.ends_with(kStore);
}

// Removes the temporary files that writers of record stores killed before their rename left
// behind: with the lock held, no writer of this folder is alive.
void removeLeftoverTemporaryFiles(const std::string& folder) {
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    while (const dirent* entry = readdir(entries)) {
        if (!isStoreWritersTemporaryFile(entry->d_name)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(path.c_str());
    }
    closedir(entries);
}

}  // namespace

SaveFolderLock lockSaveFolder(const std::string& folder, bool listenForRaise) {
    InstanceLock& lock = instance();
    if (lock.lockFile >= 0 && lock.holder == getpid()) return SaveFolderLock::Taken;
    const std::string path = folder + "/" + kLockFileName;
    int file = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Another user's lock file may be only readable; its lock still counts.
    if (file < 0) file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0) return SaveFolderLock::Unavailable;
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        close(file);
        return SaveFolderLock::HeldByAnotherCopy;
    }
    lock.lockFile = file;
    lock.holder = getpid();
    // What an earlier copy wrote there is stale; a copy without a window leaves the file empty.
    if (ftruncate(file, 0) != 0) {
        // A read-only lock file: a second copy then finds no socket to ask.
    }
    removeLeftoverTemporaryFiles(folder);
    if (listenForRaise) startListening(lock, folder);
    return SaveFolderLock::Taken;
}

bool askRunningCopyToRaise(const std::string& folder) {
    char text[sizeof(sockaddr_un::sun_path) + 1] = {};
    const int file = open((folder + "/" + kLockFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0) return false;
    const ssize_t length = read(file, text, sizeof text - 1);
    close(file);
    if (length <= 0) return false;
    const std::string line(text, static_cast<size_t>(length));
    sockaddr_un address;
    if (line.back() != '\n' || !fillAddress(line.substr(0, line.size() - 1), address)) return false;
    int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const char request[] = "raise";
    bool sent =
        sendto(socket, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&address), sizeof address) > 0;
    close(socket);
    return sent;
}

void announceRunningCopy(const std::string& folder, bool raised) {
    std::fprintf(stderr, "vesk: the game already runs with the save folder %s%s\n",
                 escapedForMessage(folder).c_str(), raised ? "; its window comes to the front" : "");
}

void releaseSaveFolderLock() {
    InstanceLock& lock = instance();
    if (lock.listener.joinable()) {
        char stop = 0;
        if (write(lock.stopPipe[1], &stop, 1) < 0) {
            // The listener then ends when the process does.
        }
        lock.listener.join();
    }
    for (int* descriptor : {&lock.socket, &lock.stopPipe[0], &lock.stopPipe[1]}) {
        if (*descriptor >= 0) close(*descriptor);
        *descriptor = -1;
    }
    if (!lock.socketPath.empty()) unlink(lock.socketPath.c_str());
    lock.socketPath.clear();
    if (lock.lockFile >= 0) close(lock.lockFile);
    lock.lockFile = -1;
}

bool takeRaiseRequest() {
    return raiseRequested.exchange(false);
}

}  // namespace platform
