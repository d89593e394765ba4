// An owned, zero-filled block of pixels (16- or 32-bit elements) for images and frame buffers.
// The block comes from calloc, so it can be read and written as either element width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

class PixelBuffer {
public:
    PixelBuffer() = default;
    // `count` elements of `bytesPerElement` bytes, all zero; empty when count is 0 or the block
    // cannot be had.
    PixelBuffer(size_t count, size_t bytesPerElement)
        : block_(count == 0 ? nullptr : std::calloc(count, bytesPerElement)) {}

    void* data() const { return block_.get(); }
    bool empty() const { return block_ == nullptr; }
    void reset() { block_.reset(); }

private:
    struct Free {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<void, Free> block_;
};
