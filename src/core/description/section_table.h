#pragma once
#include <array>
#include <string>
#include <string_view>

namespace furloom {

// Which record type a section's name selects.
enum class SectionKind {
    skUnlisted,  // a name not in the table
    skGeneric,   // a listed name whose lines stay raw text
    skEyelidColor,
    skPaintBallz,
    skBallzInfo,
    skLinez,
    skOmissions,
    skProjectBall,
    skMove,
    skThinFat,
    skAddBall,
    skTextureList,
    skOutlineColorOverride,
    skFuzzOverride,
    skBallSizeOverride,
    skColorInfoOverride,
};

struct SectionTableRow {
    std::string_view Name;
    SectionKind Kind;
};

inline constexpr std::size_t SectionTableSize = 75;

// Every known section name, in the order that decides name suggestions and the
// name a kind stands for.
const std::array<SectionTableRow, SectionTableSize>& sectionTable();

// Kind of the first row named exactly name (case-sensitive); skUnlisted if none.
SectionKind SectionKindOf(std::string_view name);
// First row name of kind; "Unknown" when the kind has no row.
std::string SectionNameOf(SectionKind kind);

}  // namespace furloom
