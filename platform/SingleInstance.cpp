// One running copy per window class and install folder on a desktop: the first copy holds an
// advisory lock on a file in the user's runtime folder and listens on a socket beside it; a second
// copy finds the lock taken and sends a datagram on the socket, and the first copy brings its
// window to the front. Copies with different install folders (a player's and the tests', say) have
// different locks and never meet.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Backend.h"
#include "platform/Immortal.h"
#include "platform/InputEvents.h"
#include "platform/PlatformInternals.h"
#include "platform/Registry.h"

namespace platform {
namespace {

struct InstanceLock {
    int lockFile = -1;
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

// 64-bit FNV-1a of the install folder's path: a short file-name part that differs per folder.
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

// The file name part for a class (letters and digits kept, anything else as '_') and the install
// folder.
std::string baseName(const std::u16string& className) {
    std::string name = "vesk-instance-";
    for (char16_t unit : className) {
        bool plain = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                     (unit >= u'0' && unit <= u'9');
        name += plain ? static_cast<char>(unit) : '_';
    }
    return runtimeFolder() + "/" + name + "-" + folderKey(installDirectory());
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

}  // namespace

bool claimInstanceLock(const std::u16string& className) {
    InstanceLock& lock = instance();
    if (lock.lockFile >= 0) return true;
    std::string base = baseName(className);
    int file = open((base + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (file < 0) return false;
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        close(file);
        return false;
    }
    lock.lockFile = file;
    lock.socketPath = base + ".sock";
    sockaddr_un address;
    if (!fillAddress(lock.socketPath, address)) return true;
    unlink(lock.socketPath.c_str());
    int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return true;
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        pipe2(lock.stopPipe, O_CLOEXEC) != 0) {
        close(socket);
        return true;
    }
    lock.socket = socket;
    lock.listener = std::thread(listen, socket, lock.stopPipe[0]);
    return true;
}

// A lock held through another open of the file (by another process, or by this one's own claim)
// makes the new open's lock attempt fail.
bool otherInstanceRunning(const std::u16string& className) {
    int file = open((baseName(className) + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) return false;
    bool taken = flock(file, LOCK_EX | LOCK_NB) != 0;
    close(file);  // also lets go of the lock when we had it
    return taken;
}

bool askOtherInstanceToRaise(const std::u16string& className) {
    sockaddr_un address;
    if (!fillAddress(baseName(className) + ".sock", address)) return false;
    int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const char request[] = "raise";
    bool sent =
        sendto(socket, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&address), sizeof address) > 0;
    close(socket);
    return sent;
}

void announceRunningCopy() {
    std::fprintf(
        stderr,
        "vesk: the game is already running with the install folder %s; its window comes to the front\n",
        installDirectory().c_str());
}

void releaseInstanceLock() {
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
