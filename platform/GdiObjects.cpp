/*
 * Keeps the process-wide tables that turn handle values into objects and device contexts. The
 * tables own their entries through shared_ptr and lookups give out a further reference, so an
 * entry removed during use lives on until its last holder lets go. Stock objects are ordinary
 * table entries whose handles are also remembered by number. The lookup and registration functions
 * take no lock of their own; the GDI calls hold gdiLock around them.
 */
#include "platform/GdiObjects.h"

#include <unordered_map>

namespace platform {

namespace {

struct GdiTables {
    std::unordered_map<uintptr_t, std::shared_ptr<GdiObject>> objects;
    std::unordered_map<uintptr_t, std::shared_ptr<DeviceContext>> contexts;
    // Handles only; the objects themselves are owned by `objects`. A number is entered once its
    // object has been made.
    std::unordered_map<int, HGDIOBJ> stock;
    // One counter for objects and DCs: no handle value is ever used twice, and none equals a
    // kernel handle (those count up from far lower), so a handle of the wrong kind finds nothing.
    uintptr_t nextValue = 0x40000000;

    uintptr_t takeValue() {
        uintptr_t value = nextValue;
        nextValue += 4;
        return value;
    }
};

GdiTables& tables() {
    static GdiTables instance;
    return instance;
}

uintptr_t valueOf(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

std::shared_ptr<GdiObject> makeStockObject(int which) {
    auto brush = [](COLORREF color, bool hollow) {
        auto made = std::make_shared<GdiBrush>();
        made->color = color;
        made->hollow = hollow;
        return made;
    };
    auto pen = [](COLORREF color, bool hollow) {
        auto made = std::make_shared<GdiPen>();
        made->color = color;
        made->hollow = hollow;
        return made;
    };
    switch (which) {
        case WHITE_BRUSH:
            return brush(RGB(255, 255, 255), false);
        case LTGRAY_BRUSH:
            return brush(RGB(192, 192, 192), false);
        case GRAY_BRUSH:
            return brush(RGB(128, 128, 128), false);
        case DKGRAY_BRUSH:
            return brush(RGB(64, 64, 64), false);
        case BLACK_BRUSH:
            return brush(RGB(0, 0, 0), false);
        case NULL_BRUSH:
            return brush(0, true);
        case WHITE_PEN:
            return pen(RGB(255, 255, 255), false);
        case BLACK_PEN:
            return pen(RGB(0, 0, 0), false);
        case NULL_PEN:
            return pen(0, true);
        case kDefaultBitmapStock:
            return std::make_shared<GdiBitmap>();
        default:
            return nullptr;
    }
}

}  // namespace

std::recursive_mutex& gdiLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Empties each slot through selectInto, since releasing the shared_ptr members alone would leave
// the objects' counts raised and DeleteObject would refuse them from then on.
DeviceContext::~DeviceContext() {
    selectInto(font, nullptr, std::shared_ptr<GdiFont>());
    selectInto(bitmap, nullptr, std::shared_ptr<GdiBitmap>());
    selectInto(brush, nullptr, std::shared_ptr<GdiBrush>());
    selectInto(pen, nullptr, std::shared_ptr<GdiPen>());
}

PixelBuffer* DeviceContext::target() {
    // Answers a pointer into the DC or its selected bitmap, so it holds only while that DC lives
    // and the selection is unchanged.
    if (kind == Kind::PixelBuffer) return borrowed.hasPixels() ? &borrowed : nullptr;
    if (kind == Kind::Memory && bitmap.object && bitmap.object->pixels.hasPixels())
        return &bitmap.object->pixels;
    return nullptr;
}

HGDIOBJ registerGdiObject(std::shared_ptr<GdiObject> object) {
    if (!object) return nullptr;
    GdiTables& table = tables();
    uintptr_t value = table.takeValue();
    // The value was taken from the counter just before, so the key is new and emplace always
    // inserts.
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<GdiObject> findGdiObject(HGDIOBJ handle) {
    GdiTables& table = tables();
    auto found = table.objects.find(valueOf(handle));
    return found == table.objects.end() ? nullptr : found->second;
}

bool unregisterGdiObject(HGDIOBJ handle) {
    return tables().objects.erase(valueOf(handle)) != 0;
}

HDC registerDeviceContext(std::shared_ptr<DeviceContext> dc) {
    if (!dc) return nullptr;
    GdiTables& table = tables();
    uintptr_t value = table.takeValue();
    table.contexts.emplace(value, std::move(dc));
    return reinterpret_cast<HDC>(value);
}

std::shared_ptr<DeviceContext> findDeviceContext(HDC handle) {
    GdiTables& table = tables();
    auto found = table.contexts.find(valueOf(handle));
    return found == table.contexts.end() ? nullptr : found->second;
}

bool unregisterDeviceContext(HDC handle) {
    return tables().contexts.erase(valueOf(handle)) != 0;
}

// Makes the object on the first request and answers the same handle afterwards. A failure is not
// remembered, so a font that could not be loaded is tried again at the next request.
HGDIOBJ stockObject(int which) {
    GdiTables& table = tables();
    auto found = table.stock.find(which);
    if (found != table.stock.end()) return found->second;
    std::shared_ptr<GdiObject> object;
    if (which == SYSTEM_FONT || which == DEFAULT_GUI_FONT) {
        LOGFONTW zero{};
        HFONT font = CreateFontIndirectW(&zero);
        object = findGdiObject(font);
        // CreateFontIndirectW has already registered the font. That handle is withdrawn while
        // `object` keeps the font alive, and the font gets its lasting handle below like the other
        // stock objects.
        if (object) unregisterGdiObject(font);
    } else {
        object = makeStockObject(which);
    }
    if (!object) return nullptr;
    // Marked before the handle is given out, so DeleteObject never sees it as deletable.
    object->isStock = true;
    HGDIOBJ handle = registerGdiObject(std::move(object));
    table.stock.emplace(which, handle);
    return handle;
}

}  // namespace platform
