// A pixel buffer in the display's pixel depth, decoded from PNG or created blank, with its own
// Graphics. Opaque images store the native format of the depth (16-bit elements at depths 12 and
// 16, 32-bit at 18, 24 and 32 with the full alpha in the top bits); translucent images store the
// alpha format (32-bit). See PixelFormat.h for the layouts and the conversions.
#pragma once

#include <cstdint>

#include "host/graphics/PixelBuffer.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"

class Graphics;

class Image final : public Object {
public:
    // Largest number of pixels an image may hold; bigger requests give an empty image.
    static constexpr int64_t kMaxPixels = int64_t{1} << 26;

    // A blank image of width x height elements in the layout of the depth and the opaque flag,
    // every element `fill`. Negative or oversized requests give a 0 x 0 image.
    Image(int32_t width, int32_t height, int32_t depth, bool opaque, bool isMutable, uint32_t fill);
    // The same, decoded: the elements are left unset for a decoder that writes every one of them.
    struct Unset {};
    Image(Unset, int32_t width, int32_t height, int32_t depth, bool opaque);
    ~Image() override;

    // A blank opaque image in the display's depth: black, except the top bits that the layout
    // presets (0xF000 at depth 12, 0x3F000000 at 18, 0xFF000000 at 24 and 32).
    static Ref<Image> createMutableImage(int32_t width, int32_t height);
    // An image from 0xAARRGGBB pixels (width x height, rows packed), converted once into the layout
    // of the depth: the native format when `opaque`, else the alpha format. For decoders.
    static Ref<Image> createFromArgb(const uint32_t* argb, int32_t width, int32_t height, int32_t depth,
                                     bool opaque);

    // The operations, in slot order.
    // A new Graphics over the pixels at every call, in the native format exactly when opaque.
    virtual Ref<Graphics> getGraphics();
    virtual int32_t getHeight();
    // Stores pixel (x + c, y + r) as 0xAARRGGBB at rgb[offset + r * scanLength + c]. A region
    // outside the image, a null array or indices outside it copy nothing.
    virtual void getRGB(Ref<IntArray> rgb, int32_t offset, int32_t scanLength, int32_t x, int32_t y,
                        int32_t width, int32_t height);
    virtual int32_t getWidth();
    virtual int32_t getPixelDepth();

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t depth() const { return depth_; }
    int32_t bitsPerPixel() const { return bitsPerPixel_; }
    bool isOpaque() const { return opaque_; }
    bool isMutable() const { return mutable_; }
    // The elements: 16-bit when bitsPerPixel() is 16, else 32-bit; null for an empty image.
    void* pixels() { return storage_.data(); }
    const void* pixels() const { return storage_.data(); }
    uint16_t* pixels16() { return static_cast<uint16_t*>(pixels()); }
    uint32_t* pixels32() { return static_cast<uint32_t*>(pixels()); }
    // The element at (x, y) widened to 32 bits; the caller keeps (x, y) inside the image.
    uint32_t elementAt(int32_t x, int32_t y) const;

private:
    void allocate(int32_t width, int32_t height, PixelBuffer::Contents contents);

    PixelBuffer storage_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t depth_ = 0;
    int32_t bitsPerPixel_ = 32;
    bool mutable_ = false;
    bool opaque_ = true;
};
