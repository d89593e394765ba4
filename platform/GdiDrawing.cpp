// Device contexts, object selection, DIB sections, brushes and rectangle fills.
#include <cstring>
#include <mutex>

#include "platform/Gdi.h"
#include "platform/GdiObjects.h"
#include "platform/LastError.h"

using platform::DeviceContext;
using platform::GdiBitmap;
using platform::GdiBrush;
using platform::GdiFont;
using platform::GdiPen;

namespace {

// DIB sections larger than this are refused rather than allocated.
constexpr uint64_t kLargestBitmapBytes = uint64_t{256} << 20;

// Builds a DC with its default selections in place, so that the first SelectObject of a kind has a
// previous handle to answer. Callers hold gdiLock. The first call also makes the stock objects,
// and making the system font takes the lock again through CreateFontIndirectW, which only a
// recursive mutex permits. Every slot is filled through selectInto, because a plain assignment
// would leave the selection counts wrong.
std::shared_ptr<DeviceContext> makeContext(DeviceContext::Kind kind) {
    auto dc = std::make_shared<DeviceContext>(kind);
    // When the font cannot be made, both the handle and the object are null: the DC is still
    // created, its font slot stays empty, and text calls on it fail until a font is selected.
    platform::selectInto(dc->font, platform::stockObject(SYSTEM_FONT),
                         platform::findGdiObjectAs<GdiFont>(platform::stockObject(SYSTEM_FONT)));
    platform::selectInto(dc->brush, platform::stockObject(WHITE_BRUSH),
                         platform::findGdiObjectAs<GdiBrush>(platform::stockObject(WHITE_BRUSH)));
    platform::selectInto(dc->pen, platform::stockObject(BLACK_PEN),
                         platform::findGdiObjectAs<GdiPen>(platform::stockObject(BLACK_PEN)));
    // The other kinds keep an empty bitmap slot. The stock bitmap has no pixels, so target()
    // answers null and drawing leaves no trace until a DIB section is selected.
    if (kind == DeviceContext::Kind::Memory) {
        HGDIOBJ stockBitmap = platform::stockObject(platform::kDefaultBitmapStock);
        platform::selectInto(dc->bitmap, stockBitmap, platform::findGdiObjectAs<GdiBitmap>(stockBitmap));
    }
    return dc;
}

// The pixel format of a DIB header, or an unusable format.
platform::PixelFormat formatOf(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    platform::PixelFormat format;
    // Whole bytes per pixel: 16 bits give 2, 24 give 3, 32 give 4. The last branch resets it to 0
    // for each combination of depth and compression not accepted here.
    format.bytesPerPixel = header.biBitCount / 8;
    if (header.biCompression == BI_BITFIELDS && (header.biBitCount == 16 || header.biBitCount == 32)) {
        // The masks sit right after the basic 40-byte header: following it, or inside a longer one.
        DWORD masks[3];
        // bmiColors declares one entry only, so the three masks are copied by byte offset from the
        // start of the structure instead of by index.
        std::memcpy(masks, reinterpret_cast<const BYTE*>(&info) + sizeof(BITMAPINFOHEADER), sizeof masks);
        format.redMask = masks[0];
        format.greenMask = masks[1];
        format.blueMask = masks[2];
    } else if (header.biCompression == BI_RGB && header.biBitCount == 16) {
        // Five bits per colour with the top bit unused: white is 0x7FFF.
        format.redMask = 0x7C00;
        format.greenMask = 0x03E0;
        format.blueMask = 0x001F;
    } else if (header.biCompression == BI_RGB && (header.biBitCount == 24 || header.biBitCount == 32)) {
        format.redMask = 0xFF0000;
        format.greenMask = 0x00FF00;
        format.blueMask = 0x0000FF;
    } else {
        // BI_BITFIELDS with 24 bits ends here too, as do palette depths such as 8 bits.
        format.bytesPerPixel = 0;
    }
    return format;
}

}  // namespace

HDC GetDC(HWND /*window*/) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    return platform::registerDeviceContext(makeContext(DeviceContext::Kind::Screen));
}

// Frees a DC of whatever kind, exactly as DeleteDC does, but reports an unknown handle by 0 alone,
// without setting the last error.
int ReleaseDC(HWND /*window*/, HDC dc) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    return platform::unregisterDeviceContext(dc) ? 1 : 0;
}

HDC CreateCompatibleDC(HDC /*dc*/) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    return platform::registerDeviceContext(makeContext(DeviceContext::Kind::Memory));
}

