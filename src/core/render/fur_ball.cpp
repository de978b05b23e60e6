#include "render/fur_ball.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/colour.h"
#include "render/fur_tables.h"
#include "render/raster.h"
#include "render/rounding.h"
#include "render/texture_run.h"

namespace furloom {

namespace {

bool hasImage(const TBitmap32* t) { return t != nullptr && !t->empty(); }

// Round(sqrt(r^2 - dy^2)) for |dy| <= r. Squares are 64-bit, so pixel radii of
// any size (they saturate at 2^31 - 1) stay exact well past 46,340.
// Every ball and spot row takes one. The root of an integer below 2^40 lies
// at least 2^-23 from any half, far beyond the error of the double root, so
// adding a half and truncating rounds it exactly as roundHalfEven64 would,
// without the branches that cost some 8% of the demo pet's frame.
std::int64_t rowHalfWidth(std::int64_t r, std::int64_t dy) {
    const std::int64_t sq = r * r - dy * dy;
    if (sq <= 0) return 0;
    const double root = std::sqrt(static_cast<double>(sq));
    if (sq < (std::int64_t{1} << 40)) return static_cast<std::int64_t>(root + 0.5);
    return roundHalfEven64(root);
}

}  // namespace

int TGr3DFurBall::ProjectedRadius(const TGr3DRenderInfo& info) const {
    const TVector3 c = info.Camera->WorldToCamera(Position);
    const float r = static_cast<float>(Radius);
    return info.Camera->ProjectSize(saturateToFloat(c.z), r, r).first;
}

const TGr3DFurBall::ScreenPlace& TGr3DFurBall::PlaceOnScreen(const TGr3DCamera& camera) {
    const PlaceKey key{camera.Position, camera.Right,     camera.Up,         camera.Forward, Position,
                       camera.NearPlane, camera.FarPlane, camera.ViewWidth, camera.ViewHeight, Radius};
    // A NaN in the key never compares equal, so such a place is worked out anew.
    if (placeKey_ == key) return place_;
    const TVector3 c = camera.WorldToCamera(Position);
    const auto [x, y] = camera.Project(c);
    const float r = static_cast<float>(Radius);
    anchorWidth_ = anchorHeight_ = -1;
    place_ = ScreenPlace{camera.IsVisible(c), x, y, camera.ProjectSize(saturateToFloat(c.z), r, r).first, c.z};
    placeKey_ = key;
    return place_;
}

bool TGr3DFurBall::HitTest(const TGr3DRenderInfo& info, int x, int y) const {
    // A ball that is not drawn cannot be clicked either, whatever its sign.
    if (Radius <= 0 || info.Camera == nullptr) return false;
    int sx = 0, sy = 0;
    if (!info.Camera->ProjectWorld(Position, sx, sy)) return false;
    const std::int64_t r = ProjectedRadius(info);
    const std::int64_t dx = static_cast<std::int64_t>(x) - sx;
    const std::int64_t dy = static_cast<std::int64_t>(y) - sy;
    if (std::llabs(dx) > r || std::llabs(dy) > r) return false;
    return static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy) <
           static_cast<std::uint64_t>(r * r);
}

void TGr3DFurBall::Prepare(const TGr3DRenderInfo& info, int width, int height) {
    drawn_ = false;
    setRows(1, 0);
    if (Radius <= 0 || info.Camera == nullptr) return;
    const TGr3DCamera& camera = *info.Camera;
    const ScreenPlace& place = PlaceOnScreen(camera);
    if (!place.visible) return;
    const std::int64_t sx = place.x, sy = place.y, r = place.radius;
    const std::int64_t w = width, h = height;
    if (sx + r < 0 || sx - r > w - 1 || sy + r < 0 || sy - r > h - 1) return;

    // The texture turns with the camera: it is anchored at the point of the
    // ball's surface facing the eye, as longitude and latitude.
    std::int64_t u = 0, v = 0;
    if (hasImage(Texture)) {
        // Kept with the place: it depends on the eye, the Position and the
        // image's size alone.
        const int tw = Texture->width(), th = Texture->height();
        if (anchorWidth_ != tw || anchorHeight_ != th) {
            anchorU_ = anchorV_ = 0;
            const TVector3 n = normalise(camera.Position - Position);
            if (!(n == TVector3{})) {
                const double tw1 = tw - 1.0, th1 = th - 1.0;
                anchorU_ = roundHalfEven64(std::atan2(n.z, n.x) / std::numbers::pi * tw1 / 2 + tw1 / 2);
                // Rounding can leave |n.y| a hair above 1, outside acos's domain.
                anchorV_ = roundHalfEven64(th1 - std::acos(std::clamp(n.y, -1.0, 1.0)) / std::numbers::pi * th1);
            }
            anchorWidth_ = tw;
            anchorHeight_ = th;
        }
        u = anchorU_;
        v = anchorV_;
    }
    if (std::max<std::int64_t>(sy - r, 0) > std::min<std::int64_t>(sy + r, h - 1)) return;
    sx_ = sx;
    sy_ = sy;
    r_ = r;
    u_ = u;
    v_ = v;
    shade_ = DepthShade(info, place.depth);
    shades_ = hasImage(Texture) && TextureMode == 0 ? &ShadesOf(Colour) : nullptr;
    prepareRowEnds(h);
    prepareSpots(camera, place.depth);
    drawn_ = true;
    // Spots and the eyelid stay on the body's rows, and so do the highlights
    // of a black ball (well within its radius).
    setRows(top_, bottom_);
}

