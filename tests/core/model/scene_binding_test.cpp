/*
 * Checks that what a dog resolves from its description reaches the balls and lines of a view's
 * scene. The fixture builds a dog over a plain row of balls, loads a text and runs the whole
 * update once; a test then reads the scene objects behind the dog's caches. Most follow-up steps
 * change an option, a record or the tool state and call just the update under test, so an
 * assertion also shows which update is enough to carry the change over.
 */
#include <gtest/gtest.h>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "model/breed.h"
#include "model/scene_binding.h"
#include "model/species.h"
#include "render/palettes.h"
#include "render/scene.h"
#include "resolve_test_support.h"

namespace furloom {
namespace {

using test::load;
using test::makeSkeleton;
using test::rowOfBalls;

// Counts repaints, so that a test can tell whether an update asked for one.
class TestView : public SceneView {
public:
    void repaint() override { ++repaints; }
    int repaints = 0;
};

// A dog over 67 balls of size 10 at (10 i, 0, 0), shown in view.
class SceneBinding : public ::testing::Test {
protected:
    // May be called repeatedly in one test: the assignment destroys the previous dog, which takes
    // its objects out of the scene before the new one is attached. References from ball() and
    // line() to the old dog end there.
    void open(const std::string& text, std::uint16_t options = kDefaultDisplayOptions) {
        dog = std::make_unique<TDog>(makeSkeleton(rowOfBalls(67), "DOG", false));
        dog->SetView(&view);
        load(*dog, text);
        dog->SetDisplayOptions(options);
        refresh();
    }
    // Reinit comes first because it brings the caches in line with the records; the two updates
    // then fill the scene objects those caches hold.
    void refresh() {
        dog->Reinit();
        dog->UpdateScene();
        dog->UpdateFrame();
    }
    // Numbers follow the ball cache: 0 to 66 are the skeleton's balls, and added balls start at
    // 67. A number past the end throws.
    TGr3DFurBall& ball(int n) const {
        auto* gl = dynamic_cast<TGLCachedBall*>(dog->BallCache.at(static_cast<std::size_t>(n)).get());
        EXPECT_NE(gl, nullptr);
        EXPECT_NE(gl->SceneBall, nullptr);
        return *gl->SceneBall;
    }
    TGr3DFurLine& line(int k) const {
        auto* gl = dynamic_cast<TGLCachedLine*>(dog->LineCache.at(static_cast<std::size_t>(k)).get());
        EXPECT_NE(gl, nullptr);
        EXPECT_NE(gl->SceneLine, nullptr);
        return *gl->SceneLine;
    }

