// A screenshot read back for the picture tests: its pixels as 0xAARRGGBB, row by row.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace driverscript {

// Empty when the file cannot be read; width, when given, gets the picture's width.
inline std::vector<uint32_t> Pixels(const std::filesystem::path& path, int* width = nullptr) {
    std::vector<uint32_t> pixels;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return pixels;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return pixels;
    if (width) *width = surface->w;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

}  // namespace driverscript
