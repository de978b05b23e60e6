/*
 * Draws and hit-tests a band between two fur balls. Each ball supplies its screen place, and a
 * shared helper turns the two places into a four-cornered outline. Prepare stores that outline
 * together with the shade and the texture origin, and DrawRows then scans it into horizontal runs
 * that drawRun widens and colours. DrawRows therefore relies on the Prepare before it, while
 * HitTest builds its own outline and needs no earlier call.
 */
#include "render/fur_line.h"

#include <algorithm>
#include <cmath>

#include "render/colour.h"
#include "render/fur_ball.h"
#include "render/rounding.h"
#include "render/texture_run.h"

namespace furloom {

namespace {

using ScreenPlace = TGr3DFurBall::ScreenPlace;

// Each end is offset at right angles to the centre line by its radius times its thickness
// percentage. With centres (0,0) and (100,0), both radii 10 and both thicknesses 50, the offset is
// (0,-5), giving corners (0,-5), (0,5), (100,5), (100,-5). End 2 lists its corners in the opposite
// order to end 1, so the outline runs round the band instead of crossing itself.
std::optional<TGr3DFurLine::Quad> quadBetween(const ScreenPlace& end1, const ScreenPlace& end2, int thickness1,
                                              int thickness2) {
    const int x1 = end1.x, y1 = end1.y, x2 = end2.x, y2 = end2.y;
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Coinciding centres give no direction to offset from, and the divisions below would divide by
    // zero.
    if (len == 0.0) return std::nullopt;
    const double r1 = end1.radius, r2 = end2.radius;
    const double ox1 = r1 * dy * thickness1 / 100 / len, oy1 = -(r1 * dx * thickness1 / 100) / len;
    const double ox2 = r2 * dy * thickness2 / 100 / len, oy2 = -(r2 * dx * thickness2 / 100) / len;
    auto fixed = [](double px, double py) {
        return FixedPoint{roundHalfEven64(px * 65536.0), roundHalfEven64(py * 65536.0)};
    };
    return TGr3DFurLine::Quad{fixed(x1 + ox1, y1 + oy1), fixed(x1 - ox1, y1 - oy1), fixed(x2 - ox2, y2 - oy2),
                              fixed(x2 + ox2, y2 + oy2)};
}

}  // namespace

std::optional<TGr3DFurLine::Quad> TGr3DFurLine::BuildQuad(const TGr3DRenderInfo& info) const {
    if (Ball1 == nullptr || Ball2 == nullptr || info.Camera == nullptr) return std::nullopt;
    // Copies: a ball asked again answers in the same place.
    const ScreenPlace end1 = Ball1->PlaceOnScreen(*info.Camera);
    if (!end1.visible) return std::nullopt;
    const ScreenPlace end2 = Ball2->PlaceOnScreen(*info.Camera);
    if (!end2.visible) return std::nullopt;
    return quadBetween(end1, end2, Thickness1, Thickness2);
}

// Counts the outline edges that cross the point's row to the right of it; an odd count means
// inside. The fuzz plays no part, so jittered pixels beyond the straight outline do not count as
// hits.
bool TGr3DFurLine::HitTest(const TGr3DRenderInfo& info, int x, int y) const {
    const auto quad = BuildQuad(info);
    if (!quad) return false;
    const std::int64_t px = static_cast<std::int64_t>(x) * 65536, py = static_cast<std::int64_t>(y) * 65536;
    bool inside = false;
    for (std::size_t k = 0; k < quad->size(); ++k) {
        const FixedPoint& prev = (*quad)[(k + quad->size() - 1) % quad->size()];
        const FixedPoint& cur = (*quad)[k];
        // An edge counts only when one end is at or above the row and the other below it. A corner
        // shared by two edges is thus not counted twice in passing, and horizontal edges are
        // skipped, which keeps the divisor below nonzero.
        if ((cur.y <= py) == (prev.y <= py)) continue;
        // Differences in double: saturated corners can lie 2^63 apart.
        auto d = [](std::int64_t a, std::int64_t b) { return static_cast<double>(a) - static_cast<double>(b); };
        const std::int64_t q = roundHalfEven64(d(prev.x, cur.x) * d(py, cur.y) / d(prev.y, cur.y));
        if (px - cur.x < q) inside = !inside;
    }
    return inside;
}

void TGr3DFurLine::Prepare(const TGr3DRenderInfo& info, int, int) {
    // Starts with an empty row range, so every early return leaves no rows claimed.
    setRows(1, 0);
    if (Ball1 == nullptr || Ball2 == nullptr || info.Camera == nullptr) {
        quad_.reset();
        quadKey_.reset();
        return;
    }
    const ScreenPlace end1 = Ball1->PlaceOnScreen(*info.Camera);
    const ScreenPlace end2 = Ball2->PlaceOnScreen(*info.Camera);
    if (!end1.visible || !end2.visible) {
        quad_.reset();
        quadKey_.reset();
        return;
    }
    // Ends that stay put on the screen keep their quad, as under a still camera.
    const QuadKey key{end1.x, end1.y, end1.radius, end2.x, end2.y, end2.radius, Thickness1, Thickness2};
    if (!(quadKey_ == key)) {
        quadKey_.reset();
        quad_ = quadBetween(end1, end2, Thickness1, Thickness2);
        quadKey_ = key;
    }
    // Ends on the same pixel give an empty quad under a valid key, so this case is remembered too.
    if (!quad_) return;
    const Quad& quad = *quad_;
    std::int64_t minX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const FixedPoint& p : quad) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The scan's rows, with a row to spare each way.
    setRows(saturateToInt64(std::floor(static_cast<double>(minY) / 65536.0)) - 1,
            saturateToInt64(std::ceil(static_cast<double>(maxY) / 65536.0)) + 1);
    // TopY and TextureOriginX tie the jitter and the texture to the band's own corner, so both
    // patterns travel with it across the screen.
    TopY = clampToInt(truncate64(static_cast<double>(minY) / 65536.0));
    TextureOriginX = clampToInt(truncate64(static_cast<double>(minX) / 65536.0));

