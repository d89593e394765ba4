// Frames written straight into the window's own surface, for machines whose only renderer draws
// in software (a virtual display, a desktop without a graphics driver). There a renderer costs a
// rasterised copy of the whole window on every present, while the window surface costs one
// conversion into the window's pixel format and the transfer to the display.
#pragma once

#include <SDL2/SDL.h>

#include "platform/Backend.h"

namespace platform {

// True when the renderer draws in software: SDL's own software renderer, or OpenGL served by a
// software rasteriser (llvmpipe, softpipe, swrast).
bool rendersInSoftware(SDL_Renderer* renderer);

// Where a frame of frameWidth x frameHeight lands in a window of windowWidth x windowHeight: as
// large as fits with the frame's shape kept, centred; black bars fill the rest.
SDL_Rect letterboxPlacement(int windowWidth, int windowHeight, int frameWidth, int frameHeight);

class SdlWindowSurface {
public:
    // The window must have no renderer; SDL's use of a renderer behind the surface is turned off.
    explicit SdlWindowSurface(SDL_Window* window);
    ~SdlWindowSurface();
    SdlWindowSurface(const SdlWindowSurface&) = delete;
    SdlWindowSurface& operator=(const SdlWindowSurface&) = delete;

    // Writes the frame into the window surface, scaled to the letterbox placement (whole multiples
    // pixel for pixel, other sizes smoothed), and shows it. False when the window has no surface.
    bool show(const FrameView& frame);

private:
    bool scaleInto(SDL_Surface* source, SDL_Surface* target, const SDL_Rect& placement);
    void clearBars(SDL_Surface* target, const SDL_Rect& placement);

    SDL_Window* window_;
    // The frame in the window's pixel format, kept only while the frame has to be scaled.
    SDL_Surface* converted_ = nullptr;
    // The window surface size and the placement whose bars were last cleared.
    int clearedWidth_ = 0, clearedHeight_ = 0;
    SDL_Rect clearedPlacement_{};
};

}  // namespace platform
