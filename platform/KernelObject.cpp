#include "platform/KernelObject.h"

#include <mutex>
#include <unordered_map>

#include "platform/LastError.h"

namespace platform {
namespace {

struct HandleTable {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Handle values count up in steps of 4 and are not reused, so a stale handle never reaches
    // an object opened later.
    uintptr_t nextValue = 0x1000;
};

HandleTable& handleTable() {
    static HandleTable table;
    return table;
}

uintptr_t valueOf(HANDLE handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

}  // namespace

HANDLE registerKernelObject(std::shared_ptr<KernelObject> object) {
    if (!object) return nullptr;
    HandleTable& table = handleTable();
    std::lock_guard<std::mutex> guard(table.lock);
    uintptr_t value = table.nextValue;
    table.nextValue += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> findKernelObject(HANDLE handle) {
    HandleTable& table = handleTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(valueOf(handle));
    if (found == table.objects.end()) return nullptr;
    return found->second;
}

}  // namespace platform

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<platform::KernelObject> closing;
    {
        platform::HandleTable& table = platform::handleTable();
        std::lock_guard<std::mutex> guard(table.lock);
        auto found = table.objects.find(platform::valueOf(handle));
        if (found == table.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        closing = std::move(found->second);
        table.objects.erase(found);
    }
    // The object is destroyed here, outside the table lock, unless another thread still uses it.
    return TRUE;
}
