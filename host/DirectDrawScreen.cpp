/*
 * Puts finished frames straight into the visible surface: lock, copy, unlock, then a GDI fill that
 * marks the corner pixel. A present does nothing until init has made the surface, and init also
 * reads the depth from which copyFrame takes its pixel size. presentFrame records the buffer's
 * address and size in shown_ once its steps have succeeded, and presentUnchanged compares against
 * that record to decide whether a new present is needed.
 */
#include "host/DirectDrawScreen.h"

#include <algorithm>
#include <cstring>

#include "platform/Gdi.h"

namespace {

// A lock that fails for a reason other than lost memory is tried again at once, this many times.
constexpr int kMaxLockAttempts = 64;
// The colour of the top-left pixel after every present.
constexpr COLORREF kMarkerColour = 0x010101;

Ref<DirectDrawScreen>& singleton() {
    static Ref<DirectDrawScreen> screen;
    return screen;
}

// DirectDraw checks dwSize on each call that takes a description, so it must be set first; all
// other fields start at zero.
DDSURFACEDESC emptyDescription() {
    DDSURFACEDESC description{};
    description.dwSize = sizeof(DDSURFACEDESC);
    return description;
}

// Answers 0 for any other depth, including the 0 that bitCount_ holds until init has read it;
// copyFrame then copies nothing.
int bytesPerPixel(int32_t bitCount) {
    if (bitCount == 16) return 2;
    if (bitCount == 24 || bitCount == 32) return 4;
    return 0;
}

}  // namespace

DirectDrawScreen& DirectDrawScreen::instance() {
    Ref<DirectDrawScreen>& screen = singleton();
    if (!screen) screen = makeRef<DirectDrawScreen>();
    return *screen;
}

// The destructor runs once no other Ref holds the screen, so releaseScreen withdraws the presenter
// before calling this.
void DirectDrawScreen::release() {
    singleton().clear();
}

bool DirectDrawScreen::exists() {
    return static_cast<bool>(singleton());
}

// The surface goes before the object that created it. The null checks cover an init that stopped
// halfway or never ran.
DirectDrawScreen::~DirectDrawScreen() {
    if (primarySurface_ != nullptr) primarySurface_->Release();
    primarySurface_ = nullptr;
    if (directDraw_ != nullptr) {
        directDraw_->FlipToGDISurface();
        directDraw_->Release();
    }
    directDraw_ = nullptr;
}

HRESULT DirectDrawScreen::init(HWND window) {
    HRESULT result = DirectDrawCreate(nullptr, &directDraw_, nullptr);
    if (FAILED(result)) return result;
    result = directDraw_->SetCooperativeLevel(window, 0);
    if (FAILED(result)) return result;

    DDSURFACEDESC primary = emptyDescription();
    primary.dwFlags = DDSD_CAPS;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    result = directDraw_->CreateSurface(&primary, &primarySurface_, nullptr);
    if (FAILED(result)) return result;
    result = directDraw_->RestoreAllSurfaces();
    if (FAILED(result)) return result;

    // The depth comes from the description a lock fills in, so the surface is locked once here and
    // unlocked without a pixel being written.
    DDSURFACEDESC locked = emptyDescription();
    result = lockSurface(locked);
    if (FAILED(result)) return result;
    bitCount_ = static_cast<int32_t>(locked.ddpfPixelFormat.dwRGBBitCount);
    primarySurface_->Unlock(nullptr);
    return DD_OK;
}

HRESULT DirectDrawScreen::lockSurface(DDSURFACEDESC& description) {
    HRESULT result = DDERR_GENERIC;
    for (int attempt = 0; attempt < kMaxLockAttempts; ++attempt) {
        // Filled afresh for each try, so nothing left by a failed Lock reaches the next one.
        description = emptyDescription();
        result = primarySurface_->Lock(nullptr, &description, DDLOCK_WAITNOTBUSY, nullptr);
        if (SUCCEEDED(result)) return result;
        // After a successful restore the loop locks again, and this counts as one of the tries. A
        // failed restore ends the loop at once with its own error.
        if (result == DDERR_SURFACELOST) {
            HRESULT restored = primarySurface_->Restore();
            if (FAILED(restored)) return restored;
        }
    }
    return result;
}

