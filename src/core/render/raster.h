#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "render/bitmap32.h"
#include "render/colour.h"
#include "render/rounding.h"
#include "render/step_log.h"

namespace furloom {

// Horizontal runs are inclusive pixel ranges x1..x2 on row y, in 64-bit so that
// callers can pass unclipped geometry of any size; everything is clipped to the
// bitmap's clip rectangle and nothing is written when x2 < x1.

// The part of x1..x2 on row y inside the clip rectangle, or false when none.
inline bool clipSpan(const TBitmap32& bmp, std::int64_t y, std::int64_t& x1, std::int64_t& x2) {
    const Rect32& clip = bmp.clipRect();
    if (y < clip.top || y >= clip.bottom) return false;
    x1 = std::max<std::int64_t>(x1, clip.left);
    x2 = std::min<std::int64_t>(x2, static_cast<std::int64_t>(clip.right) - 1);
    return x2 >= x1;
}

inline void fillSpan(TBitmap32& bmp, std::int64_t y, std::int64_t x1, std::int64_t x2, TColor32 c) {
    if (!clipSpan(bmp, y, x1, x2)) return;
    fillPixels(bmp.row(static_cast<int>(y)) + x1, static_cast<std::size_t>(x2 - x1 + 1), c);
}

// A bitmap's pixels and clip rectangle copied into locals, for drawing loops
// over many rows: read through the bitmap they are loaded again after every
// pixel written, which as far as the compiler knows may have changed them (a
// pixel may alias an int). Clips and fills exactly as clipSpan and fillSpan.
// Targets with disjoint clip rectangles on one bitmap touch disjoint pixels,
// which is what lets the bands of one frame be drawn side by side.
class SpanTarget {
public:
    explicit SpanTarget(TBitmap32& bmp) : SpanTarget(bmp, bmp.clipRect()) {}
    // The bitmap seen through clip as well as its own clip rectangle.
    SpanTarget(TBitmap32& bmp, const Rect32& clip)
        : pixels_(bmp.pixels().data()), stride_(bmp.width()), height_(bmp.height()),
          left_(std::max(clip.left, bmp.clipRect().left)), top_(std::max(clip.top, bmp.clipRect().top)),
          right_(std::min(clip.right, bmp.clipRect().right)), bottom_(std::min(clip.bottom, bmp.clipRect().bottom)) {}
    // The same target, telling log every step drawn through it.
    SpanTarget recording(StepLog& log) const {
        SpanTarget target = *this;
        target.log_ = &log;
        return target;
    }
    std::int64_t width() const { return stride_; }
    std::int64_t height() const { return height_; }
    Rect32 clipRect() const {
        return Rect32{static_cast<int>(left_), static_cast<int>(top_), static_cast<int>(right_),
                      static_cast<int>(bottom_)};
    }
    // Rows top()..bottom() - 1 may be written.
    std::int64_t top() const { return top_; }
    std::int64_t bottom() const { return bottom_; }
    bool clip(std::int64_t y, std::int64_t& x1, std::int64_t& x2) const {
        if (y < top_ || y >= bottom_) return false;
        x1 = std::max(x1, left_);
        x2 = std::min(x2, right_ - 1);
        return x2 >= x1;
    }
    TColor32* row(std::int64_t y) const { return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_); }
    void fill(std::int64_t y, std::int64_t x1, std::int64_t x2, TColor32 c) const {
        if (!clip(y, x1, x2)) return;
        fillPixels(row(y) + x1, static_cast<std::size_t>(x2 - x1 + 1), c);
        if (log_ != nullptr) log_->set(y, x1, x2);
    }
    void set(std::int64_t x, std::int64_t y, TColor32 c) const {
        std::int64_t x2 = x;
        if (!clip(y, x, x2)) return;
        row(y)[x] = c;
        if (log_ != nullptr) log_->set(y, x, x);
    }
    // Draws c over the run with c's own alpha.
    void blend(std::int64_t y, std::int64_t x1, std::int64_t x2, TColor32 c) const;
    // Pixels x1..x2 of row y, within the clip, were written through row()
    // with values that do not depend on what they held before.
    void wrote(std::int64_t y, std::int64_t x1, std::int64_t x2) const {
        if (log_ != nullptr) log_->set(y, x1, x2);
    }

private:
    TColor32* pixels_;
    std::int64_t stride_, height_, left_, top_, right_, bottom_;
    StepLog* log_ = nullptr;
};

