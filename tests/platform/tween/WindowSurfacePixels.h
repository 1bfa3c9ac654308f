// Compares what the software window shows with a frame read back from the renderer.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/Window.h"
#include "platform/render/Renderer.h"

// How many pixels of the window's surface differ from `drawn` (whose rows run bottom up); a
// missing surface or a size that differs is a test failure and counts every pixel.
inline int PixelsDifferingFromWindow(const Platform::Render::PixelImage& drawn) {
    SDL_Surface* surface = SDL_GetWindowSurface(Platform::Window::sdl());
    if (!surface || surface->w != drawn.width || surface->h != drawn.height) {
        ADD_FAILURE() << "the window's surface is missing or not the size of the drawn frame";
        return drawn.width * drawn.height;
    }
    int differing = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = 0;
            std::memcpy(&p, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(p, surface->format, &r, &g, &b);
            const auto want = drawn.At(x, surface->h - 1 - y);
            differing += (r != want.r || g != want.g || b != want.b) ? 1 : 0;
        }
    return differing;
}