    // Members are destroyed in reverse order, so this has to stay declared above the dog.
    TestView view;  // outlives the dog, whose objects it holds
    std::unique_ptr<TDog> dog;
};

// The first two records belong to balls 0 and 1; their sixth number is added to the skeleton's
// size 10. Both added balls hang on ball 52 with no offset and have size 8.
const char* const kTwoAddBalls =
    "[Ballz Info]\n5 6 7 3 2 -9 0 0\n5 6 7 3 -1 -13 0 0\n"
    "[Add Ball]\n52 0 0 0 9 1 1 4 0 0 8 0 0\n52 0 0 0 9 1 1 4 0 0 8 0 0\n";

TEST_F(SceneBinding, FurBallsTakeTheResolvedBalls) {
    open(kTwoAddBalls);
    EXPECT_EQ(view.scene().Count(), 69u);
    TGr3DFurBall& b0 = ball(0);
    EXPECT_EQ(b0.Id, 0);
    // 10 - 9 = 1, and half of that is cut to 0.
    EXPECT_EQ(b0.Radius, 0);  // size 1
    // 10 - 13 = -3, halved toward zero to -1; rounding down would give -2.
    EXPECT_EQ(ball(1).Radius, -1);  // size -3
    EXPECT_EQ(b0.Colour, PaletteColour(5));
    EXPECT_EQ(b0.OutlineColour, PaletteColour(6));
    EXPECT_EQ(std::tie(b0.OutlineKind, b0.OutlineWidth), std::make_tuple(std::uint8_t{kOutlineBoth}, 1));
    EXPECT_EQ(b0.Fuzz, 3);
    EXPECT_EQ(b0.Position, (TVector3{0, 0, 0}));
    // Ball 52 sits at 10 * 52 = 520, and the added ball's offset is zero.
    EXPECT_EQ(ball(67).Position, (TVector3{520, 0, 0}));
    EXPECT_EQ(ball(67).Radius, 4);

    // The same scene object is updated in place, so b0 stays valid and must lose its outline and
    // fuzz.
    dog->SetDisplayOptions(kDefaultDisplayOptions & ~(kShowOutlines | kShowFuzz));
    dog->UpdateScene();
    EXPECT_EQ(std::tie(b0.OutlineKind, b0.OutlineWidth, b0.Fuzz), std::make_tuple(std::uint8_t{kOutlineNone}, 0, 0));
    EXPECT_GE(view.repaints, 4);
}

TEST_F(SceneBinding, VisibilityFollowsTheDisplayOptions) {
    struct Case {
        std::uint16_t options;
        bool base, zeroSize, omittedBase, addBall, omittedAdd, iris;
    };
    // Ball 1 has size 10 - 10 = 0 and stays hidden in every case. Balls 2 and 68 are omitted, and
    // the last case shows that their option works alone: they appear although main and added balls
    // are both switched off.
    const Case cases[] = {
        {kDefaultDisplayOptions, true, false, false, true, false, false},
        {kDefaultDisplayOptions | kShowOmittedBalls, true, false, true, true, true, false},
        {kDefaultDisplayOptions & ~kShowMainBalls, false, false, false, true, false, false},
        {kDefaultDisplayOptions & ~kShowAddBalls, true, false, false, false, false, false},
        {kShowOmittedBalls, false, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        open("[Ballz Info]\n0 0 0 0 0 0 0 0\n0 0 0 0 0 -10 0 0\n[Omissions]\n2\n68\n"
             "[Add Ball]\n52 0 0 0 9 1 1 4 0 0 8 0 0\n52 0 0 0 9 1 1 4 0 0 8 0 0\n",
             c.options);
        EXPECT_EQ(ball(0).Visible, c.base) << c.options;
        EXPECT_EQ(ball(1).Visible, c.zeroSize) << c.options;
        EXPECT_EQ(ball(2).Visible, c.omittedBase) << c.options;
        EXPECT_EQ(ball(67).Visible, c.addBall) << c.options;
        EXPECT_EQ(ball(68).Visible, c.omittedAdd) << c.options;
        // The iris is never shown as a ball of its own; its eye carries it as paint balls.
        EXPECT_EQ(ball(dog->LeftIris).Visible, c.iris) << c.options;
    }
}

TEST_F(SceneBinding, LinesTakeTheirColoursAndEdgesFromTheDescription) {
    // A record reads start ball, end ball, fuzz, colour, left edge, right edge and the two
    // thicknesses. Ball 4 is omitted and ball 90 does not exist.
    open("[Ballz Info]\n7 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n[Omissions]\n4\n"
         "[Linez]\n0 1 2 -1 -1 20 60 70\n1 0 2 30 31 -1 100 100\n4 5 2 30 31 32 100 100\n0 90 2 30 31 32 100 100\n",
         kDefaultDisplayOptions | kShowOmittedBalls);
    TGr3DFurLine& l0 = line(0);
    EXPECT_TRUE(l0.Visible);
    EXPECT_EQ(l0.Id, 0);
    EXPECT_EQ(l0.Colour, PaletteColour(7));  // colour -1: the start ball's
    EXPECT_EQ(l0.Ball1, &ball(0));
    EXPECT_EQ(l0.Ball2, &ball(1));
    EXPECT_EQ(std::tie(l0.Thickness1, l0.Thickness2, l0.Fuzz), std::make_tuple(60, 70, 2));
    // For an edge, -1 means that none is drawn, unlike the line's own colour, where it means to
    // inherit.
    EXPECT_FALSE(l0.DrawLeftEdge);
    EXPECT_TRUE(l0.DrawRightEdge);
    EXPECT_EQ(l0.RightColour, PaletteColour(20));
    TGr3DFurLine& l1 = line(1);
    EXPECT_EQ(l1.Colour, PaletteColour(30));
    EXPECT_TRUE(l1.DrawLeftEdge);
    EXPECT_FALSE(l1.DrawRightEdge);
    EXPECT_FALSE(line(2).Visible);  // from an omitted ball, though omitted balls are shown
    EXPECT_FALSE(line(3).Visible);  // to a ball the pet does not have

    // Without outlines the edges go too, even where the record gives them a colour.
    dog->SetDisplayOptions(kDefaultDisplayOptions & ~kShowOutlines);
    dog->UpdateScene();
    EXPECT_FALSE(l1.DrawLeftEdge);
    EXPECT_FALSE(l0.DrawRightEdge);
    dog->SetDisplayOptions(kDefaultDisplayOptions & ~kShowLines);
    dog->UpdateScene();
    EXPECT_FALSE(l0.Visible);
}

TEST_F(SceneBinding, EyesShowTheirIrisAndEyelid) {
    struct PickFirst {
        // Fixes the choice among variations. The picker is global, so the destructor resets it,
        // also when a failed ASSERT leaves the test early.
        PickFirst() { setVariationPicker([](int) { return 0; }); }
        ~PickFirst() { setVariationPicker({}); }
    } pickFirst;
    std::string infos = "[Ballz Info]\n";
    // Fills balls 0 to 13, so that the record after the loop falls on ball 14, the left iris.
    for (int i = 0; i < 14; ++i) infos += "0 0 0 0 0 0 0 0\n";
    infos += "20 21 0 0 0 0 0 0\n";
    // The eyelid colour is the first record in use of the last group.
    open("[256 Eyelid Color]\n40\n#2\n41\n#1\n42\n##\n\n" + infos);
    // Eye 8 at (80, 0, 0), its iris 14 at (140, 0, 0).
    TGr3DFurBall& eye = ball(dog->LeftEye);
    ASSERT_EQ(eye.PaintBalls.size(), 2u);
    EXPECT_EQ(eye.PaintBalls[0]->Diameter, 35);
    EXPECT_EQ(eye.PaintBalls[1]->Diameter, 65);
    // From eye to iris is (140 - 80, 0, 0) = (60, 0, 0), which has the unit direction (1, 0, 0).
    EXPECT_EQ(eye.PaintBalls[0]->Direction, (FloatVector3{1, 0, 0}));
    // The smaller spot takes the iris ball's colour, the larger one its outline colour.
    EXPECT_EQ(eye.PaintBalls[0]->Colour, PaletteColour(20));
    EXPECT_EQ(eye.PaintBalls[1]->Colour, PaletteColour(21));
    EXPECT_EQ(eye.EyelidColour, PaletteColour(42));
    EXPECT_EQ(ball(dog->RightEye).EyelidColour, PaletteColour(42));
    EXPECT_EQ(ball(0).EyelidColour, 0u);

    // An iris on its eye gives both spots a zero direction; no eyelid record: black.
    open(infos + "\n[Move]\n14 -60 0 0\n");
    // The move puts the iris at 140 - 60 = 80, exactly on the eye, so there is no direction to
    // normalise.
    EXPECT_EQ(ball(dog->LeftEye).PaintBalls[0]->Direction, (FloatVector3{0, 0, 0}));
    EXPECT_EQ(ball(dog->LeftEye).EyelidColour, makeColor32(0, 0, 0));
    // The frame update turns both spots toward where the iris is now.
    auto& move = dynamic_cast<TLNZmove&>(dog->FindSection("Move")->GroupLines(0)[0]);
    // Changes the loaded record itself. The iris is now at (140, 5, 0), which is (60, 5, 0) from
    // the eye, and UpdateFrame alone has to pick that up.
    move.X = 0;
    move.Y = 5;
    dog->UpdateFrame();
    const TVector3 d = normalise(TVector3{60, 5, 0});
    const FloatVector3 expected{static_cast<float>(d.x), static_cast<float>(d.y), 0.0f};
    EXPECT_EQ(ball(dog->LeftEye).PaintBalls[0]->Direction, expected);
    EXPECT_EQ(ball(dog->LeftEye).PaintBalls[1]->Direction, expected);
}

TEST_F(SceneBinding, PaintBallsAndTheirSelection) {
    // A record starts with its ball, diameter, direction, colour, outline colour and fuzz. Ball 3
    // owns records 0 and 2, ball 5 owns record 1.
    open("[Paint Ballz]\n3 50 1 0 0 10 -1 0 -1 -1 -1\n5 40 0 1 0 11 12 2 0 -1 -1\n3 30 0 0 1 13 -1 0 -1 -1 -1\n");
    ASSERT_EQ(ball(3).PaintBalls.size(), 2u);
    EXPECT_EQ(ball(3).PaintBalls[1]->Diameter, 30);
    const TGr3DPaintBall& p = *ball(5).PaintBalls[0];
    EXPECT_EQ(std::tie(p.Diameter, p.Fuzz, p.OutlineKind, p.OutlineWidth), std::make_tuple(40, 2, std::uint8_t{kOutlineLeft}, 1));
    EXPECT_EQ(p.Direction, (FloatVector3{0, 1, 0}));
    EXPECT_EQ(p.Colour, PaletteColour(11));
    EXPECT_EQ(p.OutlineColour, PaletteColour(12));
    EXPECT_FALSE(p.Translucent);

    // The running index counts every record, whichever ball it is on.
    dog->SelectedPaintBall = 1;
    auto trial = std::make_unique<TLNZPaintball>();
    trial->Diameter = 77;
    view.tools.PaintToolsActive = true;
    view.tools.SelectedBall = 3;
    view.tools.CurrentTool = PaintToolState::Tool::AddPaintBall;
    // The tools keep a plain pointer, so trial has to live through each update below that reads
    // it.
    view.tools.TrialPaintBalls = {trial.get()};
    dog->UpdateScene();
    // Index 1 is the second record of the whole list, which is ball 5's only one; counted per ball
    // it would have missed.
    EXPECT_EQ(ball(5).PaintBalls[0]->Colour, makeColor32(255, 0, 0));
    ASSERT_EQ(ball(3).PaintBalls.size(), 3u);
    // By default the trial goes before the ball's own paint balls; with Location::Second, below,
    // it comes after both.
    EXPECT_EQ(ball(3).PaintBalls[0]->Diameter, 77);
    EXPECT_TRUE(ball(3).PaintBalls[0]->Translucent);
    EXPECT_FALSE(ball(3).Ghosted);
    // While painting, the selected ball stays solid and the others are ghosted.
    EXPECT_TRUE(ball(5).Ghosted);

    view.tools.TrialLocation = PaintToolState::Location::Second;
    dog->UpdateScene();
    EXPECT_EQ(ball(3).PaintBalls[2]->Diameter, 77);
    view.tools.CurrentTool = PaintToolState::Tool::Other;
    dog->UpdateScene();
    EXPECT_EQ(ball(3).PaintBalls.size(), 2u);

    dog->SetDisplayOptions(kDefaultDisplayOptions & ~kShowPaintBalls);
    dog->UpdateScene();
    EXPECT_TRUE(ball(3).PaintBalls.empty());
}

TEST_F(SceneBinding, GeneticColourFillsBallsOfColourMinusOne) {
    open("[Ballz Info]\n-1 39 -1 0 0 0 0 -1\n5 39 5 0 0 0 0 -1\n");
    // Until a genetic colour is set, a ball of colour -1 is black.
    EXPECT_EQ(ball(0).Colour, makeColor32(0, 0, 0));
    dog->GeneticColour = 40;
    dog->UpdateScene();
    EXPECT_EQ(ball(0).Colour, PaletteColour(40));
    // A ball with a colour of its own is not affected.
    EXPECT_EQ(ball(1).Colour, PaletteColour(5));
}

TEST_F(SceneBinding, HighlightStandsOutOnAnyColour) {
    // The palette entry nearest pure red, and one far from it.
    int red = 0;
    // The sum of the three channel differences, from 0 for equal colours up to 765.
    auto distance = [](TColor32 a, TColor32 b) {
        return std::abs(redOf(a) - redOf(b)) + std::abs(greenOf(a) - greenOf(b)) + std::abs(blueOf(a) - blueOf(b));
    };
    int far = 0;
    const TColor32 pure = makeColor32(255, 0, 0);
    for (int i = 0; i < 256; ++i) {
        if (distance(PaletteColour(i), pure) < distance(PaletteColour(red), pure)) red = i;
        if (distance(PaletteColour(i), pure) > distance(PaletteColour(far), pure)) far = i;
    }
    // Makes sure the palette really has an entry close to red; without one the loop below would
    // not try the hard case.
    ASSERT_LT(distance(PaletteColour(red), pure), 120);
    for (int colour : {red, far}) {
        open("[Paint Ballz]\n3 50 1 0 0 " + std::to_string(colour) + " -1 0 -1 -1 -1\n");
        dog->SelectedPaintBall = 0;
        dog->UpdateScene();
        ASSERT_EQ(ball(3).PaintBalls.size(), 1u);
        // Plain red would fail here for the near-red entry, which is less than 120 away from it,
        // so the highlight has to depend on the colour it replaces.
        EXPECT_GT(distance(ball(3).PaintBalls[0]->Colour, PaletteColour(colour)), 250) << "colour " << colour;
    }
}

TEST_F(SceneBinding, OneBallAloneTakesItsPreview) {
    open("[Paint Ballz]\n3 50 1 0 0 10 -1 0 -1 -1 -1\n5 40 0 1 0 11 12 2 0 -1 -1\n");
    auto trial = std::make_unique<TLNZPaintball>();
    trial->Diameter = 77;
    view.tools.PaintToolsActive = true;
    view.tools.SelectedBall = 3;
    view.tools.CurrentTool = PaintToolState::Tool::AddPaintBall;
    view.tools.TrialPaintBalls = {trial.get()};
    // Set but not yet shown: a full UpdateScene would turn ball 5's paint ball red, while the
    // single-ball update must leave it alone.
    dog->SelectedPaintBall = 1;
    const int repaints = view.repaints;
    dog->UpdateBallScene(3);
    EXPECT_EQ(view.repaints, repaints + 1);
    // Ball 3's one record and the trial in front of it.
    ASSERT_EQ(ball(3).PaintBalls.size(), 2u);
    EXPECT_TRUE(ball(3).PaintBalls[0]->Translucent);
    EXPECT_EQ(ball(3).PaintBalls[0]->Diameter, 77);
    // The other balls keep what they had: not ghosted, no red highlight.
    EXPECT_FALSE(ball(5).Ghosted);
    EXPECT_EQ(ball(5).PaintBalls[0]->Colour, PaletteColour(11));
    dog->UpdateBallScene(999);  // no such ball: nothing
    EXPECT_EQ(view.repaints, repaints + 1);
}

TEST_F(SceneBinding, TexturesNeedAnImageAndTheOption) {
    // The last number of a ball record picks the texture: ball 0 takes the first, ball 1 the
    // second, and ball 2 asks for number 5 of a list of two.
    open("[Texture List]\na.bmp 1\nb.bmp 20\n[Ballz Info]\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 1\n0 0 0 0 0 0 0 5\n"
         "[Linez]\n1 2 0 0 0 0 100 100\n");
    // Gives only texture 1 an image; the objects take it at the next UpdateScene.
    dog->GetTexture(1)->Bitmap.setSize(2, 2);
    dog->UpdateScene();
    EXPECT_EQ(ball(0).Texture, nullptr);  // texture 0 has no image
    EXPECT_EQ(ball(1).Texture, &dog->GetTexture(1)->Bitmap);
    EXPECT_EQ(ball(1).TextureMode, 1);
    EXPECT_EQ(ball(1).TextureKey, PaletteColour(20));
    // The line runs from ball 1 to the untextured ball 2, so the texture comes from its start
    // ball.
    EXPECT_EQ(line(0).Texture, &dog->GetTexture(1)->Bitmap);
    EXPECT_EQ(ball(2).Texture, nullptr);
    dog->SetDisplayOptions(kDefaultDisplayOptions & ~kShowTextures);
    dog->UpdateScene();
    EXPECT_EQ(ball(1).Texture, nullptr);

    // A removed texture record takes its image along; the objects let go of it
    // before the repaint that Reinit makes.
    dog->SetDisplayOptions(kDefaultDisplayOptions);
    dog->UpdateScene();
    ASSERT_NE(ball(1).Texture, nullptr);
    // Ball 1 still asks for texture 1, which is now past the end of the list.
    dog->FindSection("Texture List")->GroupLines(0).Lines.pop_back();
    dog->Reinit();
    EXPECT_EQ(ball(1).Texture, nullptr);
    EXPECT_EQ(line(0).Texture, nullptr);
}

// Objects leave the scene with their cache entries, and a line never keeps a
// freed ball as an end.
TEST_F(SceneBinding, ShrinkingTheCachesRemovesTheirObjects) {
    // The line ends on ball 68, the last added ball, which is removed below. The scene holds 67 +
    // 2 balls and one line, 70 objects.
    open("[Add Ball]\n52 0 0 0 9 1 1 4 0 0 8 0 0\n52 0 0 0 9 1 1 4 0 0 8 0 0\n[Linez]\n1 68 0 0 0 0 100 100\n");
    const TGr3DFurLine* l = &line(0);
    EXPECT_EQ(l->Ball2, &ball(68));
    EXPECT_EQ(view.scene().Count(), 70u);
    dog->FindSection("Add Ball")->GroupLines(0).Lines.pop_back();
    dog->Reinit();
    EXPECT_EQ(view.scene().Count(), 69u);
    // Reinit alone must already clear the end, since the ball it pointed to is gone.
    EXPECT_EQ(l->Ball2, nullptr);
    EXPECT_FALSE(l->Visible);
    dog->UpdateScene();
    // The record still names ball 68, so a later update must not bring the line back.
    EXPECT_FALSE(l->Visible);
    dog.reset();
    EXPECT_EQ(view.scene().Count(), 0u);
}

}  // namespace
}  // namespace furloom
