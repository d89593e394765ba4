/*
 * Emulates the part of DirectDraw that draws straight to the screen: one primary surface in
 * ordinary memory, handed to the backend as a frame. A caller writes between Lock and Unlock, or
 * GetDC and ReleaseDC; the closing call marks the surface changed, and the next
 * presentPendingFrame shows it. A shared registry owns the objects handed out and remembers the
 * one primary surface, which the free functions act on. Screen size and depth are looked up again
 * at each Lock or GetDC, so a rotation takes effect there.
 */
#include "platform/DirectDraw.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/Backend.h"
#include "platform/Gdi.h"
#include "platform/Options.h"
#include "platform/PlatformInternals.h"

namespace platform {
namespace {

// Read only when a surface is created; changing it leaves an existing surface as it is.
SurfaceLayout nextLayout = SurfaceLayout::Packed;

class PrimarySurface;

// Objects handed out and not yet released for the last time.
struct DirectDrawObjects {
    // These entries own the objects. The pointers given to callers are plain, so an object lives
    // until its count reaches zero and forget erases it.
    std::set<std::shared_ptr<void>> alive;
    PrimarySurface* primary = nullptr;
};

DirectDrawObjects& objects() {
    static DirectDrawObjects all;
    return all;
}

// Clears the primary pointer before erasing the entry, so that it never points to a destroyed
// surface and a new primary can be created afterwards.
template <class T>
void forget(T* object) {
    if (static_cast<void*>(objects().primary) == static_cast<void*>(object)) objects().primary = nullptr;
    auto& alive = objects().alive;
    for (auto position = alive.begin(); position != alive.end(); ++position) {
        if (position->get() == object) {
            alive.erase(position);  // destroys the object
            return;
        }
    }
}

// The screen's surface. It has at most one writer at a time, either a lock or a device context,
// and its memory is replaced only when there is none, so a pointer given to a writer stays valid
// until the writer is done.
class PrimarySurface : public IDirectDrawSurface {
public:
    explicit PrimarySurface(SurfaceLayout layout) : layout_(layout) { fitToScreen(); }
    ~PrimarySurface() override {
        // A context still held at the last Release draws into pixels_, so it goes before the
        // members do.
        if (dc_ != nullptr) DeleteDC(dc_);
    }

    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        // The count is copied to a local because forget destroys this object, and references_ with
        // it.
        ULONG left = --references_;
        if (left == 0) forget(this);
        return left;
    }

    HRESULT Lock(LPRECT rect, LPDDSURFACEDESC description, DWORD, HANDLE) override {
        // Only the whole surface can be locked; a rectangle is refused.
        if (description == nullptr || rect != nullptr) return DDERR_INVALIDPARAMS;
        if (lost_) return DDERR_SURFACELOST;
        if (locked_ || dc_ != nullptr) return DDERR_SURFACEBUSY;
        // This may replace the memory, so a caller has to take the address and pitches afresh from
        // each Lock.
        fitToScreen();
        describe(*description);
        locked_ = true;
        return DD_OK;
    }

    HRESULT Unlock(LPRECT) override {
        if (!locked_) return DDERR_NOTLOCKED;
        locked_ = false;
        changed_ = true;
        return DD_OK;
    }

    HRESULT Restore() override {
        // The pixels are kept through a loss; only the flag blocked Lock and GetDC.
        lost_ = false;
        return DD_OK;
    }
    HRESULT IsLost() override { return lost_ ? DDERR_SURFACELOST : DD_OK; }

    HRESULT GetSurfaceDesc(LPDDSURFACEDESC description) override {
        if (description == nullptr) return DDERR_INVALIDPARAMS;
        describe(*description);
        // The pixel address is given out by Lock alone, where the surface counts as busy.
        description->lpSurface = nullptr;
        return DD_OK;
    }

    HRESULT GetDC(HDC* dc) override {
        if (dc == nullptr) return DDERR_INVALIDPARAMS;
        if (lost_) return DDERR_SURFACELOST;
        if (locked_ || dc_ != nullptr) return DDERR_SURFACEBUSY;
        fitToScreen();
        PixelBufferDescription buffer;
        buffer.pixels = topLeft();
        buffer.width = width_;
        buffer.height = height_;
        buffer.bitCount = bitCount_;
        setMasks(buffer.redMask, buffer.greenMask, buffer.blueMask);
        // Returning before dc_ is set keeps the surface free, so Lock still works after this
        // refusal.
        if (layout_ != SurfaceLayout::Packed) return DDERR_CANTCREATEDC;  // GDI draws packed rows only
        buffer.pitch = pitch_;
        dc_ = createPixelBufferDC(buffer);
        if (dc_ == nullptr) return DDERR_CANTCREATEDC;
        *dc = dc_;
        return DD_OK;
    }

