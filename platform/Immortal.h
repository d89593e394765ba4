// A process-wide object that is built on first use and never destroyed. The platform's shared
// locks, condition and queues are used by other threads (the power watch, the instance listener)
// that may still be waiting when the process exits; destroying them under those threads would
// block the exit (a condition variable with waiters) or end it with std::terminate (a running
// std::thread). The storage is static, so nothing is allocated.
#pragma once

#include <new>
#include <utility>

namespace platform {

template <class T>
class Immortal {
public:
    template <class... Arguments>
    explicit Immortal(Arguments&&... arguments) {
        ::new (static_cast<void*>(storage_)) T(std::forward<Arguments>(arguments)...);
    }
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace platform