HRESULT DirectDrawScreen::presentFrame(int32_t width, int32_t height, const void* pixels) {
    // Cleared before anything can fail, so an early return leaves no frame recorded and the next
    // presentUnchanged does a full present.
    shown_ = ShownFrame{};
    if (primarySurface_ == nullptr) return DD_OK;
    DDSURFACEDESC surface = emptyDescription();
    HRESULT result = lockSurface(surface);
    if (FAILED(result)) return result;
    if (pixels != nullptr && width == static_cast<int32_t>(surface.dwWidth))
        copyFrame(surface, width, height, pixels);
    result = primarySurface_->Unlock(nullptr);
    if (FAILED(result)) return result;
    // Must follow the Unlock, because GetDC fails on a surface that is still locked.
    result = markTopLeftPixel();
    if (SUCCEEDED(result)) shown_ = ShownFrame{pixels, width, height};
    return result;
}

void DirectDrawScreen::presentUnchanged(int32_t width, int32_t height, const void* pixels) {
    // Compares the buffer's address and size, not its contents: a caller that has drawn into the
    // same buffer must use present instead. IsLost is asked last, and a lost surface leads to a
    // full present, whose lock restores it.
    const bool stillShown = primarySurface_ != nullptr && pixels != nullptr && shown_.pixels == pixels &&
                            shown_.width == width && shown_.height == height &&
                            primarySurface_->IsLost() == DD_OK;
    if (!stillShown) presentFrame(width, height, pixels);
}

void DirectDrawScreen::copyFrame(const DDSURFACEDESC& surface, int32_t width, int32_t height,
                                 const void* pixels) const {
    const int pixelBytes = bytesPerPixel(bitCount_);
    if (pixelBytes == 0 || surface.lpSurface == nullptr || width <= 0) return;
    // As many rows as the surface has, but never more than the frame buffer holds.
    const int32_t rows = std::min(static_cast<int32_t>(surface.dwHeight), std::max(height, 0));
    const auto* source = static_cast<const uint8_t*>(pixels);
    auto* target = static_cast<uint8_t*>(surface.lpSurface);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(pixelBytes);

    if (surface.lXPitch == pixelBytes) {
        // With 240 pixels of 2 bytes a row takes 480 bytes. A pitch of 480 allows a single copy; a
        // pitch of 512 goes row by row and leaves the last 32 bytes of each surface row alone.
        if (surface.lPitch == static_cast<LONG>(rowBytes)) {
            std::memcpy(target, source, rowBytes * static_cast<size_t>(rows));
            return;
        }
        for (int32_t row = 0; row < rows; ++row) {
            std::memcpy(target + static_cast<ptrdiff_t>(row) * surface.lPitch, source + row * rowBytes,
                        rowBytes);
        }
        return;
    }
    // Another pixel step (a rotated panel, possibly stepping backwards): pixel by pixel.
    for (int32_t row = 0; row < rows; ++row) {
        // The offsets are signed, since either pitch may be negative. With lPitch 2 and lXPitch
        // -480, the pixel at row 1, column 3 lies at 2 - 1440 = -1438 bytes from lpSurface.
        uint8_t* targetPixel = target + static_cast<ptrdiff_t>(row) * surface.lPitch;
        const uint8_t* sourcePixel = source + row * rowBytes;
        for (int32_t column = 0; column < width; ++column) {
            std::memcpy(targetPixel, sourcePixel, static_cast<size_t>(pixelBytes));
            targetPixel += surface.lXPitch;
            sourcePixel += pixelBytes;
        }
    }
}

HRESULT DirectDrawScreen::markTopLeftPixel() {
    HDC dc = nullptr;
    HRESULT result = primarySurface_->GetDC(&dc);
    if (FAILED(result)) return result;
    const RECT topLeft{0, 0, 1, 1};
    HBRUSH brush = CreateSolidBrush(kMarkerColour);
    FillRect(dc, &topLeft, brush);
    DeleteObject(brush);
    // The device context must be given back before the surface can be locked again. A failure here
    // also keeps presentFrame from recording the frame.
    return primarySurface_->ReleaseDC(dc);
}
