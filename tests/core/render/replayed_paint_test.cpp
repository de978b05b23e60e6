// Objects that did not change are not drawn again but replayed from what
// they drew before. The picture must be the one a renderer that never drew
// the pet before paints, whatever changed in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/render/random_scene.h"
#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/scene_renderer.h"

namespace furloom {
namespace {

using test::RandomScene;

// Frames of one pet: drawn, drawn and recorded, then replayed.
void paintUntilReplayed(RandomScene& pet, int bands) {
    // Three is the smallest count that ends in a replay: after two frames the objects have been
    // recorded but Replayed() is still 0.
    for (int frame = 0; frame < 3; ++frame) pet.paint(bands);
}

// Lines have no list of their own in RandomScene, so they are picked out of the scene by type, in
// scene order. The result is a snapshot of pointers the scene owns, so a caller may remove a line
// from the scene while holding it.
std::vector<TGr3DFurLine*> linesOf(RandomScene& pet) {
    std::vector<TGr3DFurLine*> lines;
    for (std::size_t k = 0; k < pet.scene.Count(); ++k)
        if (auto* line = dynamic_cast<TGr3DFurLine*>(&pet.scene.Items(k))) lines.push_back(line);
    return lines;
}

// Visits the balls the constructor made; one that a change adds to the scene is not among them.
template <class Change>
void forEachBall(RandomScene& pet, Change change) {
    for (TGr3DFurBall* ball : pet.balls) change(*ball);
}
// The callback gets a spot, not the list that owns it, so changes that add or remove spots go
// through forEachBall instead.
template <class Change>
void forEachSpot(RandomScene& pet, Change change) {
    for (TGr3DFurBall* ball : pet.balls)
        for (auto& spot : ball->PaintBalls) change(*spot);
}
template <class Change>
void forEachLine(RandomScene& pet, Change change) {
    for (TGr3DFurLine* line : linesOf(pet)) change(*line);
}

// The mask is not zero, so the result always differs from c. Its top eight bits are zero, so those
// bits of the colour stay as they were.
TColor32 turned(TColor32 c) { return c ^ 0x00A5C35Au; }

// The first picture comes from a renderer with nothing to replay, and later frames of the same pet
// must equal it. The frame with 3 bands is the one that records, so the following ones replay that
// recording under other band counts. As views are at most 120 rows high, 500 bands are more than
// there are rows.
TEST(ReplayedPaint, StillFramesAreReplayedAsTheyWereDrawn) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        RandomScene pet(seed);
        const TBitmap32 drawn = pet.paint(1);
        // Recorded in one band count and replayed in others.
        for (const int bands : {3, 1, 8, 500, 2}) {
            ASSERT_EQ(pet.paint(bands), drawn) << "seed " << seed << ", " << bands << " bands";
        }
        // The smallest view, 20 x 10, gives the clip {3, 2, 16, 9}, so the clip is not empty for
        // any seed.
        const Rect32 clip{3, 2, pet.camera.ViewWidth - 4, pet.camera.ViewHeight - 1};
        // The reference comes from a new object, because pet has by now recorded its objects
        // without this clip. Its three clipped frames must neither reuse that recording wrongly
        // nor spoil the next one.
        const TBitmap32 clipped = RandomScene(seed).paint(1, &clip);
        for (const int bands : {1, 5, 1}) ASSERT_EQ(pet.paint(bands, &clip), clipped) << "seed " << seed;
    }
}

// Pins down the schedule that paintUntilReplayed relies on: drawn in the first frame, drawn and
// recorded in the second, replayed from the third. Replayed() tells about the latest frame and is
// not a running total.
TEST(ReplayedPaint, ObjectsAreReplayedOnceSeenUnchanged) {
    RandomScene pet(7);
    std::vector<TGr3DObject*> list;
    // The draw list gives the number of objects a frame handles, which is what a full replay must
    // reach.
    pet.renderer.BuildDrawList(list);
    ASSERT_GT(list.size(), 3u);
    pet.paint(0);
    EXPECT_EQ(pet.renderer.Replayed(), 0u);
    pet.paint(0);
    EXPECT_EQ(pet.renderer.Replayed(), 0u);  // recorded now
    pet.paint(0);
    EXPECT_EQ(pet.renderer.Replayed(), list.size());
    // One ball changes and one object fewer is replayed. Lines that end at this ball must
    // therefore still be replayed, as its colour is no input of theirs.
    pet.balls[0]->Colour = turned(pet.balls[0]->Colour);
    pet.paint(0);
    EXPECT_EQ(pet.renderer.Replayed(), list.size() - 1);
}

