// Kernel objects (open files, events, threads, message queues) are reached through HANDLE values
// that are keys into one process-wide table, never pointers or file descriptors. A handle stays
// valid until CloseHandle; an object being used by another thread at that moment lives on until
// that use ends, so a stale handle is a clean ERROR_INVALID_HANDLE rather than a dangling pointer.
#pragma once

#include <memory>

#include "platform/WinTypes.h"

namespace platform {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// Enters the object in the table and answers its new handle (never null, never
// INVALID_HANDLE_VALUE); answers null only when the object is null.
HANDLE registerKernelObject(std::shared_ptr<KernelObject> object);

// The object behind a handle, or null for a closed, unknown or invalid handle.
std::shared_ptr<KernelObject> findKernelObject(HANDLE handle);

// The object behind a handle when it is of kind T, else null.
template <class T>
std::shared_ptr<T> findKernelObjectAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(findKernelObject(handle));
}

}  // namespace platform

// Removes the handle from the table; FALSE with ERROR_INVALID_HANDLE when it was not open.
BOOL CloseHandle(HANDLE handle);
