/*
 * Maps section names to the kind of record their lines hold, and back again. Both directions scan
 * one constant table from the top and stop at the first match, so row order matters wherever rows
 * share a kind. TSection::Kind runs the forward lookup on its current name at each call and stores
 * no result, so a renamed section changes kind at once. The table is built at compile time and
 * never written, so threads can read it without a lock.
 */
#include "description/section_table.h"

namespace furloom {

namespace {

using K = SectionKind;

// The number of rows must match SectionTableSize. An extra row fails to compile, but a missing one
// compiles and leaves a last row with an empty name and kind skUnlisted, which
// SectionNameOf(skUnlisted) would then find instead of reaching "Unknown".
constexpr std::array<SectionTableRow, SectionTableSize> kRows{{
    {"Ear Extension", K::skGeneric},
    {"Eyes", K::skGeneric},
    {"256 Eyelid Color", K::skEyelidColor},
    {"Face Extension", K::skGeneric},
    {"Body Extension", K::skGeneric},
    {"Draw Small Balls", K::skGeneric},
    {"Force To Male", K::skGeneric},
    {"Force To Female", K::skGeneric},
    {"Z Shade Slope", K::skGeneric},
    {"Default Glue Ball", K::skGeneric},
    {"Line Render Mode", K::skGeneric},
    {"Circle Render Mode", K::skGeneric},
    {"Draw Linez Before Ballz", K::skGeneric},
    {"Species", K::skGeneric},
    {"Lnz Version", K::skGeneric},
    {"Num Ballz", K::skGeneric},
    {"Additional Frames", K::skGeneric},
    {"Little one", K::skGeneric},
    {"Default Linez File", K::skGeneric},
    {"Breed Name", K::skGeneric},
    {"Sounds", K::skGeneric},
    {"Default Scales", K::skGeneric},
    {"Feet Enlargement", K::skGeneric},
    {"Head Enlargement", K::skGeneric},
    {"Leg Extension", K::skGeneric},
    {"Head Tilt Limits", K::skGeneric},
    {"Head Rotation Limits", K::skGeneric},
    {"Paint Ballz", K::skPaintBallz},
    {"Whiskers", K::skGeneric},
    {"Ballz Info", K::skBallzInfo},
    {"Linez", K::skLinez},
    {"Default Linez Thickness", K::skGeneric},
    {"Omissions", K::skOmissions},
    {"Project Ball", K::skProjectBall},
    {"Move", K::skMove},
    {"Thin/Fat", K::skThinFat},
    {"Add Ball", K::skAddBall},
    {"Head Shot", K::skGeneric},
    {"No Texture Rotate", K::skGeneric},
    {"Texture List", K::skTextureList},
    {"Outline Color Override", K::skOutlineColorOverride},
    {"Fuzz Override", K::skFuzzOverride},
    {"Ball Size Override", K::skBallSizeOverride},
    {"Color Info Override", K::skColorInfoOverride},
    {"Add Ball Override", K::skGeneric},
    {"Extra Head Balls", K::skGeneric},
    {"Extra Balls", K::skGeneric},
    {"Left Brow Balls", K::skGeneric},
    {"Right Brow Balls", K::skGeneric},
    {"Jowlz Balls", K::skGeneric},
    {"Whisker Balls", K::skGeneric},
    {"Tail Balls", K::skGeneric},
    {"Left Ear Balls", K::skGeneric},
    {"Right Ear Balls", K::skGeneric},
    {"Left Arm Balls", K::skGeneric},
    {"Right Arm Balls", K::skGeneric},
    {"Head Balls", K::skGeneric},
    {"Left Foot Balls", K::skGeneric},
    {"Right Foot Balls", K::skGeneric},
    {"Left Hand Balls", K::skGeneric},
    {"Right Hand Balls", K::skGeneric},
    {"Left Leg Balls", K::skGeneric},
    {"Right Leg Balls", K::skGeneric},
    {"Body Balls", K::skGeneric},
    {"Key Balls", K::skGeneric},
    {"Fur Color Areas", K::skGeneric},
    {"Fur Pattern Balls", K::skGeneric},
    {"Fur Markings", K::skGeneric},
    {"Marking Factor", K::skGeneric},
    {"Spot Factor", K::skGeneric},
    {"Adjust Clothing", K::skGeneric},
    {"Flat Clothing", K::skGeneric},
    {"Add Clothing", K::skGeneric},
    {"Polygons", K::skGeneric},
    {"Eyelash Info", K::skGeneric},
}};

}  // namespace

const std::array<SectionTableRow, SectionTableSize>& sectionTable() { return kRows; }

// Compares whole names byte for byte, so "Linez" gives skLinez while "linez" or "Linez " with a
// trailing blank gives skUnlisted.
SectionKind SectionKindOf(std::string_view name) {
    for (const auto& row : kRows) {
        if (row.Name == name) return row.Kind;
    }
    return SectionKind::skUnlisted;
}

// Undoes SectionKindOf only for kinds that have a single row. skGeneric has many, and the first,
// "Ear Extension", answers for them all, so a generic section's name can't be recovered from its
// kind.
std::string SectionNameOf(SectionKind kind) {
    for (const auto& row : kRows) {
        if (row.Kind == kind) return std::string(row.Name);
    }
    return "Unknown";
}

}  // namespace furloom