// A ball that moves every frame is not asked whether it changed for a while;
// whatever it does meanwhile, even coming back to where it was last asked
// about, every frame is the one a fresh renderer paints, and once it stops
// it is replayed again within a few frames.
TEST(ReplayedPaint, AMovingBallIsDrawnRightAndReplayedSoonAfterItStops) {
    for (std::uint32_t seed = 11; seed < 31; ++seed) {
        RandomScene pet(seed);
        TGr3DFurBall& ball = *pet.balls.front();
        // Positions are computed from home rather than added up, so equal steps give exactly equal
        // positions. Adding up could leave rounding differences, and the ball would not truly come
        // back to an earlier place.
        const TVector3 home = ball.Position;
        // Steps along the camera's right axis, frame after frame.
        const int steps[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 4, 2, 4, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
        for (std::size_t frame = 0; frame < std::size(steps); ++frame) {
            ball.Position = home + pet.camera.Right * (15.0 * steps[frame]);
            // A new scene for each frame has no memory of earlier ones. The ball's position is the
            // one thing the loop changes, so copying it makes the two scenes equal.
            RandomScene fresh(seed);
            fresh.balls.front()->Position = ball.Position;
            ASSERT_EQ(pet.paint(frame % 2 == 0 ? 1 : 3), fresh.paint(1))
                << "seed " << seed << ", frame " << frame;
        }
        std::vector<TGr3DObject*> list;
        pet.renderer.BuildDrawList(list);
        // This looks at the last frame of the loop, in which the ball and everything else must
        // have been replayed.
        EXPECT_EQ(pet.renderer.Replayed(), list.size()) << "seed " << seed;
    }
}

// A named edit that the test applies twice, to a pet already painted and to a new one with the
// same seed. It must do the same to both, so it may depend on the scene's content but not on what
// the renderer did before. Being a plain function pointer, apply takes lambdas without captures.
struct Change {
    const char* what;
    void (*apply)(RandomScene&);
};

// Each a change of one thing a drawing depends on, made so that as little
// else as possible changes with it: the depth range of the draw list, by
// which every object is shaded, stays where it can.
const Change kChanges[] = {
    {"camera moved sideways", [](RandomScene& p) { p.camera.Position = p.camera.Position + p.camera.Right * 30.0; }},
    {"camera's right axis", [](RandomScene& p) { p.camera.Right = p.camera.Right * 1.2; }},
    {"camera's up axis", [](RandomScene& p) { p.camera.Up = p.camera.Up * 0.8; }},
    {"camera's forward axis", [](RandomScene& p) { p.camera.Forward = p.camera.Forward * 1.01; }},
    {"camera turned", [](RandomScene& p) { p.camera.SetTarget({40, -30, 25}); }},
    {"view width alone", [](RandomScene& p) {
         // The buffer is pinned to the old width before the view grows, so the frame keeps its
         // size and the camera's field is the one difference. A view 100 wide becomes 109 with a
         // buffer of 100.
         p.width = p.camera.ViewWidth;
         p.camera.ViewWidth += 9;
     }},
    {"view height alone", [](RandomScene& p) {
         // The old height has to be saved before the view grows, or the buffer would grow with it.
         p.height = p.camera.ViewHeight;
         p.camera.ViewHeight += 7;
     }},
    {"near plane", [](RandomScene& p) { p.camera.NearPlane = 1000; }},
    {"far plane", [](RandomScene& p) { p.camera.FarPlane = 1000; }},
    {"clip's left", [](RandomScene& p) { p.sceneClip = Rect32{4, 0, p.camera.ViewWidth, p.camera.ViewHeight}; }},
    {"clip's top", [](RandomScene& p) { p.sceneClip = Rect32{0, 3, p.camera.ViewWidth, p.camera.ViewHeight}; }},
    {"clip's right", [](RandomScene& p) { p.sceneClip = Rect32{0, 0, p.camera.ViewWidth - 5, p.camera.ViewHeight}; }},
    {"clip's bottom", [](RandomScene& p) { p.sceneClip = Rect32{0, 0, p.camera.ViewWidth, p.camera.ViewHeight - 2}; }},
    {"buffer wider", [](RandomScene& p) { p.width = p.camera.ViewWidth + 5; }},
    {"buffer higher", [](RandomScene& p) { p.height = p.camera.ViewHeight + 4; }},
    {"depth range alone", [](RandomScene& p) {
         // Draws nothing, but is the farthest object of the draw list.
         auto far = std::make_unique<TGr3DFurBall>();
         // The camera is at most about 1233 units from the origin and the ball centres at most
         // about 260, so 5000 units ahead lies beyond them all. The far end of the depth range
         // moves although no existing object was touched.
         far->Position = p.camera.Position + p.camera.Forward * 5000.0;
         p.scene.Add(std::move(far));
     }},
    {"lines after balls", [](RandomScene& p) { p.renderer.LinesBeforeBalls = false; }},
    {"ball moved sideways", [](RandomScene& p) {
         // A step along the right axis changes where the balls appear but keeps their depth, so a
         // stale picture cannot be hidden by a change of shade.
         forEachBall(p, [&p](TGr3DFurBall& b) { b.Position = b.Position + p.camera.Right * 40.0; });
     }},
    {"one ball moved sideways, the ends of lines among them", [](RandomScene& p) {
         // Lines attached to this ball keep their own fields yet have to be drawn anew, because
         // their shape follows the ball's position.
         p.balls.back()->Position = p.balls.back()->Position + p.camera.Right * 40.0;
     }},
    {"ball radius", [](RandomScene& p) { forEachBall(p, [](TGr3DFurBall& b) { b.Radius += 9; }); }},
    {"ball colour", [](RandomScene& p) { forEachBall(p, [](TGr3DFurBall& b) { b.Colour = turned(b.Colour); }); }},
    {"ball outline colour",
     [](RandomScene& p) { forEachBall(p, [](TGr3DFurBall& b) { b.OutlineColour = turned(b.OutlineColour); }); }},
    {"ball outline kind", [](RandomScene& p) {
         // Kinds run from 0 to 4, and the remainder takes 4 back to 0, so the kind changes for
         // each ball.
         forEachBall(p, [](TGr3DFurBall& b) { b.OutlineKind = static_cast<std::uint8_t>((b.OutlineKind + 1) % 5); });
     }},
    {"ball outline width", [](RandomScene& p) { forEachBall(p, [](TGr3DFurBall& b) { b.OutlineWidth += 2; }); }},
    {"ball fuzz", [](RandomScene& p) { forEachBall(p, [](TGr3DFurBall& b) { b.Fuzz = (b.Fuzz + 3) % 8; }); }},
    {"ball ghosted", [](RandomScene& p) { forEachBall(p, [](TGr3DFurBall& b) { b.Ghosted = !b.Ghosted; }); }},
    {"ball texture", [](RandomScene& p) {
         forEachBall(p, [&p](TGr3DFurBall& b) {
             // Switches between the two textures. A ball without one gets the first, so the
             // pointer changes in every case.
             b.Texture = b.Texture == p.textures[0].get() ? p.textures[1].get() : p.textures[0].get();
         });
     }},
    {"ball texture mode", [](RandomScene& p) {
         // Balls start with modes up to 3, and the remainder by 3 still changes each of them: 0,
         // 1, 2 and 3 become 1, 2, 0 and 1.
         forEachBall(p, [](TGr3DFurBall& b) { b.TextureMode = static_cast<std::uint8_t>((b.TextureMode + 1) % 3); });
     }},
    {"ball texture key",
     [](RandomScene& p) { forEachBall(p, [](TGr3DFurBall& b) { b.TextureKey = turned(b.TextureKey); }); }},
    {"ball eyelid", [](RandomScene& p) {
         // The exclusive or with 255 inverts the alpha, so an opaque eyelid becomes fully
         // transparent and the reverse.
         forEachBall(p, [](TGr3DFurBall& b) { b.EyelidColour = makeColor32(9, 99, 199, alphaOf(b.EyelidColour) ^ 255); });
     }},
    {"spot translucent", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.Translucent = !s.Translucent; }); }},
    {"spot diameter", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.Diameter += 20; }); }},
    {"spot direction x", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.Direction.x += 4; }); }},
    {"spot direction y", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.Direction.y += 4; }); }},
    {"spot direction z", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.Direction.z += 4; }); }},
    {"spot fuzz", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.Fuzz = (s.Fuzz + 3) % 8; }); }},
    {"spot outline kind", [](RandomScene& p) {
         // Spots have the kinds 0 to 3, one fewer than balls, hence the remainder by 4.
         forEachSpot(p, [](TGr3DPaintBall& s) { s.OutlineKind = static_cast<std::uint8_t>((s.OutlineKind + 1) % 4); });
     }},
    {"spot outline width", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.OutlineWidth += 2; }); }},
    {"spot outline colour",
     [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.OutlineColour = turned(s.OutlineColour); }); }},
    {"spot colour", [](RandomScene& p) { forEachSpot(p, [](TGr3DPaintBall& s) { s.Colour = turned(s.Colour); }); }},
    {"spot added", [](RandomScene& p) {
         forEachBall(p, [](TGr3DFurBall& b) {
             // Each ball owns its spots, so one is created per ball rather than shared.
             auto spot = std::make_unique<TGr3DPaintBall>();
             spot->Diameter = 60;
             spot->Direction = {1, 0.5f, -0.5f};
             spot->Colour = makeColor32(10, 200, 30);
             b.PaintBalls.push_back(std::move(spot));
         });
     }},
    {"spot removed", [](RandomScene& p) {
         forEachBall(p, [](TGr3DFurBall& b) {
             // About one ball in four starts without spots, and pop_back on an empty vector is
             // undefined.
             if (!b.PaintBalls.empty()) b.PaintBalls.pop_back();
         });
     }},
    {"line ends", [](RandomScene& p) {
         // A line ending at the last ball is moved to the first, and others to the last. In a
         // scene of one ball both are the same, so nothing changes there.
         forEachLine(p, [&p](TGr3DFurLine& l) { l.Ball2 = l.Ball2 == p.balls.back() ? p.balls.front() : p.balls.back(); });
     }},
    {"line thickness 1", [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.Thickness1 += 30; }); }},
    {"line thickness 2", [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.Thickness2 += 30; }); }},
    {"line colour", [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.Colour = turned(l.Colour); }); }},
    {"line left colour",
     [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.LeftColour = turned(l.LeftColour); }); }},
    {"line right colour",
     [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.RightColour = turned(l.RightColour); }); }},
    {"line left edge", [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.DrawLeftEdge = !l.DrawLeftEdge; }); }},
    {"line right edge",
     [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.DrawRightEdge = !l.DrawRightEdge; }); }},
    {"line fuzz", [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.Fuzz = (l.Fuzz + 3) % 8; }); }},
    {"line ghosted", [](RandomScene& p) { forEachLine(p, [](TGr3DFurLine& l) { l.Ghosted = !l.Ghosted; }); }},
    {"line texture", [](RandomScene& p) {
         // Lines without a texture get the first one, as with the balls.
         forEachLine(p, [&p](TGr3DFurLine& l) {
             l.Texture = l.Texture == p.textures[0].get() ? p.textures[1].get() : p.textures[0].get();
         });
     }},
    {"line texture mode", [](RandomScene& p) {
         forEachLine(p, [](TGr3DFurLine& l) { l.TextureMode = static_cast<std::uint8_t>((l.TextureMode + 1) % 3); });
     }},
    {"line texture key", [](RandomScene& p) {
         // The constructor leaves this key alone for lines. Taking the corner texel makes sure
         // that at least one texel of a textured line matches.
         forEachLine(p, [&p](TGr3DFurLine& l) { l.TextureKey = l.Texture != nullptr ? l.Texture->pixel(0, 0) : 0; });
     }},
    {"texels set one by one", [](RandomScene& p) {
         // The texture stays the same object at the same address, so comparing the fields of balls
         // and lines would not reveal the change; the texels themselves have to count as input.
         TBitmap32& t = *p.textures[0];
         for (int y = 0; y < t.height(); ++y)
             for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, turned(t.pixel(x, y)));
     }},
    {"texels written through a row", [](RandomScene& p) {
         TBitmap32& t = *p.textures[1];
         // The writes go through a plain pointer, so the bitmap is called once for the row and not
         // for the single texels.
         TColor32* row = t.row(0);
         for (int x = 0; x < t.width(); ++x) row[x] = turned(row[x]);
     }},
    {"texture replaced by a copy of another", [](RandomScene& p) { *p.textures[0] = *p.textures[1]; }},
    {"ball added", [](RandomScene& p) {
         // Placed 20 units beside the first ball, so it lands among the others. It is not added to
         // p.balls.
         auto b = std::make_unique<TGr3DFurBall>();
         b->Position = p.balls[0]->Position + p.camera.Right * 20.0;
         b->Radius = 60;
         b->Colour = makeColor32(200, 20, 90);
         p.scene.Add(std::move(b));
     }},
    {"line removed", [](RandomScene& p) {
         // Some seeds have no lines at all; for those the picture has to stay the same.
         const auto lines = linesOf(p);
         if (!lines.empty()) p.scene.Remove(lines.front());
     }},
    {"ball hidden", [](RandomScene& p) { p.balls[0]->Visible = false; }},
    {"one ball's colour, everything else replayed",
     [](RandomScene& p) { p.balls.back()->Colour = turned(p.balls.back()->Colour); }},
    {"one ball moved to other rows", [](RandomScene& p) {
         // Moving along the up axis shifts the ball to other rows, and so possibly into other
         // bands than the ones it was recorded in.
         p.balls.back()->Position = p.balls.back()->Position + p.camera.Up * 90.0;
     }},
    {"one ball changed, then objects painted over another buffer until replayed", [](RandomScene& p) {
         // The colour changes first, so the recording made in the next three frames already
         // contains it. Those frames go to another buffer through PaintObjects, and the following
         // paint must still show the changed ball in its own buffer.
         p.balls.back()->Colour = turned(p.balls.back()->Colour);
         TBitmap32 other(p.camera.ViewWidth, p.camera.ViewHeight);
         for (int frame = 0; frame < 3; ++frame) p.renderer.PaintObjects(other);
     }},
};

