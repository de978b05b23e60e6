/*
 * Resizes a 32-bit bitmap with a three-lobe Lanczos filter, one axis at a time. The source pixels
 * and weights behind each destination pixel are worked out once per axis, then applied first along
 * the rows and after that down the columns of the intermediate result. Colours are summed
 * multiplied by alpha and divided by it only at the end, so fully transparent pixels lend no
 * colour to their neighbours.
 */
#include "editing/lanczos_resample.h"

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

double lanczos(double x) {
    x = std::fabs(x);
    // The formula below would divide zero by zero here; 1 is its limit.
    if (x == 0.0) return 1.0;
    if (x >= kLobes) return 0.0;
    const double px = std::numbers::pi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The source pixels (already clamped to the edge) and normalised weights
// that make one destination pixel along an axis.
struct Contributions {
    std::vector<int> start;     // first entry of each destination pixel
    std::vector<int> count;
    std::vector<int> source;
    std::vector<double> weight;
};

Contributions contributions(int sourceSize, int destSize) {
    Contributions c;
    c.start.resize(static_cast<std::size_t>(destSize));
    c.count.resize(static_cast<std::size_t>(destSize));
    const double scale = static_cast<double>(sourceSize) / destSize;
    // Shrinking widens the filter by the scale so that it covers the source pixels being merged;
    // enlarging keeps it at three pixels each way. From 8 to 4 pixels, scale is 2 and radius 6, so
    // destination pixel 0 has its centre at 0.5 and takes j from -5 to 6.
    const double stretch = std::max(scale, 1.0);
    const double radius = kLobes * stretch;
    for (int i = 0; i < destSize; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::ceil(centre - radius));
        const int last = static_cast<int>(std::floor(centre + radius));
        const std::size_t begin = c.weight.size();
        double sum = 0.0;
        for (int j = first; j <= last; ++j) {
            // At equal size each pixel is copied exactly; the sine would leave tiny remainders at
            // whole distances instead of zeros.
            const double w = sourceSize == destSize ? (j == i ? 1.0 : 0.0) : lanczos((j - centre) / stretch);
            if (w == 0.0) continue;
            // Positions beyond the edge repeat the edge pixel, so one source index can occur
            // several times in a list.
            c.source.push_back(std::clamp(j, 0, sourceSize - 1));
            c.weight.push_back(w);
            sum += w;
        }
        // The sampled weights need not add up to 1, and without this step a flat area would change
        // brightness.
        for (std::size_t k = begin; k < c.weight.size(); ++k) c.weight[k] /= sum;
        c.start[static_cast<std::size_t>(i)] = static_cast<int>(begin);
        c.count[static_cast<std::size_t>(i)] = static_cast<int>(c.weight.size() - begin);
    }
    return c;
}

// Alpha, then red, green and blue each multiplied by alpha.
using Weighted = std::array<double, 4>;

Weighted weighted(TColor32 c) {
    const double a = alphaOf(c);
    return {a, redOf(c) * a, greenOf(c) * a, blueOf(c) * a};
}

// The filter has negative lobes, so sums can fall below 0 or rise above 255 near sharp edges.
std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::clamp(roundHalfEven(v), 0, 255)); }

TColor32 unweighted(const Weighted& p) {
    const std::uint8_t a = toByte(p[0]);
    // Also guards the divisions below. An even mix of red 200 at alpha 255 with a clear pixel sums
    // to alpha 127.5 and red 25500, which gives red 200 at alpha 128.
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
            Weighted sum{};
            const int start = cx.start[static_cast<std::size_t>(x)];
            for (int k = start; k < start + cx.count[static_cast<std::size_t>(x)]; ++k) {
                const Weighted& p = sourceRow[static_cast<std::size_t>(cx.source[static_cast<std::size_t>(k)])];
                const double w = cx.weight[static_cast<std::size_t>(k)];
                for (std::size_t ch = 0; ch < 4; ++ch) sum[ch] += p[ch] * w;
            }
            out[x] = sum;
        }
    }

    // The second pass reads the intermediate rows, still unrounded doubles, so rounding to bytes
    // happens once per pixel.
    TBitmap32 result(width, height);
    for (int y = 0; y < height; ++y) {
        TColor32* out = result.row(y);
        const int start = cy.start[static_cast<std::size_t>(y)];
        const int count = cy.count[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            Weighted sum{};
            for (int k = start; k < start + count; ++k) {
                const std::size_t sy = static_cast<std::size_t>(cy.source[static_cast<std::size_t>(k)]);
                const Weighted& p = rows[sy * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
                const double w = cy.weight[static_cast<std::size_t>(k)];
                for (std::size_t ch = 0; ch < 4; ++ch) sum[ch] += p[ch] * w;
            }
            out[x] = unweighted(sum);
        }
    }
    return result;
}

}  // namespace furloom
