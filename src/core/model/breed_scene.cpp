/*
 * Carries the resolved ball and line caches over into the drawable objects of the view's scene.
 * UpdateScene and UpdateBallScene fill in looks (colours, outlines, spots, textures, visibility)
 * but no ball positions; UpdateFrame writes the positions and turns the iris spots. Reinit only
 * rebuilds and repaints, so a change to the records needs Reinit, then UpdateScene, then
 * UpdateFrame, the order DeleteTexture uses. The drawable objects hold plain pointers to images
 * and to each other, which AfterRebuild clears once their targets are gone.
 */
#include <algorithm>
#include <unordered_set>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "model/breed.h"
#include "model/paint_ball_spot.h"
#include "model/scene_binding.h"
#include "render/palettes.h"
#include "render/value_conversions.h"
#include "render/vector3.h"

// The breed model's side of the drawing: one fur ball per cached ball and one
// fur line per cached line, filled as the display options ask.

namespace furloom {

namespace {

constexpr TColor32 kBlack = makeColor32(0, 0, 0);
constexpr TColor32 kSelectedPaintBallColour = makeColor32(255, 0, 0);
constexpr TColor32 kSelectedRedPaintBallColour = makeColor32(0, 255, 255);

// The highlight must stand out from the spot it marks: red, except on a
// spot that is red itself.
TColor32 highlightOf(TColor32 spot) {
    // Red must be both strong and well ahead of the other two channels. (200, 100, 90) leads by
    // 100 and gets the cyan highlight; (255, 200, 0) leads by only 55 and (100, 0, 0) is too dark,
    // so both get red.
    const int r = redOf(spot), g = greenOf(spot), b = blueOf(spot);
    const bool reddish = r >= 128 && r - std::max(g, b) >= 64;
    return reddish ? kSelectedRedPaintBallColour : kSelectedPaintBallColour;
}

TVector3 positionOf(const TCachedBall& c) {
    return {static_cast<double>(c.X), static_cast<double>(c.Y), static_cast<double>(c.Z)};
}

// A direction only, with the distance normalised away: from (0, 0, 0) to (0, 0, 10) gives (0, 0,
// 1).
FloatVector3 directionBetween(const TCachedBall& from, const TCachedBall& to) {
    const TVector3 d = normalise(positionOf(to) - positionOf(from));
    return {static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)};
}

// Null for a number outside the cache, such as the -1 of an eye that is not set, and for a plain
// entry that carries no drawable object. Callers must test the result.
TGLCachedBall* glBall(const TBallCache& cache, int n) {
    if (n < 0 || n >= static_cast<int>(cache.size())) return nullptr;
    return dynamic_cast<TGLCachedBall*>(cache[static_cast<std::size_t>(n)].get());
}

}  // namespace

void TBreed::Reinit() {
    Rebuild();
    repaint();
}

// Drawable objects keep what they were given until the next UpdateScene, and
// a repaint may come first (Reinit repaints). A rebuild that dropped a ball
// freed its fur ball, and a deleted texture record freed its image; objects
// let go of both, and a line that lost an end stays hidden until it is filled
// again.
void TBreed::AfterRebuild() {
    ResolvingDecoder::AfterRebuild();
    std::unordered_set<const TGr3DFurBall*> live;
    for (const auto& c : BallCache) {
        if (auto* gl = dynamic_cast<TGLCachedBall*>(c.get()); gl != nullptr && gl->SceneBall != nullptr) {
            live.insert(gl->SceneBall);
        }
    }
    // Images of all variations count, not only of those in use: a record in an unused variation
    // still exists, so a pointer to its bitmap still holds.
    std::unordered_set<const TBitmap32*> images;
    if (TSection* section = FindSectionByKind(SectionKind::skTextureList)) {
        for (const auto& group : section->Groups) {
            for (const auto& variation : group->Variations) {
                for (const auto& record : variation->Lines) {
                    if (auto* t = dynamic_cast<const tLNZtexturelist*>(record.get())) images.insert(&t->Bitmap);
                }
            }
        }
    }
    for (const auto& c : BallCache) {
        auto* gl = dynamic_cast<TGLCachedBall*>(c.get());
        if (gl != nullptr && gl->SceneBall != nullptr && images.count(gl->SceneBall->Texture) == 0) {
            gl->SceneBall->Texture = nullptr;
        }
    }
    for (const auto& l : LineCache) {
        auto* gl = dynamic_cast<TGLCachedLine*>(l.get());
        if (gl == nullptr || gl->SceneLine == nullptr) continue;
        TGr3DFurLine& line = *gl->SceneLine;
        if (images.count(line.Texture) == 0) line.Texture = nullptr;
        // The stored ends are only compared with the live set, never followed, because a dropped
        // ball is already freed. Losing one end clears both, so no half-joined line is left.
        if ((line.Ball1 != nullptr && live.count(line.Ball1) == 0) ||
            (line.Ball2 != nullptr && live.count(line.Ball2) == 0)) {
            line.Ball1 = nullptr;
            line.Ball2 = nullptr;
            line.Visible = false;
        }
    }
}

