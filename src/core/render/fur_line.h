#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "render/bitmap32.h"
#include "render/drawing_inputs.h"
#include "render/fur_tables.h"
#include "render/raster.h"
#include "render/scene.h"

namespace furloom {

class TGr3DFurBall;

// A flat band joining the screen images of two fur balls, as wide at each end
// as a percentage of that ball's projected radius, with fuzzy run ends, an
// optional texture and optional one-pixel edges.
class TGr3DFurLine : public TGr3DObject {
public:
    using Quad = std::array<FixedPoint, 4>;

    // Working values of the last Draw.
    TColor32 DrawColour = 0;     // the depth-shaded Colour
    int TextureOriginX = 0;      // leftmost x of the band
    int TopY = 0;                // topmost y of the band

    TGr3DFurBall* Ball1 = nullptr;  // not owned
    TGr3DFurBall* Ball2 = nullptr;  // not owned
    int Thickness1 = 0;  // half-width at Ball1 as a percentage of its pixel radius
    int Thickness2 = 0;
    TColor32 LeftColour = 0;   // edge pixel before each run
    TColor32 RightColour = 0;  // edge pixel after each run
    TColor32 Colour = 0;
    bool DrawLeftEdge = false;
    bool DrawRightEdge = false;
    int Fuzz = 0;
    // Not owned, as for fur balls; an empty image counts as none.
    const TBitmap32* Texture = nullptr;
    std::uint8_t TextureMode = 0;
    TColor32 TextureKey = 0;

    // The band's outline in 16.16 fixed point; none when an end ball is
    // missing or does not project, or both project onto the same pixel.
    std::optional<Quad> BuildQuad(const TGr3DRenderInfo& info) const;
    bool HitTest(const TGr3DRenderInfo& info, int x, int y) const override;
    void Prepare(const TGr3DRenderInfo& info, int width, int height) override;
    void DrawRows(const TGr3DRenderInfo& info, const SpanTarget& target) const override;
    bool KeepDrawingInputs() override;

private:
    void drawRun(const SpanTarget& target, int y, int x, int count) const;

    // What the quad of the last Prepare was built from.
    struct QuadKey {
        int x1, y1, r1, x2, y2, r2, thickness1, thickness2;
        bool operator==(const QuadKey&) const = default;
    };
    std::optional<QuadKey> quadKey_;
    std::optional<Quad> quad_;  // of the last Prepare
    const ShadeTable* shades_ = nullptr;
    std::int64_t shade_ = 0;
    DrawingInputs inputs_;
};

}  // namespace furloom