bool TGr3DFurBall::KeepDrawingInputs() {
    DrawingInputs& in = inputs_;
    in.begin();
    in.add(Position).add(Radius).add(Colour).add(OutlineColour).add(OutlineKind).add(OutlineWidth).add(Fuzz);
    in.add(Ghosted).add(TextureMode).add(TextureKey).add(EyelidColour);
    // The image's content, not only where it lives: textures are edited in place.
    in.add(Texture).add(Texture != nullptr ? Texture->stamp() : 0);
    in.add(PaintBalls.size());
    for (const auto& spot : PaintBalls) {
        in.add(spot->Translucent).add(spot->Diameter).add(spot->Direction.x).add(spot->Direction.y);
        in.add(spot->Direction.z).add(spot->Fuzz).add(spot->OutlineKind).add(spot->OutlineWidth);
        in.add(spot->OutlineColour).add(spot->Colour);
    }
    return in.keep();
}

void TGr3DFurBall::prepareRowEnds(std::int64_t height) {
    const RowKey key{sx_, sy_, r_, height, Fuzz};
    if (rowKey_ == key) return;
    rowKey_.reset();  // not valid while being rebuilt, should the resize throw
    top_ = std::max<std::int64_t>(sy_ - r_, 0);
    bottom_ = std::min<std::int64_t>(sy_ + r_, height - 1);
    const auto rows = static_cast<std::size_t>(bottom_ - top_ + 1);
    if (left_.size() < rows) {
        left_.resize(rows);
        right_.resize(rows);
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int64_t dy = top_ + static_cast<std::int64_t>(i) - sy_;
        const std::int64_t half = rowHalfWidth(r_, dy);
        const std::int64_t f = FuzzOffset(Fuzz, static_cast<std::int64_t>(i));
        left_[i] = sx_ - half - f;
        right_[i] = sx_ + half + f;
    }
    rowKey_ = key;
}

void TGr3DFurBall::prepareSpots(const TGr3DCamera& camera, double depth) {
    spots_.clear();
    for (auto it = PaintBalls.rbegin(); it != PaintBalls.rend(); ++it) {
        const TGr3DPaintBall& spot = **it;
        const TVector3 dir{spot.Direction.x, spot.Direction.y, spot.Direction.z};
        const TVector3 p = Position + normalise(dir) * static_cast<double>(Radius);
        const TVector3 cp = camera.WorldToCamera(p);
        if (!Ghosted && cp.z > depth) continue;  // on the far half of the ball
        // A spot centre nearer than the near plane has no screen position; it
        // would otherwise be drawn around the bitmap's corner.
        if (!camera.IsVisible(cp)) continue;
        const auto [px, py] = camera.Project(cp);
        const double size = static_cast<double>(static_cast<std::int64_t>(Radius) * spot.Diameter) / 100.0;
        const std::int64_t pr = camera.ProjectSize(saturateToFloat(cp.z), saturateToFloat(size), 0.0f).first;
        spots_.push_back(PlacedSpot{&spot, px, py, pr, LightenColour(spot.Colour, shade_)});
    }
}

void TGr3DFurBall::DrawRows(const TGr3DRenderInfo&, const SpanTarget& target) const {
    if (!drawn_) return;
    drawBody(target);
    if (!Ghosted && OutlineKind == kOutlineBlackBall) drawHighlights(target);
    drawSpots(target);
    if (alphaOf(EyelidColour) == 255) drawEyelid(target);
}

