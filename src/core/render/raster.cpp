/*
 * Blends runs of pixels onto a target and builds two shapes from runs: an ellipse with smoothed
 * edges and a vertical background gradient. Both shapes limit their rows to the target's clip
 * rectangle first. The ellipse sends its pixels through the blend method here, which clips each
 * run and logs it when a log is set; the gradient fills whole rows instead.
 */
#include "render/raster.h"

namespace furloom {

void SpanTarget::blend(std::int64_t y, std::int64_t x1, std::int64_t x2, TColor32 c) const {
    // clip narrows x1 and x2 in place, so the pixels and the log entry below both use the clipped
    // run.
    if (!clip(y, x1, x2) || alphaOf(c) == 0) return;
    blendPixels(row(y) + x1, static_cast<std::size_t>(x2 - x1 + 1), c);
    if (log_ != nullptr) log_->blend(y, x1, x2, c);
}

// Coverage is measured on a 4 by 4 grid of samples per pixel. right and bottom are exclusive, and
// an empty box draws nothing.
void fillEllipseAntialiased(const SpanTarget& target, std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom, TColor32 c) {
    if (right <= left || bottom <= top) return;
    const Rect32 clip = target.clipRect();
    const double cx = (static_cast<double>(left) + static_cast<double>(right)) / 2;
    const double cy = (static_cast<double>(top) + static_cast<double>(bottom)) / 2;
    const double rx = (static_cast<double>(right) - static_cast<double>(left)) / 2;
    const double ry = (static_cast<double>(bottom) - static_cast<double>(top)) / 2;
    const std::int64_t y0 = std::max<std::int64_t>(top, clip.top);
    const std::int64_t y1 = std::min<std::int64_t>(bottom, clip.bottom) - 1;
    constexpr int kSub = 4;
    for (std::int64_t y = y0; y <= y1; ++y) {
        // The covered interval [lo, hi] of each of the four sample rows.
        std::array<double, kSub> lo{}, hi{};
        std::array<bool, kSub> any{};
        double unionLo = 0, unionHi = -1;
        bool rowAny = false;
        std::int64_t fullFirst = std::numeric_limits<std::int64_t>::min();
        std::int64_t fullLast = std::numeric_limits<std::int64_t>::max();
        for (int k = 0; k < kSub; ++k) {
            // Sample rows lie at y + 0.125, 0.375, 0.625 and 0.875, scaled so that the ellipse
            // spans -1 to 1.
            const double t = (static_cast<double>(y) + (k + 0.5) / kSub - cy) / ry;
            if (t * t > 1.0) {
                fullLast = fullFirst - 1;  // no pixel of this row is fully covered
                continue;
            }
            const double hw = rx * std::sqrt(1.0 - t * t);
            lo[k] = cx - hw;
            hi[k] = cx + hw;
            any[k] = true;
            unionLo = rowAny ? std::min(unionLo, lo[k]) : lo[k];
            unionHi = rowAny ? std::max(unionHi, hi[k]) : hi[k];
            rowAny = true;
            // A pixel's outermost samples are at x + 0.125 and x + 0.875, and both must lie
            // inside. With lo 2.1 and hi 7.9, pixels 2 to 7 qualify on this sample row.
            fullFirst = std::max(fullFirst, saturateToInt64(std::ceil(lo[k] - 0.125)));
            fullLast = std::min(fullLast, saturateToInt64(std::floor(hi[k] - 0.875)));
        }
        if (!rowAny) continue;
        std::int64_t x0 = saturateToInt64(std::floor(unionLo));
        std::int64_t x1 = saturateToInt64(std::floor(unionHi));
        if (!target.clip(y, x0, x1)) continue;
        for (std::int64_t x = x0; x <= x1; ++x) {
            if (x >= fullFirst && x <= fullLast) {
                target.blend(y, x, std::min(fullLast, x1), c);
                // The covered stretch was blended in one call, so x jumps to its last pixel and
                // the loop's increment steps past it.
                x = std::min(fullLast, x1);
                continue;
            }
            int hits = 0;
            for (int k = 0; k < kSub; ++k) {
                if (!any[k]) continue;
                for (int j = 0; j < kSub; ++j) {
                    const double s = static_cast<double>(x) + (j + 0.5) / kSub;
                    if (lo[k] <= s && s <= hi[k]) ++hits;
                }
            }
            // Alpha scales with the samples hit: alpha 200 with 4 hits of 16 becomes 50.
            if (hits > 0) target.blend(y, x, x, WithAlpha(c, alphaOf(c) * hits / (kSub * kSub)));
        }
    }
}

void drawBackgroundGradient(const SpanTarget& target) {
    constexpr TColor32 kTop = makeColor32(230, 230, 255);
    constexpr TColor32 kBottom = makeColor32(150, 150, 255);
    // The full height, not the clip's, sets the gradient, so a partly clipped redraw gives each
    // row the same colour as a full one. At height 101, row 50 gets alpha 50 * 255 / 100 = 127 and
    // row 100 gets 255.
    const std::int64_t h = target.height();
    const Rect32 clip = target.clipRect();
    for (int y = clip.top; y < clip.bottom; ++y) {
        // A one-pixel-high buffer has no bottom distinct from its top: it shows
        // the top colour rather than dividing by zero.
        const int alpha = h > 1 ? static_cast<int>(y * 255 / (h - 1)) : 0;
        target.fill(y, clip.left, clip.right - 1, BlendColour(WithAlpha(kBottom, alpha), kTop));
    }
}

}  // namespace furloom