// For each change and seed, a renderer that was replaying must paint what a new one paints from
// the same altered scene. Comparing with a new scene rather than with the picture before also
// covers seeds where a change has no visible effect.
TEST(ReplayedPaint, AChangeOfAnyInputIsDrawnAnew) {
    for (const Change& change : kChanges) {
        for (std::uint32_t seed = 3000; seed < 3040; ++seed) {
            // Seeds divisible by 3 use one band and the others four, so both ways are tested for
            // each change.
            const int bands = seed % 3 == 0 ? 1 : 4;
            RandomScene drawnBefore(seed);
            // The pet has to be replaying before the change is applied; otherwise its objects
            // would be drawn anyway and the comparison would prove nothing.
            paintUntilReplayed(drawnBefore, bands);
            change.apply(drawnBefore);
            RandomScene fresh(seed);
            change.apply(fresh);
            // Painted in one band whatever bands is, so the comparison also shows that the band
            // count leaves the picture alone.
            const TBitmap32 expected = fresh.paint(1);
            ASSERT_EQ(drawnBefore.paint(bands), expected) << change.what << ", seed " << seed;
            // And what is recorded after the change is what it drew.
            paintUntilReplayed(drawnBefore, 5 - bands);
            // 5 - bands swaps 1 and 4, so the recording is made with one band count and replayed
            // here with the other.
            ASSERT_EQ(drawnBefore.paint(bands), expected) << change.what << ", seed " << seed << ", replayed";
        }
    }
}

}  // namespace
}  // namespace furloom
