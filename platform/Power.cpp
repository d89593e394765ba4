/*
 * Implements message queues as waitable kernel objects and sends power notifications through them.
 * A registration ties a queue to a mask of kinds; deliverPowerNotification pushes one message to
 * each matching queue, wakes the waiters and then waits for the readers to become idle again.
 * Queue contents, idle flags and the list of registrations are guarded by the one waitLock(), and
 * changes to a queue's contents are followed by notifyWaiters so that blocked threads look again.
 */
#include "platform/Power.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "platform/Immortal.h"
#include "platform/LastError.h"

namespace platform {
namespace {

class MessageQueueObject : public Waitable {
public:
    explicit MessageQueueObject(const MSGQUEUEOPTIONS& options)
        : maxMessages_(options.dwMaxMessages), maxMessageBytes_(options.cbMaxMessage) {}

    bool isSignalled() const override { return !messages_.empty(); }
    // Only an empty queue makes its reader idle: a thread that starts to wait while a message is
    // still there has not yet handled it.
    void noteWaiter() override {
        if (messages_.empty()) readerIdle_ = true;
    }

    // Under waitLock().
    bool push(const uint8_t* data, DWORD size) {
        // A message of exactly cbMaxMessage bytes still fits. A full queue refuses the new message
        // and keeps the old ones.
        if (size > maxMessageBytes_ || (maxMessages_ != 0 && messages_.size() >= maxMessages_)) return false;
        messages_.emplace_back(data, data + size);
        // Cleared with each message, so the flag can turn true again only through a wait that
        // begins after the queue was emptied.
        readerIdle_ = false;
        return true;
    }
    bool empty() const { return messages_.empty(); }
    std::vector<uint8_t>& front() { return messages_.front(); }
    void pop() { messages_.pop_front(); }
    bool readerIdle() const { return readerIdle_; }

private:
    DWORD maxMessages_;
    DWORD maxMessageBytes_;
    std::deque<std::vector<uint8_t>> messages_;
    bool readerIdle_ = false;
};

// One registration. It refers to the queue weakly, so that it does not keep a closed queue alive.
class PowerNotifications : public KernelObject {
public:
    PowerNotifications(std::weak_ptr<MessageQueueObject> queue, DWORD kinds)
        : queue(std::move(queue)), kinds(kinds) {}
    std::weak_ptr<MessageQueueObject> queue;
    DWORD kinds;
};

// The registered notification requests (under waitLock()).
std::vector<std::weak_ptr<PowerNotifications>>& requests() {
    static Immortal<std::vector<std::weak_ptr<PowerNotifications>>> registered;
    return registered.get();
}

// The whole time deliverPowerNotification spends waiting, shared by the queues it reached.
constexpr auto kReaderGrace = std::chrono::milliseconds(500);

}  // namespace

void deliverPowerNotification(DWORD kind, DWORD stateFlags) {
    POWER_BROADCAST broadcast{};
    broadcast.Message = kind;
    broadcast.Flags = stateFlags;
    broadcast.Length = 0;
    // Holds shared pointers so that the queues outlive the waiting below even if their handles are
    // closed meanwhile.
    std::vector<std::shared_ptr<MessageQueueObject>> reached;
    std::unique_lock held(waitLock());
    for (auto& weakRequest : requests()) {
        auto request = weakRequest.lock();
        // kinds is a bit mask: a request for PBT_TRANSITION and PBT_RESUME has 3, and 3 & 2 lets
        // PBT_RESUME through. Registrations that are gone are skipped here and removed by the next
        // RequestPowerNotifications.
        if (!request || (request->kinds & kind) == 0) continue;
        auto queue = request->queue.lock();
        // A queue that refuses the message is not waited for, since its reader has nothing new to
        // take.
        if (queue && queue->push(reinterpret_cast<const uint8_t*>(&broadcast), sizeof broadcast)) {
            reached.push_back(queue);
        }
    }
    notifyWaiters();
    // Set once, before the loop: if the first queue uses 400 ms, the second has about 100 ms left.
    auto giveUp = std::chrono::steady_clock::now() + kReaderGrace;
    for (auto& queue : reached) {
        while (!queue->readerIdle() && std::chrono::steady_clock::now() < giveUp) {
            // Waits in slices of at most 50 ms, so that the deadline is tested even when nobody
            // notifies.
            waitForNotification(held, 50);
        }
    }
}

}  // namespace platform

using namespace platform;

// The name is ignored, so two calls with the same name give two separate queues.
HANDLE CreateMsgQueue(LPCWSTR, LPMSGQUEUEOPTIONS options) {
    if (options == nullptr || options->dwSize < sizeof(MSGQUEUEOPTIONS) || options->cbMaxMessage == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return registerKernelObject(std::make_shared<MessageQueueObject>(*options));
}

BOOL ReadMsgQueue(HANDLE handle, LPVOID buffer, DWORD bufferSize, LPDWORD bytesRead, DWORD milliseconds,
                  DWORD* flags) {
    auto queue = findKernelObjectAs<MessageQueueObject>(handle);
    if (!queue || buffer == nullptr || bytesRead == nullptr) {
        SetLastError(queue ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock held(waitLock());
    // Tested again after each wake-up, because the notification may concern another object or
    // another reader may have taken the message first.
    while (queue->empty()) {
        // With a timeout of 0 an empty queue fails at the first pass, which makes the call a poll.
        // INFINITE skips the deadline altogether.
        if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) {
            SetLastError(ERROR_TIMEOUT);
            return FALSE;
        }
        waitForNotification(held, milliseconds == INFINITE ? INFINITE : 10);
    }
    std::vector<uint8_t>& message = queue->front();
    // The message stays at the front, so the caller can read it again with a larger buffer.
    if (message.size() > bufferSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, message.data(), message.size());
    *bytesRead = static_cast<DWORD>(message.size());
    if (flags != nullptr) *flags = 0;
    // Ends the life of the message reference, so the copy and the size have to be taken before.
    queue->pop();
    notifyWaiters();
    return TRUE;
}

// The timeout and flags are ignored: the call does not wait for room, and a full queue fails at
// once, with the same error as a message that is too large.
BOOL WriteMsgQueue(HANDLE handle, LPVOID buffer, DWORD dataSize, DWORD, DWORD) {
    auto queue = findKernelObjectAs<MessageQueueObject>(handle);
    if (!queue || buffer == nullptr) {
        SetLastError(queue ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard guard(waitLock());
        if (!queue->push(static_cast<const uint8_t*>(buffer), dataSize)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
    }
    notifyWaiters();
    return TRUE;
}

BOOL CloseMsgQueue(HANDLE handle) {
    // The type check keeps a handle of another kind from being closed through this function.
    if (!findKernelObjectAs<MessageQueueObject>(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(handle);
}

HANDLE RequestPowerNotifications(HANDLE queueHandle, DWORD kinds) {
    auto queue = findKernelObjectAs<MessageQueueObject>(queueHandle);
    if (!queue) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto request = std::make_shared<PowerNotifications>(queue, kinds);
    {
        std::lock_guard guard(waitLock());
        auto& registered = requests();
        std::erase_if(registered, [](const auto& weak) { return weak.expired(); });
        // The list holds only a weak pointer; the local shared one keeps the registration alive
        // until it has its handle.
        registered.push_back(request);
    }
    return registerKernelObject(request);
}

DWORD StopPowerNotifications(HANDLE notifications) {
    if (!findKernelObjectAs<PowerNotifications>(notifications)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(notifications);
}
