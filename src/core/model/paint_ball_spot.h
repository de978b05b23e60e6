#pragma once
#include <memory>

#include "render/fur_ball.h"

namespace furloom {

class TLNZPaintball;

// The spot a fur ball draws for a paint-ball record: the breed's own spots,
// the paint tools' translucent trial spots and the tattoo picker's preview.
std::unique_ptr<TGr3DPaintBall> paintBallSpot(const TLNZPaintball& paintBall, bool translucent);

}  // namespace furloom
