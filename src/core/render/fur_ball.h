#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "render/bitmap32.h"
#include "render/drawing_inputs.h"
#include "render/fur_tables.h"
#include "render/raster.h"
#include "render/scene.h"

namespace furloom {

// Outline kinds of balls and paint balls.
enum : std::uint8_t {
    kOutlineNone = 0,
    kOutlineBoth = 1,
    kOutlineLeft = 2,
    kOutlineRight = 3,
    kOutlineBlackBall = 4,  // black ball with nested grey highlights (eyes, noses)
};

struct FloatVector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool operator==(const FloatVector3&) const = default;
};

// One spot drawn on the visible face of a fur ball.
class TGr3DPaintBall {
public:
    bool Translucent = false;  // the preview spots of the paint tools
    int Diameter = 0;          // spot radius as a percentage of the ball's Radius
    FloatVector3 Direction{};  // from the ball's centre toward the spot; any length
    int Fuzz = 0;
    std::uint8_t OutlineKind = kOutlineNone;  // only kinds 1..3 draw anything
    int OutlineWidth = 0;
    TColor32 OutlineColour = 0;
    TColor32 Colour = 0;
};

// One ball of the pet: a fuzzy disc of the ball's projected size, with optional
// outlines, texture, spots and eyelid, drawn as horizontal runs.
class TGr3DFurBall : public TGr3DObject {
public:
    // Not owned: the image belongs to the breed's texture list and must outlive
    // the drawing that uses it. An image of width or height 0 counts as none.
    const TBitmap32* Texture = nullptr;
    TColor32 OutlineColour = 0;
    TColor32 Colour = 0;
    std::uint8_t OutlineKind = kOutlineNone;
    int OutlineWidth = 0;
    int Fuzz = 0;    // 0 smooth, 1..7 fuzz levels, more acts as 7
    int Radius = 0;  // world units; 0 or less is not drawn
    std::uint8_t TextureMode = 0;  // 0 shaded, 1 keyed, 2 direct
    TColor32 TextureKey = 0;
    // The first spot is drawn last, so it ends on top.
    std::vector<std::unique_ptr<TGr3DPaintBall>> PaintBalls;
    TColor32 EyelidColour = 0;  // an eyelid is drawn when its alpha is 255

    // Round(ViewWidth * Radius / depth).
    int ProjectedRadius(const TGr3DRenderInfo& info) const;
    // Where the ball lands on the screen of camera. Kept until the camera, the
    // Position or the Radius changes: the ball and each line ending at it ask
    // every frame, and a still camera asks the same again and again. Like
    // Prepare, for one thread at a time.
    struct ScreenPlace {
        bool visible = false;  // the centre lies within the camera's depth range
        int x = 0, y = 0;      // the centre, as TGr3DCamera::Project gives it
        int radius = 0;        // as ProjectedRadius gives it
        double depth = 0.0;
    };
    const ScreenPlace& PlaceOnScreen(const TGr3DCamera& camera);
    // Inside the projected, unfuzzed disc (its edge excluded).
    bool HitTest(const TGr3DRenderInfo& info, int x, int y) const override;
    void Prepare(const TGr3DRenderInfo& info, int width, int height) override;
    void DrawRows(const TGr3DRenderInfo& info, const SpanTarget& target) const override;
    bool KeepDrawingInputs() override;

private:
    // A spot as the last Prepare placed it on the screen.
    struct PlacedSpot {
        const TGr3DPaintBall* spot;
        std::int64_t x, y, radius;
        TColor32 colour;  // depth-shaded
    };

    // Everything the place depends on.
    struct PlaceKey {
        TVector3 eye, right, up, forward, position;
        double nearPlane = 0.0, farPlane = 0.0;
        int viewWidth = 0, viewHeight = 0, radius = 0;
        bool operator==(const PlaceKey&) const = default;
    };
    std::optional<PlaceKey> placeKey_;
    ScreenPlace place_;
    // The texture anchor of the place, for an image of this size; none at -1.
    int anchorWidth_ = -1, anchorHeight_ = -1;
    std::int64_t anchorU_ = 0, anchorV_ = 0;

    void prepareRowEnds(std::int64_t height);
    void prepareSpots(const TGr3DCamera& camera, double depth);
    void drawBody(const SpanTarget& target) const;
    void drawHighlights(const SpanTarget& target) const;
    void drawSpots(const SpanTarget& target) const;
    void drawEyelid(const SpanTarget& target) const;

    // What the last Prepare found: whether anything is drawn, the screen
    // centre and radius, the texture anchor, the depth shade.
    bool drawn_ = false;
    std::int64_t sx_ = 0, sy_ = 0, r_ = 0, u_ = 0, v_ = 0, shade_ = 0;
    const ShadeTable* shades_ = nullptr;
    std::vector<PlacedSpot> spots_;  // in drawing order; reused from frame to frame
    // Fuzzed, unclipped left and right ends of each row on the bitmap, rows
    // top_..bottom_. They depend on nothing but the fields of rowKey_, so a
    // ball that neither moved on the screen nor changed keeps them: a paused
    // pet being edited redraws the same balls frame after frame.
    struct RowKey {
        std::int64_t sx, sy, r, height;
        int fuzz;
        bool operator==(const RowKey&) const = default;
    };
    std::optional<RowKey> rowKey_;
    std::vector<std::int64_t> left_;
    std::vector<std::int64_t> right_;
    std::int64_t top_ = 0;
    std::int64_t bottom_ = -1;
    DrawingInputs inputs_;
};

}  // namespace furloom
