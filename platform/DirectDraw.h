// DirectDraw as the host presents with it: one DirectDraw object, one primary surface whose pixels
// are the screen (RGB565 at 16 bits, XRGB8888 at 32), locked to be written and shown by the
// backend after it is unlocked or its device context released. The objects are counted like the
// handset's COM objects: Release on the last reference destroys them.
#pragma once

#include "platform/WinTypes.h"

struct GUID;
typedef GUID* LPGUID;
struct IUnknown;

struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};

struct DDSCAPS {
    DWORD dwCaps;
};

struct DDSURFACEDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;   // bytes from one row to the next (may be negative)
    LONG lXPitch;  // bytes from one pixel to the next in a row (may be negative)
    DWORD dwBackBufferCount;
    DWORD dwRefreshRate;
    LPVOID lpSurface;  // the top-left pixel
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
    DWORD dwSurfaceSize;
};
typedef DDSURFACEDESC* LPDDSURFACEDESC;

struct DDCAPS {
    DWORD dwSize;
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwPalCaps;
    DWORD dwVidMemTotal;
    DWORD dwVidMemFree;
};
typedef DDCAPS* LPDDCAPS;

constexpr DWORD DDSD_CAPS = 0x00000001;
constexpr DWORD DDSD_HEIGHT = 0x00000002;
constexpr DWORD DDSD_WIDTH = 0x00000004;
constexpr DWORD DDSD_PITCH = 0x00000008;
constexpr DWORD DDSD_XPITCH = 0x00000010;
constexpr DWORD DDSD_LPSURFACE = 0x00000800;
constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000040;
constexpr DWORD DDPF_RGB = 0x00000040;
constexpr DWORD DDLOCK_WAITNOTBUSY = 0x00000008;
constexpr DWORD DDSCL_NORMAL = 0x00000008;
constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_INVALIDOBJECT = static_cast<HRESULT>(0x88760082u);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x88760248u);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = static_cast<HRESULT>(0x88760234u);
constexpr HRESULT DDERR_CANTCREATEDC = static_cast<HRESULT>(0x8876022Au);

class IDirectDrawSurface {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Locks the whole surface (rect must be null) and describes its pixels; DDERR_SURFACELOST
    // until Restore when its memory was lost, DDERR_SURFACEBUSY while locked or its DC is out.
    virtual HRESULT Lock(LPRECT rect, LPDDSURFACEDESC description, DWORD flags, HANDLE event) = 0;
    virtual HRESULT Unlock(LPRECT rect) = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT IsLost() = 0;
    virtual HRESULT GetSurfaceDesc(LPDDSURFACEDESC description) = 0;
    // A device context that draws into the surface (GDI calls), given back with ReleaseDC.
    virtual HRESULT GetDC(HDC* dc) = 0;
    virtual HRESULT ReleaseDC(HDC dc) = 0;

protected:
    virtual ~IDirectDrawSurface() = default;
};
typedef IDirectDrawSurface* LPDIRECTDRAWSURFACE;

class IDirectDraw {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps) = 0;
    // Only the primary surface (DDSD_CAPS with DDSCAPS_PRIMARYSURFACE) can be created, once at a time.
    virtual HRESULT CreateSurface(LPDDSURFACEDESC description, LPDIRECTDRAWSURFACE* surface,
                                  IUnknown* outer) = 0;
    virtual HRESULT RestoreAllSurfaces() = 0;
    virtual HRESULT FlipToGDISurface() = 0;
    virtual HRESULT GetDisplayMode(LPDDSURFACEDESC description) = 0;

protected:
    virtual ~IDirectDraw() = default;
};
typedef IDirectDraw* LPDIRECTDRAW;

HRESULT DirectDrawCreate(LPGUID driver, LPDIRECTDRAW* directDraw, IUnknown* outer);

namespace platform {

// Test hooks: the primary surface loses its memory (Lock answers DDERR_SURFACELOST until
// Restore); the memory layout of surfaces created from now on: packed rows, or the panel of a
// display turned a quarter clockwise (the pixel step is a whole panel row, the row step minus one
// pixel), as on a handset in landscape.
void loseSurfaces();
enum class SurfaceLayout { Packed, RotatedClockwise };
void setSurfaceLayout(SurfaceLayout layout);
// The bit count of the screen (16 or 32), from --depth.
int screenBitCount();

}  // namespace platform