    // Takes back only the context that GetDC gave out. Clearing dc_ lets the next Lock or GetDC
    // in.
    HRESULT ReleaseDC(HDC dc) override {
        if (dc == nullptr || dc != dc_) return DDERR_INVALIDPARAMS;
        DeleteDC(dc_);
        dc_ = nullptr;
        changed_ = true;
        return DD_OK;
    }

    void lose() { lost_ = true; }
    void markChanged() { changed_ = true; }

    // Shows the surface when it changed and nobody is writing to it.
    void presentIfChanged() {
        // A busy surface keeps changed_ set, so its frame is shown by a later call, once the
        // writer has finished.
        if (!changed_ || locked_ || dc_ != nullptr) return;
        changed_ = false;
        FrameView frame;
        frame.width = width_;
        frame.height = height_;
        frame.bitCount = bitCount_;
        if (layout_ == SurfaceLayout::Packed) {
            // The surface's memory is what the screen shows: the backend may keep it as the frame.
            frame.pixels = pixels_->data();
            frame.pitch = pitch_;
            // This pointer shares ownership of the whole vector while pointing at its bytes, so a
            // frame the backend holds outlives a resize or the surface itself.
            backend().presentShared(frame, std::shared_ptr<const uint8_t>(pixels_, pixels_->data()));
        } else {
            // packed_ is overwritten for the next frame, so it goes through present and not
            // presentShared, which may hold on to the memory.
            gatherPacked();
            frame.pixels = packed_.data();
            frame.pitch = width_ * bytesPerPixel();
            backend().present(frame);
        }
    }

private:
    int bytesPerPixel() const { return bitCount_ / 8; }

    // The surface follows the screen: a new screen size (a rotation) gives it new, black pixels.
    void fitToScreen() {
        int width = screenWidth(), height = screenHeight(), bitCount = screenBitCount();
        // An unchanged screen keeps its pixels, so a caller may redraw only parts of the picture.
        // The empty vector of a new surface forces the first allocation.
        if (width == width_ && height == height_ && bitCount == bitCount_ && !pixels_->empty()) return;
        width_ = width;
        height_ = height;
        bitCount_ = bitCount;
        // New memory: a backend may still hold the old pixels as the frame it shows.
        pixels_ = std::make_shared<std::vector<uint8_t>>(
            static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()),
            0);
        int pixel = bytesPerPixel();
        if (layout_ == SurfaceLayout::Packed) {
            xPitch_ = pixel;
            pitch_ = width_ * pixel;
            origin_ = 0;
        } else {
            // Panel rows run down the logical columns: logical (x, y) is panel (height-1-y, x).
            xPitch_ = height_ * pixel;
            // One logical row down is one panel pixel back. At 240 x 320 and 16 bits, xPitch_ is
            // 640, pitch_ is -2 and origin_ is 638; logical (1, 2) lies at 638 - 4 + 640 = 1274,
            // which is panel row 1, column 317.
            pitch_ = -pixel;
            origin_ = static_cast<size_t>(height_ - 1) * static_cast<size_t>(pixel);
        }
    }

    // The address of logical pixel (0, 0), which in the rotated layout is the end of the first
    // panel row and not the start of the memory.
    uint8_t* topLeft() { return pixels_->data() + origin_; }

    void setMasks(DWORD& red, DWORD& green, DWORD& blue) const {
        if (bitCount_ == 16) {
            red = 0xF800;
            green = 0x07E0;
            blue = 0x001F;
        } else {
            red = 0xFF0000;
            green = 0x00FF00;
            blue = 0x0000FF;
        }
    }

    void describe(DDSURFACEDESC& description) {
        // The caller's dwSize is saved across the memset, which clears the whole structure.
        DWORD size = description.dwSize;
        std::memset(&description, 0, sizeof description);
        description.dwSize = size;
        description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_XPITCH |
                              DDSD_LPSURFACE | DDSD_PIXELFORMAT;
        description.dwWidth = static_cast<DWORD>(width_);
        description.dwHeight = static_cast<DWORD>(height_);
        description.lPitch = pitch_;
        description.lXPitch = xPitch_;
        description.lpSurface = topLeft();
        description.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        description.ddpfPixelFormat.dwFlags = DDPF_RGB;
        description.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(bitCount_);
        setMasks(description.ddpfPixelFormat.dwRBitMask, description.ddpfPixelFormat.dwGBitMask,
                 description.ddpfPixelFormat.dwBBitMask);
        description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        description.dwSurfaceSize = static_cast<DWORD>(pixels_->size());
    }