BOOL DeleteDC(HDC dc) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    // Removing the table entry drops the table's reference. Once the context is destroyed, its
    // destructor lowers the selection counts of what it held, and those objects can then be
    // deleted.
    if (platform::unregisterDeviceContext(dc)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HDC platform::createPixelBufferDC(const PixelBufferDescription& buffer) {
    PixelFormat format;
    format.bytesPerPixel = buffer.bitCount / 8;
    format.redMask = buffer.redMask;
    format.greenMask = buffer.greenMask;
    format.blueMask = buffer.blueMask;
    // The pitch is widened to 64 bits before it is negated, so even the smallest LONG has a
    // magnitude. That magnitude must hold a full row: a width of 240 at 16 bits needs at least 480
    // bytes, whichever way the rows run.
    bool usable = buffer.pixels != nullptr && buffer.width > 0 && buffer.height > 0 &&
                  (buffer.bitCount == 16 || buffer.bitCount == 32) && format.isUsable() &&
                  static_cast<int64_t>(buffer.pitch < 0 ? -int64_t{buffer.pitch} : buffer.pitch) >=
                      int64_t{buffer.width} * format.bytesPerPixel;
    if (!usable) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    auto dc = makeContext(DeviceContext::Kind::PixelBuffer);
    // Only the pointer and the layout are kept, so drawing goes straight to the caller's memory.
    // SelectObject refuses bitmaps for this kind, which means the target cannot be switched later.
    dc->borrowed =
        PixelBuffer(static_cast<uint8_t*>(buffer.pixels), buffer.width, buffer.height, buffer.pitch, format);
    return registerDeviceContext(std::move(dc));
}

// The object's own class decides which slot it goes into, so callers pass no kind. The answered
// handle is what they select again to restore the DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    std::shared_ptr<platform::GdiObject> found = platform::findGdiObject(object);
    if (!context || !found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (auto font = std::dynamic_pointer_cast<GdiFont>(found))
        return platform::selectInto(context->font, object, font);
    if (auto brush = std::dynamic_pointer_cast<GdiBrush>(found)) {
        return platform::selectInto(context->brush, object, brush);
    }
    if (auto pen = std::dynamic_pointer_cast<GdiPen>(found))
        return platform::selectInto(context->pen, object, pen);
    // The count must be 0 for a bitmap new to this DC. Selecting the bitmap the DC already holds
    // is allowed: selectInto lowers its count from 1 to 0 and raises it again. The stock bitmap is
    // shared by all memory DCs, so its count is not considered.
    if (auto bitmap = std::dynamic_pointer_cast<GdiBitmap>(found)) {
        // A bitmap goes into one memory DC at a time.
        bool selectable = context->kind == DeviceContext::Kind::Memory &&
                          (bitmap->selections == 0 || bitmap->isStock || context->bitmap.object == bitmap);
        if (!selectable) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return platform::selectInto(context->bitmap, object, bitmap);
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<platform::GdiObject> found = platform::findGdiObject(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Tested before the count, since stock objects are normally selected somewhere: deleting one
    // reports success and changes nothing.
    if (found->isStock) return TRUE;
    if (found->selections > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    platform::unregisterGdiObject(object);
    return TRUE;
}

HGDIOBJ GetStockObject(int which) {
    // This number is internal to the stock table; callers can still meet the bitmap's handle as
    // the previous object when they select their first bitmap.
    if (which == platform::kDefaultBitmapStock) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    return platform::stockObject(which);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    if (!context) return CLR_INVALID;
    COLORREF previous = context->textColor;
    // The high byte is dropped, so a stored colour can never equal CLR_INVALID and a later call's
    // answer is not mistaken for a failure.
    context->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    if (!context) return CLR_INVALID;
    COLORREF previous = context->backgroundColor;
    context->backgroundColor = color & 0xFFFFFF;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    // 0 is neither of the two modes, so it tells a failure apart from a previous mode.
    if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
    // Cleared first, so that every failure below leaves the caller a null pointer.
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    platform::PixelFormat format = formatOf(*info);
    // INT32_MIN is excluded because its negation, needed below for a top-down height, does not fit
    // a LONG.
    bool valid = header.biSize >= sizeof(BITMAPINFOHEADER) && header.biPlanes == 1 && header.biWidth > 0 &&
                 header.biHeight != 0 && header.biHeight != INT32_MIN && format.isUsable();
    if (!valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool topDown = header.biHeight < 0;
    LONG height = topDown ? -header.biHeight : header.biHeight;
    // Bits per row rounded up to whole 32-bit units, in bytes: 3 pixels of 24 bits are 72 bits,
    // (72 + 31) / 32 = 3 units, so 12 bytes.
    uint64_t stride = (static_cast<uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
    // The widest accepted row is just under 2^33 bytes and the height is below 2^31, so the
    // product cannot wrap in 64 bits and slip under the limit.
    if (stride * static_cast<uint64_t>(height) > kLargestBitmapBytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bitmap = std::make_shared<GdiBitmap>();
    bitmap->storage.assign(stride * height, 0);
    uint8_t* storage = bitmap->storage.data();
    // A bottom-up bitmap keeps its bottom row first in memory: its top row is the last one.
    uint8_t* topRow = topDown ? storage : storage + stride * (height - 1);
    // With 4 rows of 12 bytes, a bottom-up bitmap starts drawing at byte 36 and steps by -12,
    // while *bits still answers byte 0.
    ptrdiff_t rowStep = topDown ? static_cast<ptrdiff_t>(stride) : -static_cast<ptrdiff_t>(stride);
    bitmap->pixels = platform::PixelBuffer(topRow, header.biWidth, height, rowStep, format);
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    HGDIOBJ handle = platform::registerGdiObject(bitmap);
    if (bits != nullptr) *bits = storage;
    return static_cast<HBITMAP>(handle);
}

// The brush is filled in before the lock is taken: no other thread can reach it until it has a
// handle.
HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_shared<GdiBrush>();
    brush->color = color & 0xFFFFFF;
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    return static_cast<HBRUSH>(platform::registerGdiObject(brush));
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    std::shared_ptr<GdiBrush> fill = platform::findGdiObjectAs<GdiBrush>(brush);
    if (!context || !fill || rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    platform::PixelBuffer* target = context->target();
    // A hollow brush or a DC without pixels paints nothing, yet the call still answers success.
    // The colour is encoded for the target's own format, so one brush serves targets of different
    // depths.
    if (target != nullptr && !fill->hollow) {
        target->fill(rect->left, rect->top, rect->right, rect->bottom, target->format().encode(fill->color));
    }
    return 1;
}
