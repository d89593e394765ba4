// The screen: the DirectDraw object and its primary surface, into which each finished frame of the
// game canvas is copied. There is no back buffer and no flip; every present writes straight into
// the visible surface. It is the display classes' ScreenPresenter.
#pragma once

#include <cstdint>

#include "host/graphics/ScreenPresenter.h"
#include "platform/DirectDraw.h"
#include "platform/Windows.h"

class DirectDrawScreen final : public ScreenPresenter {
public:
    // The singleton, made uninitialised when there is none.
    static DirectDrawScreen& instance();
    // Deletes the singleton: releases the surface, gives the screen back to GDI and releases the
    // DirectDraw object.
    static void release();
    static bool exists();

    DirectDrawScreen() = default;
    ~DirectDrawScreen() override;

    // Creates the DirectDraw object and the primary surface for the window and reads the surface's
    // pixel depth. Answers DD_OK or the failing DirectDraw result.
    HRESULT init(HWND window);
    // Copies a frame buffer (rows of `width` pixels packed one after another, `height` rows) to the
    // surface and marks the top-left pixel. Answers DD_OK or the failing DirectDraw result; does
    // nothing while there is no surface. Only a buffer as wide as the surface is copied.
    HRESULT presentFrame(int32_t width, int32_t height, const void* pixels);

    // ScreenPresenter: the callers do not look at the result; the next frame tries again.
    int32_t bitCount() override { return bitCount_; }
    void present(int32_t width, int32_t height, const void* pixels) override {
        presentFrame(width, height, pixels);
    }
    // The surface still shows this frame when it was the last one presented whole and the surface
    // kept its memory since: then nothing is copied, so a screen on which nothing moves rests.
    void presentUnchanged(int32_t width, int32_t height, const void* pixels) override;

private:
    // Locks the whole surface, restoring its memory when it was lost. A lock that keeps failing
    // for another reason is given up after a bounded number of tries.
    HRESULT lockSurface(DDSURFACEDESC& description);
    void copyFrame(const DDSURFACEDESC& surface, int32_t width, int32_t height, const void* pixels) const;
    HRESULT markTopLeftPixel();

    // The frame buffer of the last present that went through completely; cleared by any other.
    struct ShownFrame {
        const void* pixels = nullptr;
        int32_t width = 0;
        int32_t height = 0;
    };
    ShownFrame shown_;

    IDirectDraw* directDraw_ = nullptr;
    IDirectDrawSurface* primarySurface_ = nullptr;
    int32_t bitCount_ = 0;
};
