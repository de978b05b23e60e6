/*
 * Resizes a picture in two passes, across the rows and then down the columns. For each axis
 * contributions works out once which source pixels feed each destination pixel and with what
 * weights. Pixels travel between the passes as unrounded, alpha-weighted doubles, and unweighted
 * turns them back into bytes at the very end, so rounding happens once.
 */
#include "picture/lanczos_resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/errors.h"
#include "render/rounding.h"

namespace furloom {

namespace {

constexpr double kLobes = 3.0;

// The windowed sinc, symmetric about 0 and zero from 3 outwards. The formula would divide 0 by 0
// at x = 0, hence the early return of its limit, 1. For example, lanczos(0.5) = 3 * 1 * 0.5 /
// 2.467, about 0.608.
double lanczos(double x) {
    x = std::fabs(x);
    if (x == 0.0) return 1.0;
    if (x >= kLobes) return 0.0;
    const double px = std::numbers::pi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The run of source pixels and their normalised weights that make one
// destination pixel along an axis. Taps beyond the edges are folded into the
// edge pixel, so every run is contiguous.
struct Contributions {
    std::vector<int> first;   // first source pixel of each destination pixel
    std::vector<int> count;
    std::vector<int> offset;  // where its weights start in weight
    std::vector<double> weight;
};

Contributions contributions(int sourceSize, int destSize) {
    Contributions c;
    c.first.resize(static_cast<std::size_t>(destSize));
    c.count.resize(static_cast<std::size_t>(destSize));
    c.offset.resize(static_cast<std::size_t>(destSize));
    const double scale = static_cast<double>(sourceSize) / destSize;
    // Shrinking widens the filter by the scale, while growing keeps it at three source pixels on
    // either side: 8 to 4 pixels gives scale 2 and radius 6, 4 to 8 gives scale 0.5 and radius 3.
    const double stretch = std::max(scale, 1.0);
    const double radius = kLobes * stretch;
    for (int i = 0; i < destSize; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // An unchanged axis gets a single tap of weight 1, which copies the pixel exactly.
        if (sourceSize == destSize) {
            c.first[at] = i;
            c.count[at] = 1;
            c.offset[at] = static_cast<int>(c.weight.size());
            c.weight.push_back(1.0);
            continue;
        }
        // Pixel centres lie at half positions, so both grids are aligned by their outer edges.
        // Going from 8 to 4 pixels, destination 0 is centred at 0.5 * 2 - 0.5 = 0.5, midway
        // between source pixels 0 and 1, and its taps run from -5 to 6.
        const double centre = (i + 0.5) * scale - 0.5;
        const int lo = static_cast<int>(std::ceil(centre - radius));
        const int hi = static_cast<int>(std::floor(centre + radius));
        const int first = std::clamp(lo, 0, sourceSize - 1);
        const int last = std::clamp(hi, 0, sourceSize - 1);
        const std::size_t begin = c.weight.size();
        c.weight.resize(begin + static_cast<std::size_t>(last - first + 1), 0.0);
        double sum = 0.0;
        for (int j = lo; j <= hi; ++j) {
            const double w = lanczos((j - centre) / stretch);
            // Adds rather than assigns because several taps can land on one edge pixel: in the 8
            // to 4 case, taps -5 to 0 all add to pixel 0.
            c.weight[begin + static_cast<std::size_t>(std::clamp(j, 0, sourceSize - 1) - first)] += w;
            sum += w;
        }
        // Sampled weights do not sum to exactly 1; dividing by their sum keeps an area of one
        // colour at that colour.
        for (std::size_t k = begin; k < c.weight.size(); ++k) c.weight[k] /= sum;
        c.first[at] = first;
        c.count[at] = last - first + 1;
        c.offset[at] = static_cast<int>(begin);
    }
    return c;
}

// Alpha, then red, green and blue each multiplied by alpha.
using Weighted = std::array<double, 4>;

Weighted weighted(TColor32 c) {
    const double a = alphaOf(c);
    return {a, redOf(c) * a, greenOf(c) * a, blueOf(c) * a};
}

// The filter has negative lobes, so a sum can fall below 0 or rise above 255 next to a sharp edge;
// the clamp must come before the narrowing.
std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::clamp(roundHalfEven(v), 0, 255)); }

// Divides by the unrounded alpha to undo weighted. With alpha 260 and weighted red 52000, red
// comes back as 200 and alpha is clamped to 255. A pixel whose alpha rounds to 0 becomes 0 in
// every channel, which also avoids the division.
TColor32 unweighted(const Weighted& p) {
    const std::uint8_t a = toByte(p[0]);
    if (a == 0 || p[0] <= 0.0) return 0;
    return makeColor32(toByte(p[1] / p[0]), toByte(p[2] / p[0]), toByte(p[3] / p[0]), a);
}

}  // namespace

TBitmap32 resampleLanczos(const TBitmap32& source, int width, int height) {
    if (source.empty() || width < 1 || height < 1) throw Error("A picture needs at least one pixel to be resized");
    const int sw = source.width();
    const int sh = source.height();
    const Contributions cx = contributions(sw, width);
    const Contributions cy = contributions(sh, height);

    // Rows first: every source row shrunk or grown to the new width.
    std::vector<Weighted> rows(static_cast<std::size_t>(sh) * static_cast<std::size_t>(width));
    std::vector<Weighted> sourceRow(static_cast<std::size_t>(sw));
    for (int y = 0; y < sh; ++y) {
        const TColor32* in = source.row(y);
        for (int x = 0; x < sw; ++x) sourceRow[static_cast<std::size_t>(x)] = weighted(in[x]);
        Weighted* out = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(x);
            const Weighted* p = sourceRow.data() + cx.first[at];
            const double* w = cx.weight.data() + cx.offset[at];
            double a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < cx.count[at]; ++k) {
                a += p[k][0] * w[k];
                r += p[k][1] * w[k];
                g += p[k][2] * w[k];
                b += p[k][3] * w[k];
            }
            out[x] = {a, r, g, b};
        }
    }

    TBitmap32 result(width, height);
    for (int y = 0; y < height; ++y) {
        TColor32* out = result.row(y);
        const auto at = static_cast<std::size_t>(y);
        const Weighted* column = rows.data() + static_cast<std::size_t>(cy.first[at]) * static_cast<std::size_t>(width);
        const double* w = cy.weight.data() + cy.offset[at];
        for (int x = 0; x < width; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < cy.count[at]; ++k) {
                // Consecutive taps of a column lie one row apart, which is width entries in rows.
                const Weighted& p = column[static_cast<std::size_t>(k) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
                a += p[0] * w[k];
                r += p[1] * w[k];
                g += p[2] * w[k];
                b += p[3] * w[k];
            }
            out[x] = unweighted({a, r, g, b});
        }
    }
    return result;
}

}  // namespace furloom
