/*
 * Draws four 64 by 64 tiling pictures as palette indices, each carrying the game palette. Every
 * function starts from a canvas filled with one index and writes pixels through a helper that
 * wraps coordinates. Hair and patches take their positions from a generator seeded locally, so
 * calls share no state and may come in any order; stripes and dots are pure arithmetic.
 */
#include "demo/demo_textures.h"

#include <cstdint>
#include <vector>

#include "render/palettes.h"

namespace furloom::demo {

namespace {

constexpr int kSize = 64;

// A fixed-seed generator, so the pictures are the same bytes on every run.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of a power-of-two generator repeat after short periods, so the bottom eight
        // are dropped.
        return state_ >> 8;
    }
    // n must be positive, since zero would divide by zero; results run from 0 to n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_;
};

// The game palette, which every demo picture is drawn in.
std::vector<TColor32> petzPalette() {
    std::vector<TColor32> colours;
    for (int i = 0; i < 256; ++i) colours.push_back(PaletteColour(i));
    return colours;
}

IndexedBitmap blank(std::uint8_t index) {
    IndexedBitmap b;
    b.width = kSize;
    b.height = kSize;
    b.palette = petzPalette();
    b.pixels.assign(static_cast<std::size_t>(kSize * kSize), index);
    return b;
}

std::uint8_t& at(IndexedBitmap& b, int x, int y) {
    // C++ remainders keep the sign, hence the added width: x = -3 gives -3, then 61.
    x = (x % b.width + b.width) % b.width;  // the pictures tile, so drawing wraps
    y = (y % b.height + b.height) % b.height;
    return b.pixels[static_cast<std::size_t>(y * b.width + x)];
}

}  // namespace

IndexedBitmap hairTexture() {
    // Greys 20 (light) to 31 (dark) of the palette.
    IndexedBitmap b = blank(22);
    Lcg rng(10);
    for (int strand = 0; strand < 260; ++strand) {
        // The order of these draws fixes the picture; swapping or adding one changes every later
        // strand.
        const int x0 = rng.below(kSize);
        const int y0 = rng.below(kSize);
        const int length = 6 + rng.below(10);
        const auto shade = static_cast<std::uint8_t>(20 + rng.below(12));
        const int lean = rng.below(3) - 1;
        for (int i = 0; i < length; ++i) at(b, x0 + (i * lean) / 4, y0 + i) = shade;
    }
    return b;
}

IndexedBitmap stripesTexture() {
    IndexedBitmap b = blank(44);
    constexpr std::uint8_t kBands[] = {44, 42, 55, 57, 55, 42};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int band = ((x + y / 2) / 6) % static_cast<int>(std::size(kBands));
            at(b, x, y) = kBands[band];
        }
    }
    return b;
}

IndexedBitmap patchTexture() {
    IndexedBitmap b = blank(static_cast<std::uint8_t>(kPatchKey));
    Lcg rng(40);
    for (int patch = 0; patch < 7; ++patch) {
        const int cx = rng.below(kSize);
        const int cy = rng.below(kSize);
        const int r = 4 + rng.below(6);
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                // The remainder can be -1, so patches mix indices 55, 56 and 57.
                if (dx * dx + dy * dy <= r * r) at(b, cx + dx, cy + dy) = static_cast<std::uint8_t>(56 + (dx + dy) % 2);
            }
        }
    }
    return b;
}

IndexedBitmap dotsTexture() {
    IndexedBitmap b = blank(21);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int dx = x % 16 - 8;
            // Odd 16-pixel columns shift by half a cell, staggering the dots.
            const int dy = (y + (x / 16) * 8) % 16 - 8;
            const int d2 = dx * dx + dy * dy;
            if (d2 < 30) at(b, x, y) = static_cast<std::uint8_t>(d2 < 12 ? 30 : 27);
        }
    }
    return b;
}

}  // namespace furloom::demo
