/*
 * Checks how a tattoo gets from its own spots onto a ball and back. Directions are turned and
 * spread by the placement settings, buildTrialTattoo makes records for one base ball from them,
 * and placeTattoo puts these into the paint ball section of a description. The result says where
 * they went, and takePlacedTattoo uses that for undo. Later tests collect the spots of a ball into
 * a new tattoo and check the label and website texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "description/section.h"
#include "editing/tattoos/tattoo_placement.h"
#include "model/resolve.h"

namespace furloom {
namespace {

struct Dir {
    float x, y, z;
};

Dir turned(Dir d, const TattooPlacement& s) {
    turnTattooDirection(d.x, d.y, d.z, s);
    return d;
}

void expectDir(Dir actual, Dir expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.z, expected.z, 1e-6);
}

// A spread of 100 leaves the angles as they are, so the default tests rotation alone.
TattooPlacement with(int lr, int ud, int spread = 100) {
    TattooPlacement s;
    s.RotateLR = lr;
    s.RotateUD = ud;
    s.Spread = spread;
    return s;
}

TEST(TattooPlacement, WorkedAngles) {
    // At the initial settings a spot only gets unit length.
    expectDir(turned({3, 0, 4}, {}), {0.6f, 0, 0.8f});
    expectDir(turned({0, -2, 0}, {}), {0, -1, 0});
    // L/R 50 is half a turn around y; U/D 100 half a turn from the +y pole.
    expectDir(turned({1, 0, 0}, with(50, 0)), {-1, 0, 0});
    expectDir(turned({1, 0, 0}, with(-50, 0)), {-1, 0, 0});
    // One L/R step is 3.6 degrees, so 25 is a quarter turn, from +z to -x. One U/D step is 1.8
    // degrees.
    expectDir(turned({0, 0, 1}, with(25, 0)), {-1, 0, 0});
    expectDir(turned({0, 1, 0}, with(0, 100)), {0, -1, 0});
    // Spread 50 halves both angles: theta = 1, phi = 1 becomes 0.5, 0.5.
    const Dir at11{static_cast<float>(std::cos(1.0) * std::sin(1.0)), static_cast<float>(std::cos(1.0)),
                   static_cast<float>(std::sin(1.0) * std::sin(1.0))};
    // Theta is the angle from the +y pole and phi the angle around y from +x towards +z, so y is
    // cos(theta), x is cos(phi) * sin(theta) and z is sin(phi) * sin(theta).
    expectDir(turned(at11, with(0, 0, 50)), {static_cast<float>(std::cos(0.5) * std::sin(0.5)),
                                             static_cast<float>(std::cos(0.5)),
                                             static_cast<float>(std::sin(0.5) * std::sin(0.5))});
    // A zero direction stays, whatever the settings.
    const Dir zero = turned({0, 0, 0}, with(37, -81, 250));
    // A zero direction has no length to divide by; normalising it would give NaN.
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);
}

TEST(TattooPlacement, ExtremeDirectionsStayFiniteAndUnit) {
    // Squared as floats, the largest value overflows to infinity and the smallest falls to zero,
    // so a length worked out in float would spoil these directions.
    const float big = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Dir cases[] = {{big, big, big}, {-big, 0, big}, {tiny, 0, 0}, {0, tiny, 0}, {0, -big, 0}, {1e-20f, 1, 0}};
    for (const Dir& d : cases) {
        for (const TattooPlacement& s : {with(0, 0), with(100, -100, 300), with(-33, 71, 10)}) {
            const Dir t = turned(d, s);
            ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
            EXPECT_NEAR(std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z), 1.0, 1e-6);
        }
    }
}

TTattoo twoSpots() {
    TTattoo t;
    TLNZPaintball a;
    a.Diameter = 15;
    a.DirX = 1;
    a.Color = 12;
    TLNZPaintball b;
    b.Diameter = 25;
    b.DirY = 1;
    b.Color = 40;
    b.Fuzz = 2;
    t.Add(a);
    t.Add(b);
    return t;
}

TEST(TattooPlacement, TrialRecordsOfTheSettings) {
    TattooPlacement s;
    // At 150 percent the diameters 15 and 25 both land on a half, which shows the rounding to
    // even: rounding halves up would make the first 23.
    s.Fatness = 150;
    const auto trial = buildTrialTattoo(twoSpots(), s, 7);
    ASSERT_EQ(trial.size(), 2u);
    EXPECT_EQ(trial[0]->Diameter, 22);  // 22.5 to the even 22
    EXPECT_EQ(trial[1]->Diameter, 38);  // 37.5 to the even 38
    EXPECT_EQ(trial[0]->BaseBall, 7);
    EXPECT_EQ(trial[1]->BaseBall, 7);
    EXPECT_EQ(trial[0]->Color, 12);
    EXPECT_EQ(trial[1]->Fuzz, 2);

    s.ChangeColour = true;
    s.Colour = 99;
    auto recoloured = buildTrialTattoo(twoSpots(), s, 7);
    EXPECT_EQ(recoloured[0]->Color, 99);
    EXPECT_EQ(recoloured[1]->Color, 99);
    // "No colour" keeps each spot's own rather than painting them black.
    s.Colour = -1;
    recoloured = buildTrialTattoo(twoSpots(), s, 7);
    EXPECT_EQ(recoloured[0]->Color, 12);
    EXPECT_EQ(recoloured[1]->Color, 40);
}

// Base balls 1 and 2 with one spot each; ball 5 has two in a variation group.
std::vector<std::string> description() {
    // Each line starts with base ball, diameter and direction. "#2" stands before "#1" on purpose
    // for the tests: ball 5 has the diameters 12 and 13 in one variation and 14 in the other.
    return {"[Paint Ballz]", "1, 10, 0, 1, 0, 3, -1, 0, -1, -1, -1", "2, 11, 0, 1, 0, 4, -1, 0, -1, -1, -1",
            "#2", "5, 12, 1, 0, 0, 5, -1, 0, -1, -1, -1", "5, 13, 0, 0, 1, 6, -1, 0, -1, -1, -1", "#1",
            "5, 14, 0, 1, 0, 7, -1, 0, -1, -1, -1", "##"};
}

std::vector<std::pair<int, int>> ballsAndDiameters(const tvariation& v) {
    std::vector<std::pair<int, int>> out;
    for (const auto& line : v.Lines) {
        // A cast to a reference throws if a line is not a paint ball, so a wrong record type fails
        // the test.
        const auto& p = dynamic_cast<const TLNZPaintball&>(*line);
        out.emplace_back(p.BaseBall, p.Diameter);
    }
    return out;
}

TEST(TattooPlacement, PlaceOnTopAndUnderneathThenUndo) {
    ResolvingDecoder d(nullptr);
    d.LoadFromStrings(description());
    const auto before = ballsAndDiameters(d.GetSection("Paint Ballz").ActiveLines());
    // The lines for ball 5 belong to the variation group and are not in this list.
    ASSERT_EQ(before, (std::vector<std::pair<int, int>>{{1, 10}, {2, 11}}));

    const PlacedTattoo top = placeTattoo(d, buildTrialTattoo(twoSpots(), {}, 2), TattooLocation::OnTop);
    EXPECT_EQ(top.First, 0);
    EXPECT_EQ(top.Count, 2);
    // On top means the front of the list: the new spots take indexes 0 and 1 and the old ones move
    // back by two.
    EXPECT_EQ(ballsAndDiameters(*top.Target), (std::vector<std::pair<int, int>>{{2, 15}, {2, 25}, {1, 10}, {2, 11}}));

    const PlacedTattoo under = placeTattoo(d, buildTrialTattoo(twoSpots(), {}, 1), TattooLocation::Underneath);
    // Underneath means the end, behind the two old spots and the two placed on top.
    EXPECT_EQ(under.First, 4);
    EXPECT_EQ(ballsAndDiameters(*under.Target),
              (std::vector<std::pair<int, int>>{{2, 15}, {2, 25}, {1, 10}, {2, 11}, {1, 15}, {1, 25}}));

    // Undo in reverse order; a redo puts the same records back.
    const auto taken = takePlacedTattoo(under);
    EXPECT_EQ(taken.size(), 2u);
    // The records at 4 and 5 are gone by now, and index 0 still fits. Taking the top ones first
    // would have moved the others to 2 and 3 while their First still said 4.
    auto redo = takePlacedTattoo(top);
    EXPECT_EQ(ballsAndDiameters(*top.Target), before);
    placeTattoo(d, std::move(redo), TattooLocation::OnTop);
    EXPECT_EQ(ballsAndDiameters(*top.Target), (std::vector<std::pair<int, int>>{{2, 15}, {2, 25}, {1, 10}, {2, 11}}));

    // A description without paint balls gets the section.
    ResolvingDecoder empty(nullptr);
    const PlacedTattoo first = placeTattoo(empty, buildTrialTattoo(twoSpots(), {}, 0), TattooLocation::Underneath);
    EXPECT_EQ(first.First, 0);
    EXPECT_EQ(empty.FindSectionByKind(SectionKind::skPaintBallz)->ActiveLines().Count(), 2);
}

TEST(TattooPlacement, TattooOfABallTakesItsSpotsInUse) {
    ResolvingDecoder d(nullptr);
    d.LoadFromStrings(description());
    TSection& section = *d.FindSectionByKind(SectionKind::skPaintBallz);
    ASSERT_EQ(section.GroupCount(), 2);
    // Group 0 holds the plain lines and group 1 the variations. The index follows the number and
    // not the order in the text, so 1 selects "#2" although it stands first.
    section.Group(1).ActiveVariationIndex = 1;  // "#2"
    TTattoo t = tattooFromBall(d, 5);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t[0].Diameter, 12);
    EXPECT_EQ(t[1].Diameter, 13);
    // The spots leave ball 5 behind and get 0, like those loaded from a file.
    EXPECT_EQ(t[0].BaseBall, 0);
    EXPECT_EQ(t[1].DirZ, 1);
    section.Group(1).ActiveVariationIndex = 0;  // "#1"
    t = tattooFromBall(d, 5);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t[0].Diameter, 14);
    // A ball without spots, or a description without the section, gives an empty tattoo and no
    // error.
    EXPECT_EQ(tattooFromBall(d, 3).Count(), 0);
    EXPECT_EQ(tattooFromBall(ResolvingDecoder(nullptr), 1).Count(), 0);
}

TEST(TattooPlacement, LabelAndWebsite) {
    EXPECT_EQ(tattooLabelText("/x/y/Spots.tat", ""), "Spots");
    // Just the last ending is cut off, so a dot within the name stays.
    EXPECT_EQ(tattooLabelText("/x/my.fine.tat", "Ann"), "Selected tattoo: my.fine by \"Ann\"");
    EXPECT_EQ(tattooWebsiteAddress("example.org"), "http://example.org");
    EXPECT_EQ(tattooWebsiteAddress("http://example.org"), "http://example.org");
    // The scheme is recognised in capitals too, and an address that has one is passed on
    // unchanged.
    EXPECT_EQ(tattooWebsiteAddress("HTTPS://example.org/a"), "HTTPS://example.org/a");
}

}  // namespace
}  // namespace furloom