// Draws c over n pixels from p with c's own alpha (BlendColour of each).
inline void blendPixels(TColor32* p, std::size_t n, TColor32 c) {
    const int a = alphaOf(c);
    if (a == 0) return;
    const int fr = redOf(c), fg = greenOf(c), fb = blueOf(c);
    for (std::size_t i = 0; i < n; ++i) {
        const TColor32 b = p[i];
        const int br = redOf(b), bg = greenOf(b), bb = blueOf(b);
        p[i] = makeColor32(static_cast<std::uint8_t>(br + (fr - br) * a / 255),
                           static_cast<std::uint8_t>(bg + (fg - bg) * a / 255),
                           static_cast<std::uint8_t>(bb + (fb - bb) * a / 255), alphaOf(b));
    }
}

// Draws c over the run with c's own alpha.
inline void blendSpan(TBitmap32& bmp, std::int64_t y, std::int64_t x1, std::int64_t x2, TColor32 c) {
    SpanTarget(bmp).blend(y, x1, x2, c);
}

inline void setPixelClipped(TBitmap32& bmp, std::int64_t x, std::int64_t y, TColor32 c) {
    std::int64_t x2 = x;
    if (clipSpan(bmp, y, x, x2)) bmp.row(static_cast<int>(y))[x] = c;
}

// A point in 16.16 fixed point (65536 = one pixel), 64-bit so that no
// projected coordinate can overflow it.
struct FixedPoint {
    std::int64_t x = 0, y = 0;
    bool operator==(const FixedPoint&) const = default;
};

namespace detail {

// A polygon edge in double, converted once per polygon rather than once per
// row; where a row crosses it is still ax + (bx - ax) * (yc - ay) / (by - ay).
struct PolygonEdge {
    double ax, ay, by, dx, dy;
    bool crosses(double yc) const { return (ay <= yc) != (by <= yc); }
    double crossing(double yc) const { return ax + dx * (yc - ay) / dy; }
};

// saturateToInt64(ceil(x / 65536 - 0.5)): the first pixel whose centre is at
// or after the 16.16 coordinate x. Below 2^62 the ceiling is the truncation,
// plus one when that lies below; this spares the floating-point ceiling's
// chain of dependent steps, a third of the time of scanning a fur line.
inline std::int64_t pixelAtOrAfter(double x) {
    const double v = x / 65536.0 - 0.5;
    if (!(std::fabs(v) < kInt64Limit)) return saturateToInt64(std::ceil(v));
    const auto truncated = static_cast<std::int64_t>(v);
    return truncated + (static_cast<double>(truncated) < v ? 1 : 0);
}

}  // namespace detail

