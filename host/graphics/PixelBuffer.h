// An owned block of pixels, zero-filled unless its owner writes it all at once, (16- or 32-bit elements) for
// images and frame buffers. The block comes from calloc, so it can be read and written as either element
// width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

class PixelBuffer {
public:
    PixelBuffer() = default;
    // What a new block holds: zeros, or nothing yet for an owner that writes every element first.
    enum class Contents { zeros, unset };

    // `count` elements of `bytesPerElement` bytes, all zero unless asked otherwise; empty when count
    // is 0 or the block cannot be had.
    PixelBuffer(size_t count, size_t bytesPerElement, Contents contents = Contents::zeros)
        : block_(allocate(count, bytesPerElement, contents)) {}

    void* data() const { return block_.get(); }
    bool empty() const { return block_ == nullptr; }
    void reset() { block_.reset(); }

private:
    static void* allocate(size_t count, size_t bytesPerElement, Contents contents) {
        if (count == 0) return nullptr;
        if (contents == Contents::zeros) return std::calloc(count, bytesPerElement);
        if (bytesPerElement != 0 && count > SIZE_MAX / bytesPerElement) return nullptr;
        return std::malloc(count * bytesPerElement);
    }

    struct Free {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<void, Free> block_;
};