// The pointer leads into the texture record itself, so it lasts no longer than that record. A
// result other than null also means that GetTexture(n) finds a record, which the callers count on
// when they read its Argument unchecked.
const TBitmap32* TBreed::usableTexture(int n) const {
    if ((DisplayOptions & kShowTextures) == 0) return nullptr;
    const tLNZtexturelist* texture = GetTexture(n);
    if (texture == nullptr || texture->Bitmap.width() <= 0) return nullptr;
    return &texture->Bitmap;
}

TColor32 TBreed::eyelidColour() const {
    // The first record in use of the last group that has one; the Eyes page
    // shows and edits the same record.
    TSection* section = FindSection("256 Eyelid Color");
    if (section == nullptr) return kBlack;
    for (int g = section->GroupCount(); g-- > 0;) {
        const tvariation& lines = section->GroupLines(g);
        if (lines.Count() == 0) continue;
        const auto* eyelid = dynamic_cast<const TLNZEyelidcolour*>(&lines[0]);
        // The last group with records settles it: if its first record is of another type the
        // colour is black, and earlier groups are not tried.
        return eyelid != nullptr ? PaletteColour(eyelid->Color) : kBlack;
    }
    return kBlack;
}

TBreed::SceneFill TBreed::sceneFill() {
    SceneFill f;
    // Needs a view; both callers return before this point when there is none.
    f.tools = view_->paintToolState();
    // With the tools active but no ball selected this stays false, so nothing is ghosted.
    f.painting = f.tools.PaintToolsActive && f.tools.SelectedBall != -1;
    if (TSection* section = FindSectionByKind(SectionKind::skPaintBallz)) {
        for (int g = 0; g < section->GroupCount(); ++g) {
            for (const auto& line : section->GroupLines(g).Lines) {
                // A record of another type goes in as null instead of being skipped, so that each
                // position in the list still matches the numbering SelectedPaintBall uses.
                f.paintBalls.push_back(dynamic_cast<const TLNZPaintball*>(line.get()));
            }
        }
    }
    f.eyelid = eyelidColour();
    f.addingTool = f.tools.CurrentTool == PaintToolState::Tool::AddPaintBall ||
                   f.tools.CurrentTool == PaintToolState::Tool::AddTattoo;
    return f;
}