// Non-antialiased scanline fill of a polygon by the even-odd rule, clipped to
// clip. A pixel is inside when its centre is: rows are sampled at y + 0.5, and
// a run covers the pixels whose centre x + 0.5 lies in [enter, leave). Each run
// is handed to onRun(y, x, count) instead of being filled.
template <class OnRun>
void fillPolygonRuns(const Rect32& clip, std::span<const FixedPoint> points, OnRun&& onRun) {
    using detail::pixelAtOrAfter;
    const std::size_t n = points.size();
    if (n < 3 || clip.empty()) return;
    std::int64_t minY = points[0].y, maxY = points[0].y;
    for (const FixedPoint& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    constexpr double kOne = 65536.0;
    // Rows whose centre lies in [minY, maxY).
    const std::int64_t firstRow = std::max<std::int64_t>(clip.top, saturateToInt64(std::ceil(minY / kOne - 0.5)));
    const std::int64_t lastRow =
        std::min<std::int64_t>(static_cast<std::int64_t>(clip.bottom) - 1,
                               saturateToInt64(std::ceil(maxY / kOne - 0.5)) - 1);
    std::array<double, 16> small{};
    std::array<detail::PolygonEdge, 16> smallEdges{};
    std::vector<double> large;
    std::vector<detail::PolygonEdge> largeEdges;
    double* xs = small.data();
    detail::PolygonEdge* edges = smallEdges.data();
    if (n > small.size()) {
        large.resize(n);
        largeEdges.resize(n);
        xs = large.data();
        edges = largeEdges.data();
    }
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPoint& a = points[k];
        const FixedPoint& b = points[k + 1 == n ? 0 : k + 1];
        const double ax = static_cast<double>(a.x), bx = static_cast<double>(b.x);
        const double ay = static_cast<double>(a.y), by = static_cast<double>(b.y);
        edges[k] = detail::PolygonEdge{ax, ay, by, bx - ax, by - ay};
    }
    const auto clipRun = [&](std::int64_t y, std::int64_t x1, std::int64_t x2) {
        x1 = std::max<std::int64_t>(x1, clip.left);
        x2 = std::min<std::int64_t>(x2, static_cast<std::int64_t>(clip.right) - 1);
        if (x2 >= x1) onRun(static_cast<int>(y), static_cast<int>(x1), static_cast<int>(x2 - x1 + 1));
    };
    // All crossings of a row, sorted, then its runs.
    const auto scanRow = [&](std::int64_t y) {
        const double yc = static_cast<double>(y) * kOne + kOne / 2;
        std::size_t count = 0;
        for (std::size_t k = 0; k < n; ++k)
            if (edges[k].crosses(yc)) xs[count++] = edges[k].crossing(yc);
        std::sort(xs, xs + count);
        for (std::size_t k = 0; k + 1 < count; k += 2) clipRun(y, pixelAtOrAfter(xs[k]), pixelAtOrAfter(xs[k + 1]) - 1);
    };
    // Fur lines are quads, whose rows nearly all cross two edges. Those rows
    // are worked out a batch at a time before any run is drawn: each row is a
    // chain of a division and roundings, and with a run drawn between two
    // rows the chains could not overlap. The pair stays in registers, as
    // reading it back from memory just after writing it stalled every row.
    // Rows crossing any other number of edges are scanned in full when their
    // turn comes, so runs keep their order.
    constexpr std::int64_t kBatch = 32;
    std::array<std::int64_t, kBatch> enter{}, leave{};
    std::array<bool, kBatch> pair{};
    for (std::int64_t y0 = firstRow; y0 <= lastRow; y0 += kBatch) {
        const std::int64_t rows = std::min(kBatch, lastRow - y0 + 1);
        for (std::int64_t j = 0; j < rows; ++j) {
            const double yc = static_cast<double>(y0 + j) * kOne + kOne / 2;
            std::size_t count = 0;
            double first = 0, second = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if (!edges[k].crosses(yc)) continue;
                (count == 0 ? first : second) = edges[k].crossing(yc);
                ++count;
            }
            const auto i = static_cast<std::size_t>(j);
            pair[i] = count == 2;
            if (second < first) std::swap(first, second);
            enter[i] = pixelAtOrAfter(first);
            leave[i] = pixelAtOrAfter(second) - 1;
        }
        for (std::int64_t j = 0; j < rows; ++j) {
            const auto i = static_cast<std::size_t>(j);
            if (pair[i])
                clipRun(y0 + j, enter[i], leave[i]);
            else
                scanRow(y0 + j);
        }
    }
}

// Antialiased filled ellipse inscribed in the rectangle [left, right) x
// [top, bottom) of pixel-edge coordinates (pixel x covers x .. x + 1). Each
// pixel's coverage is sampled on a 4 x 4 grid and c is blended with that share
// of its alpha, so fully covered pixels of an opaque colour get exactly c.
void fillEllipseAntialiased(const SpanTarget& target, std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom, TColor32 c);
inline void fillEllipseAntialiased(TBitmap32& bmp, std::int64_t left, std::int64_t top, std::int64_t right,
                                   std::int64_t bottom, TColor32 c) {
    fillEllipseAntialiased(SpanTarget(bmp), left, top, right, bottom, c);
}

// The viewer's background: a vertical gradient from RGB(230, 230, 255) on the
// top row to RGB(150, 150, 255) on the bottom row.
void drawBackgroundGradient(const SpanTarget& target);
inline void drawBackgroundGradient(TBitmap32& bmp) { drawBackgroundGradient(SpanTarget(bmp)); }

}  // namespace furloom
