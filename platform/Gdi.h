// GDI calls for system-font text and simple fills: fonts, device contexts, DIB sections, brushes.
//
// Text is rendered with FreeType from DejaVu Sans (regular, bold, oblique, bold oblique), one face
// per style at the requested pixel size, without kerning; a character the face lacks is drawn and
// measured as the face's missing-glyph shape. Glyphs are hinted and rendered monochrome (every
// pixel is fully text colour or untouched), so drawings are exactly repeatable and never blend
// with the background. Measuring and drawing load glyphs with the same settings, so a string
// drawn at x covers the advance from x to x + its measured extent.
//
// All calls may be made from any thread; they are serialised internally.
#pragma once

#include "platform/WinTypes.h"

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    LONG lfHeight;  // > 0: cell height (ascent + descent); < 0: character (em) height; 0: default
    LONG lfWidth;   // not used: glyphs keep their own proportions
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;  // FW_SEMIBOLD and above select the bold face
    BYTE lfItalic;  // nonzero selects the oblique face
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];  // not used: every request gets DejaVu Sans
};
typedef LOGFONTW* LPLOGFONTW;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICW* LPTEXTMETRICW;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // > 0: rows stored bottom-up; < 0: rows stored top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// With BI_BITFIELDS the red, green and blue masks follow the header as three DWORDs; the caller
// provides the room for them.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawTextW formats. Vertical placement (DT_VCENTER, DT_BOTTOM) applies to DT_SINGLELINE text
// only; other text starts at the top. Without DT_NOPREFIX, "&x" draws x underlined and "&&" draws
// one "&", as on the handset; measuring calls never treat "&" specially.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;  // accepted, lines are not broken at words
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_EXPANDTABS = 0x40;  // accepted, tabs are drawn as characters
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Stock objects; they are never deleted.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Fonts. SYSTEM_FONT and DEFAULT_GUI_FONT are the font of an all-zero LOGFONTW.
HFONT CreateFontIndirectW(const LOGFONTW* logFont);
BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
// Extent of count characters in the DC's font: size->cx the sum of their advances, size->cy the
// font's tmHeight. With fitCount, *fitCount receives how many leading characters fit in
// maxExtent; partialExtents (count entries) receives the extent up to and including each
// character (both halves of a surrogate pair hold the extent after the pair).
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, LPINT fitCount,
                           LPINT partialExtents, LPSIZE size);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);

// Device contexts. GetDC answers a DC without pixels (for measuring) whatever the window;
// CreateCompatibleDC answers a memory DC, which draws into the DIB section selected into it.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Answers the object of the same kind selected before, or null when either handle is unknown or
// the object cannot be selected into that DC (a bitmap into a DC without its own pixels).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an unknown handle or an object still selected into a DC; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);

// A bitmap of 16, 24 or 32 bits per pixel, uncompressed (16 bits: 5-5-5) or with BI_BITFIELDS
// masks (16 or 32 bits), rows padded to 4 bytes. Its zeroed pixels are answered in *bits and stay
// valid until the bitmap is deleted. Null for an empty or oversized bitmap or an unsupported
// format; file-mapping sections are not supported.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

HBRUSH CreateSolidBrush(COLORREF color);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Draws text into rect (see the DT_ formats); answers the height of the text drawn, or 0 on
// failure. count -1 means the text ends at its zero character.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);

namespace platform {

// Pixels owned by someone else (a display surface) that a DC can draw into. `pitch` is the byte
// distance from one row to the next, negative for rows stored bottom-up (then `pixels` points at
// the top row). Masks give each colour's bits in a pixel of bitCount 16 or 32.
struct PixelBufferDescription {
    void* pixels = nullptr;
    LONG width = 0;
    LONG height = 0;
    LONG pitch = 0;
    int bitCount = 0;
    DWORD redMask = 0;
    DWORD greenMask = 0;
    DWORD blueMask = 0;
};

// A DC over the pixels (for the display surface's GetDC); free it with DeleteDC or ReleaseDC
// before the pixels go. Null for an unusable description.
HDC createPixelBufferDC(const PixelBufferDescription& buffer);

// Folder holding DejaVuSans.ttf and its bold and oblique styles. Fonts created afterwards use it.
void setFontDirectory(const char* folder);

// The em height in pixels of the font of an all-zero LOGFONTW.
constexpr int kDefaultFontEmPixels = 18;

}  // namespace platform