void TBreed::fillSceneBall(TGLCachedBall& gl, const SceneFill& f) {
    const TCachedBall& c = gl;
    // The fur ball is linked into the scene on the first fill and reused afterwards, so every
    // field that can change has to be set again below.
    TGr3DFurBall& ball = gl.SceneBall != nullptr ? *gl.SceneBall : gl.link(view_->scene());
    const bool selected = f.painting && c.Number == f.tools.SelectedBall;

    ball.Ghosted = f.painting && !selected;
    ball.Id = c.Number;
    ball.Radius = c.Size / 2;
    ball.Fuzz = (DisplayOptions & kShowFuzz) != 0 ? c.Fuzz : 0;
    // Only the fill colour has this substitute: with GeneticColour 45, a ball of colour -1 is
    // drawn in palette colour 45, while its outline colour is looked up as it stands.
    ball.Colour = PaletteColour(c.Color == -1 ? GeneticColour : c.Color);
    ball.OutlineColour = PaletteColour(c.OutlineColor);
    const OutlineStyle outline = OutlineFromValue(c.OutlineType);
    const bool outlines = (DisplayOptions & kShowOutlines) != 0;
    ball.OutlineKind = outlines ? outline.kind : std::uint8_t{kOutlineNone};
    ball.OutlineWidth = outlines ? outline.width : 0;

    // Without clearing, the reused ball would gather another set of spots at each fill. The order
    // is then first trials, the description's spots, second trials and last the iris spots.
    ball.PaintBalls.clear();
    auto addTrials = [&](PaintToolState::Location where) {
        // Trial spots belong to the selected ball alone, and since only one location matches they
        // are added once, either below or above the description's spots in the list. They appear
        // even when paint balls are switched off.
        if (!selected || !f.addingTool || f.tools.TrialLocation != where) return;
        for (const TLNZPaintball* trial : f.tools.TrialPaintBalls) {
            if (trial != nullptr) ball.PaintBalls.push_back(paintBallSpot(*trial, true));
        }
    };
    addTrials(PaintToolState::Location::First);
    if ((DisplayOptions & kShowPaintBalls) != 0) {
        for (std::size_t r = 0; r < f.paintBalls.size(); ++r) {
            const TLNZPaintball* p = f.paintBalls[r];
            if (p == nullptr || p->BaseBall != c.Number) continue;
            ball.PaintBalls.push_back(paintBallSpot(*p, false));
            // The index runs over the paint balls of all groups and all balls, not over those of
            // this ball. With groups of 3 and 4 records, the first record of the second group is
            // number 3.
            if (static_cast<int>(r) == SelectedPaintBall) {
                TGr3DPaintBall& spot = *ball.PaintBalls.back();
                spot.Colour = highlightOf(spot.Colour);
            }
        }
    }
    addTrials(PaintToolState::Location::Second);

    ball.EyelidColour = 0;
    if (c.Number == LeftEye || c.Number == RightEye) {
        // The iris is not drawn as a ball of its own but as two spots on the eye, facing the iris
        // ball: one of diameter 35 in its fill colour and one of 65 in its outline colour.
        // UpdateFrame finds them as the last two spots, so nothing may be added after them.
        const int irisNumber = c.Number == LeftEye ? LeftIris : RightIris;
        if (irisNumber >= 0 && irisNumber < static_cast<int>(BallCache.size())) {
            const TCachedBall& iris = *BallCache[static_cast<std::size_t>(irisNumber)];
            const FloatVector3 d = directionBetween(c, iris);
            auto iris35 = std::make_unique<TGr3DPaintBall>();
            iris35->Diameter = 35;
            iris35->Direction = d;
            iris35->Colour = PaletteColour(iris.Color);
            ball.PaintBalls.push_back(std::move(iris35));
            auto iris65 = std::make_unique<TGr3DPaintBall>();
            iris65->Diameter = 65;
            iris65->Direction = d;
            iris65->Colour = PaletteColour(iris.OutlineColor);
            ball.PaintBalls.push_back(std::move(iris65));
        }
        ball.EyelidColour = f.eyelid;
    }

    if (const TBitmap32* image = usableTexture(c.Texture)) {
        const TextureStyle style = TextureFromArgument(GetTexture(c.Texture)->Argument);
        ball.Texture = image;
        ball.TextureMode = style.mode;
        if (style.mode == 1) ball.TextureKey = style.key;
    } else {
        ball.Texture = nullptr;
    }

    // An iris ball stays hidden whatever the display options say, as the eye already shows it as
    // spots.
    if (c.Number == LeftIris || c.Number == RightIris) {
        ball.Visible = false;
    } else {
        const std::uint16_t shown = c.Number < BallCount() ? kShowMainBalls : kShowAddBalls;
        // An omitted ball depends on kShowOmittedBalls alone, whatever its size or kind; the
        // others need a size above zero and the option for their kind. The default 507 lacks bit
        // 4, so omitted balls start out hidden.
        ball.Visible = (c.Size > 0 && (DisplayOptions & shown) != 0 && !c.Omitted) ||
                       (c.Omitted && (DisplayOptions & kShowOmittedBalls) != 0);
    }
}

// The other balls and the lines keep their earlier state, ghosting included, so a change of the
// selected ball calls for UpdateScene instead.
void TBreed::UpdateBallScene(int n) {
    const DrawingScope drawing(*this);
    if (view_ == nullptr) return;
    TGLCachedBall* gl = glBall(BallCache, n);
    if (gl == nullptr) return;
    fillSceneBall(*gl, sceneFill());
    repaint();
}

