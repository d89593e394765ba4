#include "platform/SdlWindowSurface.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Names of the OpenGL drivers that rasterise on the processor.
bool isSoftwareGlDriver(const char* name) {
    if (name == nullptr) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(name, software) != nullptr) return true;
    }
    return false;
}

Uint32 frameFormat(const FrameView& frame) {
    return frame.bitCount == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

}  // namespace

bool rendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    if (info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The OpenGL renderers leave their context current, so the driver can be asked its name.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString != nullptr && isSoftwareGlDriver(reinterpret_cast<const char*>(getString(kGlRenderer)));
}

SDL_Rect letterboxPlacement(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return {0, 0, 0, 0};
    // Compared as products, so that whole multiples stay exact.
    int width = windowWidth, height = windowHeight;
    if (int64_t{windowWidth} * frameHeight > int64_t{windowHeight} * frameWidth) {
        width = static_cast<int>(int64_t{frameWidth} * windowHeight / frameHeight);
    } else {
        height = static_cast<int>(int64_t{frameHeight} * windowWidth / frameWidth);
    }
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

SdlWindowSurface::SdlWindowSurface(SDL_Window* window) : window_(window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SdlWindowSurface::~SdlWindowSurface() {
    if (converted_ != nullptr) SDL_FreeSurface(converted_);
}

bool SdlWindowSurface::show(const FrameView& frame) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || frame.pixels == nullptr) return false;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.pixels), frame.width, frame.height,
                                           frame.bitCount, frame.pitch, frameFormat(frame));
    if (source == nullptr) return false;
    const SDL_Rect placement = letterboxPlacement(target->w, target->h, frame.width, frame.height);
    clearBars(target, placement);
    SDL_Rect where = placement;
    bool drawn = placement.w == frame.width && placement.h == frame.height
                     ? SDL_BlitSurface(source, nullptr, target, &where) == 0  // converts while copying
                     : scaleInto(source, target, placement);
    SDL_FreeSurface(source);
    if (!drawn) return false;
    return SDL_UpdateWindowSurface(window_) == 0;
}

// Scaling needs source and target in one format: the frame is converted first, then stretched.
bool SdlWindowSurface::scaleInto(SDL_Surface* source, SDL_Surface* target, const SDL_Rect& placement) {
    if (converted_ == nullptr || converted_->w != source->w || converted_->h != source->h ||
        converted_->format->format != target->format->format) {
        if (converted_ != nullptr) SDL_FreeSurface(converted_);
        converted_ = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, target->format->BitsPerPixel,
                                                    target->format->format);
        if (converted_ == nullptr) return false;
    }
    if (SDL_BlitSurface(source, nullptr, converted_, nullptr) != 0) return false;
    SDL_Rect where = placement;
    const bool wholeMultiple = placement.w % source->w == 0 && placement.h % source->h == 0;
    // Whole multiples stay sharp, pixel for pixel; other sizes are smoothed, as the renderer does.
    if (!wholeMultiple && SDL_SoftStretchLinear(converted_, nullptr, target, &where) == 0) return true;
    where = placement;
    return SDL_BlitScaled(converted_, nullptr, target, &where) == 0;
}

// The bars beside or above and below the frame are cleared when the window or the frame's place
// in it changed; otherwise they are black already.
void SdlWindowSurface::clearBars(SDL_Surface* target, const SDL_Rect& placement) {
    const bool sameAsBefore = clearedWidth_ == target->w && clearedHeight_ == target->h &&
                              clearedPlacement_.x == placement.x && clearedPlacement_.y == placement.y &&
                              clearedPlacement_.w == placement.w && clearedPlacement_.h == placement.h;
    if (sameAsBefore) return;
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    const SDL_Rect bars[] = {
        {0, 0, target->w, placement.y},
        {0, placement.y + placement.h, target->w, target->h - placement.y - placement.h},
        {0, placement.y, placement.x, placement.h},
        {placement.x + placement.w, placement.y, target->w - placement.x - placement.w, placement.h},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(target, &bar, black);
    }
    clearedWidth_ = target->w;
    clearedHeight_ = target->h;
    clearedPlacement_ = placement;
}

}  // namespace platform
