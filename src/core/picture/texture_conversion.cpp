/*
 * Turns a picture into an indexed texture in the game palette. Opaque magenta is first made
 * transparent, then the picture is resampled to power-of-two sides, and last each sufficiently
 * opaque pixel gets its nearest palette colour while its error is spread over neighbours not yet
 * visited. Resampling comes before quantizing because it blends colours, which palette indexes do
 * not allow.
 */
#include "picture/texture_conversion.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "common/errors.h"
#include "picture/lanczos_resample.h"
#include "render/palettes.h"
#include "render/rounding.h"

namespace furloom {

namespace {

constexpr TColor32 kOpaqueMagenta = makeColor32(255, 0, 255, 255);
// Pixels with a lower alpha become the transparent index; 128 and above are drawn solid.
constexpr int kOpaqueAlpha = 128;

struct PaletteEntry {
    int index;
    int red, green, blue;
};

// Gathered once, on the first call. Indexes 0 and 255 and the transparent index are left out, so
// no opaque pixel can be given one of them.
const std::vector<PaletteEntry>& visibleTextureColours() {
    static const std::vector<PaletteEntry> colours = [] {
        std::vector<PaletteEntry> out;
        for (int i = 1; i <= 254; ++i) {
            if (i == kTransparentTextureIndex) continue;
            const TColor32 c = PaletteColour(i);
            out.push_back({i, redOf(c), greenOf(c), blueOf(c)});
        }
        return out;
    }();
    return colours;
}

// One channel of a neighbour after receiving weight/16 of an error, rounded
// halves to even, in integers: the sum is t/16 exactly.
int withError(int value, int error, int weight) {
    const int t = 16 * value + error * weight;
    // Integer division truncates towards zero, so negative sums need their own form: t = -35 gives
    // -3 here, not -2, and rest stays within 0..15.
    int q = t >= 0 ? t / 16 : -((-t + 15) / 16);  // floor(t / 16)
    const int rest = t - 16 * q;
    // Value 100 with error -5 and weight 7 gives t = 1565, q = 97 and rest = 13, so q becomes 98.
    // The clamp keeps channels in 0..255, which the cache key relies on.
    if (rest > 8 || (rest == 8 && (q & 1) != 0)) ++q;
    return std::clamp(q, 0, 255);
}

// Remembers the nearest index of recent colours: dithered pictures repeat
// many colours, and the full search looks at 252 entries.
class NearestCache {
public:
    int find(int r, int g, int b) {
        const std::uint32_t key = (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
                                  static_cast<std::uint32_t>(b);
        // The top 12 bits of the wrapped 32-bit product pick one of 4096 slots. Colours that share
        // a slot replace each other, which costs a new search but cannot give a wrong index.
        Slot& slot = slots_[(key * 2654435761u) >> (32 - kBits)];
        // The test for index 0 is needed because black has key 0, the same as an untouched slot.
        if (slot.index == 0 || slot.key != key) slot = {key, nearestTextureIndex(r, g, b)};
        return slot.index;
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        std::uint32_t key = 0;
        int index = 0;  // 0: empty, never a result
    };
    std::array<Slot, std::size_t{1} << kBits> slots_{};
};

}  // namespace

// Rounds up to a power of two within 4..128: 33 gives 64, anything up to 4 gives 4, and anything
// above 128 gives 128.
int texturePowerOfTwo(int x) {
    for (int p = 4; p <= 128; p *= 2) {
        if (p >= x) return p;
    }
    return 128;
}

// Fits the longer side first, then scales the other by the same ratio before rounding it up, so
// proportions may shift: 300 x 100 gives width 128, then height 42.67, rounded to 43 and raised to
// 64.
TextureSize importedTextureSize(int width, int height) {
    if (width < 1 || height < 1) throw Error("A picture needs at least one pixel");
    TextureSize size;
    if (height < width) {
        size.width = texturePowerOfTwo(width);
        size.height = texturePowerOfTwo(roundHalfEven(static_cast<double>(height) / width * size.width));
    } else {
        size.height = texturePowerOfTwo(height);
        size.width = texturePowerOfTwo(roundHalfEven(static_cast<double>(width) / height * size.height));
    }
    return size;
}

int nearestTextureIndex(int red, int green, int blue) {
    int best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    for (const PaletteEntry& e : visibleTextureColours()) {
        const int dr = red - e.red;
        const int dg = green - e.green;
        const int db = blue - e.blue;
        const int d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win when distances are equal.
        if (d < bestDistance) {
            bestDistance = d;
            best = e.index;
        }
    }
    return best;
}

IndexedBitmap quantizeToGamePalette(const TBitmap32& image) {
    IndexedBitmap out;
    out.width = image.width();
    out.height = image.height();
    out.palette.reserve(256);
    for (int i = 0; i < 256; ++i) out.palette.push_back(PaletteColour(i));
    const std::size_t w = static_cast<std::size_t>(out.width);
    // Starts out wholly transparent, so the pixels skipped below need no write.
    out.pixels.assign(w * static_cast<std::size_t>(out.height), kTransparentTextureIndex);

    auto cache = std::make_unique<NearestCache>();
    // The channels as they stand after the errors spread so far.
    std::vector<std::array<int, 3>> work(image.pixels().size());
    for (std::size_t i = 0; i < work.size(); ++i) {
        const TColor32 c = image.pixels()[i];
        work[i] = {redOf(c), greenOf(c), blueOf(c)};
    }
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
            // A transparent pixel passes no error on, and whatever was spread into it is dropped.
            if (alphaOf(image.pixels()[at]) < kOpaqueAlpha) continue;
            const std::array<int, 3> p = work[at];
            const int index = cache->find(p[0], p[1], p[2]);
            out.pixels[at] = static_cast<std::uint8_t>(index);
            const TColor32 chosen = out.palette[static_cast<std::size_t>(index)];
            const std::array<int, 3> error = {p[0] - redOf(chosen), p[1] - greenOf(chosen), p[2] - blueOf(chosen)};
            auto spread = [&](int dx, int dy, int weight) {
                const int nx = x + dx;
                const int ny = y + dy;
                // No test for ny < 0 is needed since dy is 0 or 1. Shares that fall outside the
                // picture are lost.
                if (nx < 0 || nx >= out.width || ny >= out.height) return;
                auto& n = work[static_cast<std::size_t>(ny) * w + static_cast<std::size_t>(nx)];
                for (std::size_t ch = 0; ch < 3; ++ch) n[ch] = withError(n[ch], error[ch], weight);
            };
            // The Floyd-Steinberg weights sum to 16, matching the sixteenths in withError. They
            // reach only pixels later in the scan, so an index already written stays right.
            spread(1, 0, 7);
            spread(-1, 1, 3);
            spread(0, 1, 5);
            spread(1, 1, 1);
        }
    }
    return out;
}

IndexedBitmap convertPictureToTexture(const TBitmap32& picture) {
    if (picture.empty()) throw Error("A picture needs at least one pixel");
    TBitmap32 keyed = picture;
    for (TColor32& c : keyed.pixels()) {
        // Must precede the resampling: at alpha 0 magenta weighs nothing, whereas left opaque it
        // would bleed into the pixels around it. Only the exact colour matches.
        if (c == kOpaqueMagenta) c = 0;
    }
    const TextureSize size = importedTextureSize(keyed.width(), keyed.height());
    return quantizeToGamePalette(resampleLanczos(keyed, size.width, size.height));
}

std::vector<std::uint8_t> convertPictureToTextureBmp(const TBitmap32& picture) {
    return encodeBmp8(convertPictureToTexture(picture));
}

}  // namespace furloom