    // Copies the rotated pixels into ordinary left-to-right, top-to-bottom rows. Signed pitches
    // let one address formula serve: a step in x adds xPitch_, a step in y adds the negative
    // pitch_.
    void gatherPacked() {
        int pixel = bytesPerPixel();
        packed_.resize(pixels_->size());
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint8_t* source =
                    topLeft() + static_cast<ptrdiff_t>(y) * pitch_ + static_cast<ptrdiff_t>(x) * xPitch_;
                std::memcpy(packed_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                              static_cast<size_t>(x)) *
                                                 static_cast<size_t>(pixel),
                            source, static_cast<size_t>(pixel));
            }
        }
    }

    SurfaceLayout layout_;
    // Starts at 1 for the caller who receives the new object, so one Release without an AddRef
    // destroys it.
    ULONG references_ = 1;
    std::shared_ptr<std::vector<uint8_t>> pixels_ = std::make_shared<std::vector<uint8_t>>();
    std::vector<uint8_t> packed_;
    int width_ = 0, height_ = 0, bitCount_ = 0;
    LONG pitch_ = 0, xPitch_ = 0;
    size_t origin_ = 0;
    bool locked_ = false;
    bool lost_ = false;
    bool changed_ = false;
    HDC dc_ = nullptr;
};

// Creates the primary surface and answers questions about the display. The surface has its own
// registry entry, so it survives the release of the object that made it.
class DirectDraw : public IDirectDraw {
public:
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) forget(this);
        return left;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD) override {
        // A null window is accepted; any other handle must name an existing window.
        if (window != nullptr && !IsWindow(window)) return DDERR_INVALIDPARAMS;
        return DD_OK;
    }

    // Reports no capabilities: each structure given is zeroed except for its dwSize, and either
    // pointer may be null.
    HRESULT GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps) override {
        for (LPDDCAPS caps : {driverCaps, helCaps}) {
            if (caps == nullptr) continue;
            DWORD size = caps->dwSize;
            std::memset(caps, 0, sizeof *caps);
            caps->dwSize = size;
        }
        return DD_OK;
    }

    HRESULT CreateSurface(LPDDSURFACEDESC description, LPDIRECTDRAWSURFACE* surface, IUnknown*) override {
        if (description == nullptr || surface == nullptr) return DDERR_INVALIDPARAMS;
        *surface = nullptr;
        // Only a primary surface can be made. The result was nulled beforehand, so a refused
        // request leaves no stale pointer with the caller.
        if ((description->dwFlags & DDSD_CAPS) == 0 ||
            (description->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) == 0) {
            return DDERR_INVALIDPARAMS;
        }
        // The primary slot is shared by all DirectDraw objects, so a second one cannot add another
        // primary until the first surface is released for the last time.
        if (objects().primary != nullptr) return DDERR_PRIMARYSURFACEALREADYEXISTS;
        auto created = std::make_shared<PrimarySurface>(nextLayout);
        // Without this entry the object would be destroyed when created goes out of scope, leaving
        // the caller's pointer dangling.
        objects().alive.insert(created);
        objects().primary = created.get();
        *surface = created.get();
        return DD_OK;
    }

    HRESULT RestoreAllSurfaces() override {
        if (objects().primary != nullptr) objects().primary->Restore();
        return DD_OK;
    }

    HRESULT FlipToGDISurface() override { return DD_OK; }

    HRESULT GetDisplayMode(LPDDSURFACEDESC description) override {
        if (description == nullptr) return DDERR_INVALIDPARAMS;
        DWORD size = description->dwSize;
        std::memset(description, 0, sizeof *description);
        description->dwSize = size;
        description->dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
        description->dwWidth = static_cast<DWORD>(screenWidth());
        description->dwHeight = static_cast<DWORD>(screenHeight());
        description->ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        description->ddpfPixelFormat.dwFlags = DDPF_RGB;
        description->ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(screenBitCount());
        return DD_OK;
    }

private:
    ULONG references_ = 1;
};

}  // namespace

// From here on Lock and GetDC answer DDERR_SURFACELOST until the surface is restored; a lock
// already held can still be unlocked.
void loseSurfaces() {
    if (objects().primary != nullptr) objects().primary->lose();
}

void setSurfaceLayout(SurfaceLayout layout) {
    nextLayout = layout;
}

int screenBitCount() {
    // Every setting other than 32 becomes 16, so the masks and pixel sizes above have just two
    // cases to cover.
    return platformOptions().bitCount == 32 ? 32 : 16;
}

void presentPendingFrame() {
    // Several changes between two calls end up in one frame, and a call without a change shows
    // nothing.
    if (objects().primary != nullptr) objects().primary->presentIfChanged();
}

void showSurfaceAgain() {
    // Only marks the surface; the picture appears with the next presentPendingFrame.
    if (objects().primary != nullptr) objects().primary->markChanged();
}

}  // namespace platform

HRESULT DirectDrawCreate(LPGUID, LPDIRECTDRAW* directDraw, IUnknown*) {
    if (directDraw == nullptr) return DDERR_INVALIDPARAMS;
    // Each call makes a separate object with its own count, but all of them share the registry.
    auto created = std::make_shared<platform::DirectDraw>();
    platform::objects().alive.insert(created);
    *directDraw = created.get();
    return DD_OK;
}
