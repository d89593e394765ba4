// The GDI objects behind HFONT, HBITMAP, HBRUSH, HPEN and HDC handles, and the table that maps
// handles to them. Like kernel handles, GDI handles are table keys, never pointers.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/Gdi.h"
#include "platform/PixelBuffer.h"
#include "platform/Typeface.h"

namespace platform {

class GdiObject {
public:
    virtual ~GdiObject() = default;
    bool isStock = false;
    int selections = 0;  // how many DCs have it selected; such an object cannot be deleted
};

class GdiFont : public GdiObject {
public:
    LOGFONTW logFont{};
    std::shared_ptr<Typeface> typeface;
};

class GdiBitmap : public GdiObject {
public:
    std::vector<uint8_t> storage;  // the DIB section's own pixels (empty for the stock bitmap)
    PixelBuffer pixels;
};

class GdiBrush : public GdiObject {
public:
    COLORREF color = 0;
    bool hollow = false;
};

class GdiPen : public GdiObject {
public:
    COLORREF color = 0;
    bool hollow = false;
};

// One selected object of a kind: its handle (answered by the next SelectObject) and the object,
// kept alive while selected.
template <class T>
struct Selection {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<T> object;
};

class DeviceContext {
public:
    enum class Kind { Screen, Memory, PixelBuffer };

    explicit DeviceContext(Kind kind) : kind(kind) {}
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // The pixels drawing goes to: the selected DIB section, the borrowed buffer, or none.
    PixelBuffer* target();

    Kind kind;
    PixelBuffer borrowed;
    Selection<GdiFont> font;
    Selection<GdiBitmap> bitmap;
    Selection<GdiBrush> brush;
    Selection<GdiPen> pen;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
};

// Serialises every GDI call.
std::recursive_mutex& gdiLock();

HGDIOBJ registerGdiObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> findGdiObject(HGDIOBJ handle);
bool unregisterGdiObject(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> findGdiObjectAs(HGDIOBJ handle) {
    return std::dynamic_pointer_cast<T>(findGdiObject(handle));
}

HDC registerDeviceContext(std::shared_ptr<DeviceContext> dc);
std::shared_ptr<DeviceContext> findDeviceContext(HDC handle);
bool unregisterDeviceContext(HDC handle);

// Stock objects, made on first use: the GetStockObject kinds and the empty 1x1 bitmap every new
// memory DC starts with.
constexpr int kDefaultBitmapStock = 1000;
HGDIOBJ stockObject(int which);

// Puts an object in a DC's slot of its kind; answers the handle it replaced.
template <class T>
HGDIOBJ selectInto(Selection<T>& slot, HGDIOBJ handle, std::shared_ptr<T> object) {
    HGDIOBJ previous = slot.handle;
    if (slot.object) --slot.object->selections;
    slot.handle = handle;
    slot.object = std::move(object);
    if (slot.object) ++slot.object->selections;
    return previous;
}

}  // namespace platform