void TBreed::UpdateScene() {
    const DrawingScope drawing(*this);
    if (view_ == nullptr) return;
    // Gathered once for the whole pass, so the paint ball records are not collected again for each
    // ball.
    const SceneFill fill = sceneFill();
    const bool painting = fill.painting;
    TGr3Dscene& scene = view_->scene();
    // Balls go before lines: this loop links the fur balls that the lines take as their ends
    // below. The other way round, the lines of a first pass would get null ends.
    for (const auto& entry : BallCache) {
        if (auto* gl = dynamic_cast<TGLCachedBall*>(entry.get())) fillSceneBall(*gl, fill);
    }

    const int ballCount = static_cast<int>(BallCache.size());
    for (std::size_t k = 0; k < LineCache.size(); ++k) {
        auto* gl = dynamic_cast<TGLCachedLine*>(LineCache[k].get());
        if (gl == nullptr) continue;
        const TCachedLine& l = *gl;
        TGr3DFurLine& line = gl->SceneLine != nullptr ? *gl->SceneLine : gl->link(scene);
        line.Ghosted = painting;
        line.Id = static_cast<int>(k);
        auto inRange = [ballCount](int b) { return b >= 0 && b < ballCount; };
        const bool ends = inRange(l.StartBall) && inRange(l.EndBall);
        const TCachedBall* start = ends ? BallCache[static_cast<std::size_t>(l.StartBall)].get() : nullptr;
        const TCachedBall* end = ends ? BallCache[static_cast<std::size_t>(l.EndBall)].get() : nullptr;
        // The range test comes first because start and end are null without it. Size 0 is enough
        // here, though a ball of size 0 is not drawn itself, and a ball hidden by the options does
        // not hide its lines.
        line.Visible = (DisplayOptions & kShowLines) != 0 && ends && !start->Omitted && !end->Omitted &&
                       start->Size >= 0 && end->Size >= 0;
        // A hidden line keeps its old values, which are refilled when it shows again. Past this
        // point both ends exist.
        if (!line.Visible) continue;

        line.Fuzz = (DisplayOptions & kShowFuzz) != 0 ? l.Fuzz : 0;
        // The start ball's colour is passed as the fallback for the line's own, with black behind
        // it.
        line.Colour = PaletteColour(l.Color, PaletteColour(start->Color, kBlack));
        const TGLCachedBall* startGl = glBall(BallCache, l.StartBall);
        const TGLCachedBall* endGl = glBall(BallCache, l.EndBall);
        line.Ball1 = startGl != nullptr ? startGl->SceneBall : nullptr;
        line.Ball2 = endGl != nullptr ? endGl->SceneBall : nullptr;
        line.Thickness1 = l.StartThickness;
        line.Thickness2 = l.EndThickness;
        line.LeftColour = PaletteColour(l.LeftColor, kBlack);
        line.RightColour = PaletteColour(l.RightColor, kBlack);
        const bool outlines = (DisplayOptions & kShowOutlines) != 0;
        // A negative edge colour means no edge on that side: with left -1 and right 12, only the
        // right edge is drawn.
        line.DrawLeftEdge = outlines && l.LeftColor >= 0;
        line.DrawRightEdge = outlines && l.RightColor >= 0;
        // The texture comes from the start ball; the end ball's texture plays no part.
        if (const TBitmap32* image = usableTexture(start->Texture)) {
            const TextureStyle style = TextureFromArgument(GetTexture(start->Texture)->Argument);
            line.Texture = image;
            line.TextureMode = style.mode;
            if (style.mode == 1) line.TextureKey = style.key;
        } else {
            line.Texture = nullptr;
        }
    }
    repaint();
}

void TBreed::UpdateFrame() {
    const DrawingScope drawing(*this);
    // Must come first, as the fur ball positions and the iris directions below are both taken from
    // the cached coordinates. It runs without a view too.
    UpdatePositions();
    for (const auto& c : BallCache) {
        // A ball not yet linked by a scene fill is passed over and gets its position at the next
        // call, hence UpdateFrame after UpdateScene.
        if (auto* gl = dynamic_cast<TGLCachedBall*>(c.get()); gl != nullptr && gl->SceneBall != nullptr) {
            gl->SceneBall->Position = positionOf(*gl);
        }
    }
    for (const auto& [eye, iris] : {std::pair{LeftEye, LeftIris}, std::pair{RightEye, RightIris}}) {
        TGLCachedBall* gl = glBall(BallCache, eye);
        // The last two spots are reached by size() - 2, which would wrap round with fewer than
        // two.
        if (gl == nullptr || gl->SceneBall == nullptr || gl->SceneBall->PaintBalls.size() <= 1) continue;
        // The same range test as in fillSceneBall: with no such iris no iris spots were added, and
        // the last two would be ordinary paint balls that must not be turned.
        if (iris < 0 || iris >= static_cast<int>(BallCache.size())) continue;
        const FloatVector3 d = directionBetween(*gl, *BallCache[static_cast<std::size_t>(iris)]);
        auto& spots = gl->SceneBall->PaintBalls;
        spots[spots.size() - 1]->Direction = d;
        spots[spots.size() - 2]->Direction = d;
    }
    repaint();
}

}  // namespace furloom
