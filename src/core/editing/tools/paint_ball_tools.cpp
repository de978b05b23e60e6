/*
 * Places, finds and removes paint ball records, which sit on a ball as a direction from its
 * centre. A click goes through surfaceDirectionAt to become such a direction, which can then place
 * a spot or find the one under the pointer. Finding returns a running index over the records of
 * the whole section, and deletePaintBall takes that same index, so it must be used before another
 * insertion or deletion shifts the numbering.
 */
#include "editing/tools/paint_ball_tools.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "description/ball_records.h"
#include "editing/tools/ball_tools.h"
#include "model/breed.h"
#include "render/camera.h"

namespace furloom {

namespace {

// Values outside the palette move to its nearest end, so -1 is stored as 0.
int paletteIndex(int colour) { return std::clamp(colour, 0, 255); }

TVector3 directionOf(const TLNZPaintball& p) {
    return normalise(TVector3{static_cast<double>(p.DirX), static_cast<double>(p.DirY), static_cast<double>(p.DirZ)});
}

// Visits the records in use of "Paint Ballz" with their running index; stops
// when visit returns true.
template <class Visit>
void forEachPaintBall(TBreed& breed, Visit visit) {
    // The index counts each record in every group, whichever ball it belongs to, and runs on from
    // one group to the next. A visit that erases a record must return true, because going on would
    // skip the record that moved into its place.
    TSection* section = breed.FindSectionByKind(SectionKind::skPaintBallz);
    if (section == nullptr) return;
    int index = 0;
    for (int g = 0; g < section->GroupCount(); ++g) {
        auto& lines = section->GroupLines(g).Lines;
        for (std::size_t i = 0; i < lines.size(); ++i, ++index) {
            if (visit(index, lines, i)) return;
        }
    }
}

ToolResult logged(std::string line, bool changed) {
    ToolResult r;
    r.Log.push_back(std::move(line));
    // Without a change no refresh is asked for, though the line is still logged.
    r.Refreshes = changed ? unsigned{kRefreshAll} : unsigned{kRefreshNone};
    r.Changed = changed;
    return r;
}

}  // namespace

int paintOutlineValue(PaintOutlineStyle style, int size) {
    switch (style) {
        case PaintOutlineStyle::NoOutline: return -1;
        // Sizes 1 and 2 both give 1, and size 3 gives 2; the floor of 1 keeps the result clear of
        // 0, which means left side only.
        case PaintOutlineStyle::BothSides: return std::max(1, size - 1);
        case PaintOutlineStyle::LeftSideOnly: return 0;
        case PaintOutlineStyle::RightSideOnly: return -2;
    }
    return -1;
}

TVector3 directionFromCentre(const TVector3& centre, const TVector3& point) { return normalise(point - centre); }

std::optional<TVector3> surfaceDirectionAt(const TGr3DCamera& camera, const TVector3& centre, double radius, int x,
                                           int y) {
    const TVector3 c = camera.WorldToCamera(centre);
    // The visibility test comes before the projection and the division by c.z below. Writing the
    // radius test as a negation also turns away a NaN.
    if (!camera.IsVisible(c) || !(radius > 0.0)) return std::nullopt;
    const auto [px, py] = camera.Project(c);
    // A ball is drawn as a disc of this radius about its projected centre.
    const double r = static_cast<double>(camera.ViewWidth) * radius / c.z;
    if (!(r > 0.0)) return std::nullopt;
    // u and v are the pixel's offset from the centre in disc radii, right and up. Screen y grows
    // downwards, hence the swapped subtraction for v.
    const double u = (static_cast<double>(x) - px) / r;
    const double v = (static_cast<double>(py) - y) / r;
    // On a unit sphere the squares of the three components add up to 1, so this is the square of
    // the part facing the eye. For u 0.6 and v 0 it is 0.64, giving 0.8 towards the eye; u 0.6 and
    // v 0.8 lie on the rim and give 0. A negative value means the pixel misses the disc.
    const double outside = 1.0 - u * u - v * v;
    if (outside < 0.0) return std::nullopt;
    const TVector3 right = normalise(camera.Right);
    const TVector3 up = normalise(camera.Up);
    const TVector3 towardEye = normalise(camera.Forward) * -1.0;
    // The offsets are along the camera's axes, so combining those axes turns the result into a
    // world direction.
    return normalise(right * u + up * v + towardEye * std::sqrt(outside));
}

std::unique_ptr<TLNZPaintball> makePaintBall(int ball, const PaintBallOptions& o, const TVector3& direction) {
    auto p = std::make_unique<TLNZPaintball>();
    p->Diameter = o.Size;
    p->Fuzz = o.Fuzz;
    p->BaseBall = ball;
    p->Color = paletteIndex(o.Colour);
    p->Outline = paintOutlineValue(o.Outline, o.OutlineSize);
    p->OutlineColor = paletteIndex(o.OutlineColour);
    // Normalised here so that callers may pass a direction of any length.
    const TVector3 d = normalise(direction);
    p->DirX = static_cast<float>(d.x);
    p->DirY = static_cast<float>(d.y);
    p->DirZ = static_cast<float>(d.z);
    return p;
}

ToolResult placePaintBall(TBreed& breed, int ball, const PaintBallOptions& options, const TVector3& direction) {
    if (ball < 0 || ball >= ballTotal(breed)) return {};
    tvariation& lines = breed.GetSection("Paint Ballz").ActiveLines();
    auto record = makePaintBall(ball, options, direction);
    // Records listed earlier are drawn over later ones, so the front of the active group puts the
    // new spot above the others there.
    if (options.OnTop) {
        lines.Lines.insert(lines.Lines.begin(), std::move(record));
    } else {
        lines.Add(std::move(record));
    }
    return logged("Placed a paint ball on ball " + std::to_string(ball), true);
}

int pickclosestpaintball(TBreed& breed, int ball, const TVector3& view) {
    // For a unit view the dot product lies between -1 and 1, so starting at -10 lets even a spot
    // on the far side win when the ball has no better one. The result stays -1 only if no spot
    // qualifies.
    float best = -10.0f;
    int answer = -1;
    forEachPaintBall(breed, [&](int index, const auto& lines, std::size_t i) {
        const auto* p = dynamic_cast<const TLNZPaintball*>(lines[i].get());
        if (p == nullptr || p->BaseBall != ball) return false;
        const float d = static_cast<float>(dot(view, directionOf(*p)));
        // The strict comparison keeps the earlier record on a tie.
        if (d > best) {
            best = d;
            answer = index;
        }
        return false;
    });
    return answer;
}

int paintBallAtDirection(TBreed& breed, int ball, const TVector3& direction) {
    const TVector3 at = normalise(direction);
    int answer = -1;
    forEachPaintBall(breed, [&](int index, const auto& lines, std::size_t i) {
        const auto* p = dynamic_cast<const TLNZPaintball*>(lines[i].get());
        if (p == nullptr || p->BaseBall != ball) return false;
        // A spot is a disc of Diameter percent of the ball's radius around the
        // surface point in its direction; on a unit ball the distance to that
        // point is the chord between the directions.
        const double reach = static_cast<double>(p->Diameter) / 100.0;
        // The chord between directions 60 degrees apart is 1, so a Diameter of 100 just reaches
        // that far; at 90 degrees the chord is about 1.41 and the spot is missed.
        if (length(at - directionOf(*p)) <= reach) {
            answer = index;  // the first spot of a ball is drawn on top
            return true;
        }
        return false;
    });
    return answer;
}

ToolResult deletePaintBall(TBreed& breed, int ball, int runningIndex) {
    // Covers the -1 that the search functions return when they find nothing.
    if (runningIndex < 0) return {};
    ToolResult result;
    forEachPaintBall(breed, [&](int index, auto& lines, std::size_t i) {
        if (index != runningIndex) return false;
        const auto* p = dynamic_cast<const TLNZPaintball*>(lines[i].get());
        // The ball is checked as well as the index, so an index that now names another ball's
        // record deletes nothing.
        if (p != nullptr && p->BaseBall == ball) {
            // Erasing destroys the record p points to; the log line is therefore built from index
            // and ball.
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            result = logged("Deleted paint ball " + std::to_string(index) + " of ball " + std::to_string(ball), true);
        }
        // Ends the walk whether or not a record was erased, since the index occurs once.
        return true;
    });
    return result;
}

ToolResult deleteFacingPaintBall(TBreed& breed, int ball, const TVector3& view) {
    return deletePaintBall(breed, ball, pickclosestpaintball(breed, ball, view));
}

ToolResult clearPaintBalls(TBreed& breed, int ball) {
    int removed = 0;
    if (TSection* section = breed.FindSectionByKind(SectionKind::skPaintBallz)) {
        for (int g = 0; g < section->GroupCount(); ++g) {
            auto& lines = section->GroupLines(g).Lines;
            // Going backwards means an erase shifts only records already looked at, so none is
            // skipped.
            for (std::size_t i = lines.size(); i-- > 0;) {
                const auto* p = dynamic_cast<const TLNZPaintball*>(lines[i].get());
                if (p == nullptr || p->BaseBall != ball) continue;
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                ++removed;
            }
        }
    }
    // A ball without spots still gets a log line, with a count of 0 and Changed false.
    return logged("Removed " + std::to_string(removed) + " paint balls from ball " + std::to_string(ball), removed > 0);
}

}  // namespace furloom
