/*
 * Copies a paint-ball record into a newly allocated spot that the caller owns, turning colour
 * numbers into palette colours and splitting the record's single outline value into a kind and a
 * width.
 */
#include "model/paint_ball_spot.h"

#include "description/ball_records.h"
#include "render/palettes.h"
#include "render/value_conversions.h"

namespace furloom {

std::unique_ptr<TGr3DPaintBall> paintBallSpot(const TLNZPaintball& p, bool translucent) {
    auto spot = std::make_unique<TGr3DPaintBall>();
    spot->Translucent = translucent;
    spot->Diameter = p.Diameter;
    spot->Direction = {p.DirX, p.DirY, p.DirZ};
    spot->Fuzz = p.Fuzz;
    spot->Colour = PaletteColour(p.Color);
    const OutlineStyle outline = OutlineFromValue(p.Outline);
    spot->OutlineKind = outline.kind;
    spot->OutlineWidth = outline.width;
    spot->OutlineColour = PaletteColour(p.OutlineColor);
    return spot;
}

}  // namespace furloom