void TGr3DFurBall::drawBody(const SpanTarget& target) const {
    const std::int64_t first = std::max(top_, target.top()), last = std::min(bottom_, target.bottom() - 1);
    const std::int64_t* const lefts = left_.data();
    const std::int64_t* const rights = right_.data();
    const std::int64_t top = top_;
    if (Ghosted) {
        const TColor32 ghost = WithAlpha(LightenColour(Colour, shade_), 20);
        for (std::int64_t y = first; y <= last; ++y) target.blend(y, lefts[y - top], rights[y - top], ghost);
        return;
    }
    // The fields the rows read, in locals for the same reason as SpanTarget.
    const TColor32 shaded = LightenColour(Colour, shade_);
    const bool textured = hasImage(Texture);
    const bool blackBall = OutlineKind == kOutlineBlackBall;
    const bool outlineLeft = OutlineKind == kOutlineBoth || OutlineKind == kOutlineLeft;
    const bool outlineRight = OutlineKind == kOutlineBoth || OutlineKind == kOutlineRight;
    const std::int64_t outlineWidth = OutlineWidth;
    const TColor32 outline = OutlineColour, colour = Colour, key = TextureKey;
    const std::uint8_t mode = TextureMode;
    const std::int64_t tw = textured ? Texture->width() : 0, th = textured ? Texture->height() : 0;
    const TColor32* const texels = textured ? Texture->row(0) : nullptr;
    const ShadeTable* const shades = shades_;
    const std::int64_t shade = shade_, u = u_, v = v_, textureTop = sy_ - r_;
    for (std::int64_t y = first; y <= last; ++y) {
        const std::int64_t left = lefts[y - top], right = rights[y - top];
        if (blackBall) {
            target.fill(y, left, right, makeColor32(0, 0, 0));
        } else if (textured) {
            std::int64_t x1 = left, x2 = right;
            if (target.clip(y, x1, x2)) {
                const TColor32* texRow = texels + static_cast<std::size_t>(positiveMod(v + y - textureTop, th)) *
                                                      static_cast<std::size_t>(tw);
                if (writeTexturedRun(target.row(y) + x1, x2 - x1 + 1, texRow, tw, positiveMod(u - left + x1, tw),
                                     mode, key, colour, shades, shade))
                    target.wrote(y, x1, x2);
            }
        } else {
            target.fill(y, left, right, shaded);
        }
        if (outlineLeft) target.fill(y, left - outlineWidth, left - 1, outline);
        if (outlineRight) target.fill(y, right + 1, right + outlineWidth, outline);
    }
}

void TGr3DFurBall::drawHighlights(const SpanTarget& target) const {
    std::int64_t a = r_, o = -r_, cx = sx_, cy = sy_;
    TColor32 colour = makeColor32(20, 20, 20);
    for (int k = 0; k < 4; ++k) {
        a /= 2;
        o /= 4;
        cx += o;
        cy += o;
        colour = LightenColour(colour, 50);
        fillEllipseAntialiased(target, cx - a, cy - a, cx + a, cy + a, colour);
    }
}

void TGr3DFurBall::drawSpots(const SpanTarget& target) const {
    const std::int64_t* const lefts = left_.data();
    const std::int64_t* const rights = right_.data();
    const std::int64_t top = top_;
    for (const PlacedSpot& placed : spots_) {
        const TGr3DPaintBall& spot = *placed.spot;
        const std::int64_t px = placed.x, py = placed.y, pr = placed.radius;
        // Fuzz counts rows from the spot's first row on the ball, whichever
        // band is drawn.
        const std::int64_t first = std::max(py - pr, top_);
        const std::int64_t from = std::max(first, target.top());
        const std::int64_t last = std::min({py + pr, bottom_, target.bottom() - 1});
        const TColor32 colour = placed.colour;
        const TColor32 translucent = WithAlpha(colour, 180);
        const int fuzz = spot.Fuzz;
        const bool translucentSpot = spot.Translucent;
        const bool outlineLeft = spot.OutlineKind == kOutlineBoth || spot.OutlineKind == kOutlineLeft;
        const bool outlineRight = spot.OutlineKind == kOutlineBoth || spot.OutlineKind == kOutlineRight;
        const std::int64_t outlineWidth = spot.OutlineWidth;
        const TColor32 outline = spot.OutlineColour;
        for (std::int64_t y = from; y <= last; ++y) {
            const std::int64_t half = rowHalfWidth(pr, y - py);
            const std::int64_t f = FuzzOffset(fuzz, y - first);
            const std::int64_t pl = px - half - f, pr2 = px + half + f;
            const std::int64_t left = lefts[y - top], right = rights[y - top];
            const std::int64_t x1 = std::max(pl, left), x2 = std::min(pr2, right);
            if (x2 < x1) continue;
            if (translucentSpot)
                target.blend(y, x1, x2, translucent);
            else
                target.fill(y, x1, x2, colour);
            if (outlineLeft && left <= pl - 1) target.fill(y, std::max(pl - outlineWidth, left), pl - 1, outline);
            if (outlineRight && right >= pr2 + 1) target.fill(y, pr2 + 1, std::min(pr2 + outlineWidth, right), outline);
        }
    }
}

void TGr3DFurBall::drawEyelid(const SpanTarget& target) const {
    const TColor32 colour = LightenColour(EyelidColour, shade_);
    const std::int64_t last = std::min((bottom_ - top_) / 3 + (sy_ - r_ - top_), bottom_ - top_);
    const std::int64_t from = std::max<std::int64_t>(0, target.top() - top_);
    const std::int64_t to = std::min(last, target.bottom() - 1 - top_);
    for (std::int64_t i = from; i <= to; ++i) {
        const auto k = static_cast<std::size_t>(i);
        target.fill(top_ + i, left_[k], right_[k], colour);
    }
}

}  // namespace furloom