    // Shaded by the mean depth of the two ends.
    const double z1 = end1.depth, z2 = end2.depth;
    const double middle = static_cast<double>(info.NearDepth) + static_cast<double>(info.FarDepth);
    // With depths 100 to 300 and ends at 120 and 160, this is (200 - 140) / 8 = 7, a brighter
    // shade because the band is nearer than the middle.
    shade_ = (truncate64(middle) / 2 - truncate64((z1 + z2) / 2)) / 8;
    const bool textured = Texture != nullptr && !Texture->empty();
    // Only shaded textures need the table. The pointer can be kept because tables never move once
    // made.
    shades_ = textured && TextureMode == 0 ? &ShadesOf(Colour) : nullptr;
    DrawColour = LightenColour(Colour, shade_);
}

// The balls' positions and radii go in by value, since the pointers alone would not show that a
// ball had moved. A new field that affects the drawing belongs in this list as well.
bool TGr3DFurLine::KeepDrawingInputs() {
    DrawingInputs& in = inputs_;
    in.begin();
    // The ends as the place on the screen sees them.
    in.add(Ball1).add(Ball2);
    if (Ball1 != nullptr) in.add(Ball1->Position).add(Ball1->Radius);
    if (Ball2 != nullptr) in.add(Ball2->Position).add(Ball2->Radius);
    in.add(Thickness1).add(Thickness2).add(Colour).add(LeftColour).add(RightColour).add(DrawLeftEdge);
    in.add(DrawRightEdge).add(Fuzz).add(Ghosted).add(TextureMode).add(TextureKey);
    in.add(Texture).add(Texture != nullptr ? Texture->stamp() : 0);
    return in.keep();
}

void TGr3DFurLine::DrawRows(const TGr3DRenderInfo&, const SpanTarget& target) const {
    if (!quad_) return;
    fillPolygonRuns(target.clipRect(), std::span<const FixedPoint>(*quad_),
                    [this, &target](int y, int x, int count) { drawRun(target, y, x, count); });
}

void TGr3DFurLine::drawRun(const SpanTarget& target, int y, int x, int count) const {
    const std::int64_t f = FuzzOffset(Fuzz, static_cast<std::int64_t>(y) - TopY);
    // The same jitter widens both ends: x 10, count 5 and f 2 give the inclusive run 8..16.
    const std::int64_t xs = x - f, xe = static_cast<std::int64_t>(x) + count - 1 + f;
    if (Ghosted) {
        target.blend(y, xs, xe, WithAlpha(DrawColour, 20));
        return;
    }
    if (Texture == nullptr || Texture->empty()) {
        target.fill(y, xs, xe, DrawColour);
    } else {
        std::int64_t x1 = xs, x2 = xe;
        if (target.clip(y, x1, x2)) {
            const std::int64_t tw = Texture->width(), th = Texture->height();
            const TColor32* texRow = Texture->row(static_cast<int>(positiveMod(static_cast<std::int64_t>(y) - TopY, th)));
            // Adding f makes the unclipped run start at the texture column the unfuzzed run would
            // have had: origin 10, x 12 and f 3 give 9 - 10 + 3 = 2. Using the clipped x1 keeps
            // the columns in step when the left part is cut off.
            if (writeTexturedRun(target.row(y) + x1, x2 - x1 + 1, texRow, tw, positiveMod(x1 - TextureOriginX + f, tw),
                                 TextureMode, TextureKey, Colour, shades_, shade_))
                target.wrote(y, x1, x2);
        }
    }
    // Edges sit just outside the widened run, at 7 and 17 for a run 8..16. They use the unclipped
    // ends, so a run cut by the clip gets no false edge at the border.
    if (DrawLeftEdge) target.set(xs - 1, y, LeftColour);
    if (DrawRightEdge) target.set(xe + 1, y, RightColour);
}

}  // namespace furloom
