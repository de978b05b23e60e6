/*
 * Maps a section kind to the record class that holds its lines and to the comment that describes
 * their fields. The two switches run in parallel: a kind that gets a class in one needs the same
 * class in the other, or the header would describe fields its records don't have.
 */
#include "description/record_factory.h"

#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/override_records.h"

namespace furloom {

// The caller owns the new record, which is default-constructed and holds no parsed text yet.
std::unique_ptr<TLNZLine> RecordClassOf(SectionKind kind) {
    switch (kind) {
        case SectionKind::skEyelidColor: return std::make_unique<TLNZEyelidcolour>();
        case SectionKind::skPaintBallz: return std::make_unique<TLNZPaintball>();
        case SectionKind::skBallzInfo: return std::make_unique<TLNZBallinfo>();
        case SectionKind::skLinez: return std::make_unique<TLNZLinez>();
        case SectionKind::skOmissions: return std::make_unique<TLNZOmissions>();
        case SectionKind::skProjectBall: return std::make_unique<tLNZprojection>();
        case SectionKind::skMove: return std::make_unique<TLNZmove>();
        case SectionKind::skThinFat: return std::make_unique<TLNZThinfat>();
        case SectionKind::skAddBall: return std::make_unique<TLNZAddball>();
        case SectionKind::skTextureList: return std::make_unique<tLNZtexturelist>();
        case SectionKind::skOutlineColorOverride: return std::make_unique<TLNZOutlineoverride>();
        case SectionKind::skFuzzOverride: return std::make_unique<TLNZfuzzoverride>();
        case SectionKind::skBallSizeOverride: return std::make_unique<TLNZballsizeoverride>();
        case SectionKind::skColorInfoOverride: return std::make_unique<TLNZColourOverride>();
        // Kinds without a class of their own are named instead of left to a default, so that a
        // compiler's switch warning can point out a newly added kind.
        case SectionKind::skUnlisted:
        case SectionKind::skGeneric: break;
    }
    // The base class serves both these kinds and any value outside the enumeration, so the result
    // is never null.
    return std::make_unique<TLNZLine>();
}

// The header texts are static members, so no record has to be built to get one.
std::string HeaderCommentOf(SectionKind kind) {
    switch (kind) {
        case SectionKind::skEyelidColor: return TLNZEyelidcolour::HeaderComment();
        case SectionKind::skPaintBallz: return TLNZPaintball::HeaderComment();
        case SectionKind::skBallzInfo: return TLNZBallinfo::HeaderComment();
        case SectionKind::skLinez: return TLNZLinez::HeaderComment();
        case SectionKind::skOmissions: return TLNZOmissions::HeaderComment();
        case SectionKind::skProjectBall: return tLNZprojection::HeaderComment();
        case SectionKind::skMove: return TLNZmove::HeaderComment();
        case SectionKind::skThinFat: return TLNZThinfat::HeaderComment();
        case SectionKind::skAddBall: return TLNZAddball::HeaderComment();
        case SectionKind::skTextureList: return tLNZtexturelist::HeaderComment();
        case SectionKind::skOutlineColorOverride: return TLNZOutlineoverride::HeaderComment();
        case SectionKind::skFuzzOverride: return TLNZfuzzoverride::HeaderComment();
        case SectionKind::skBallSizeOverride: return TLNZballsizeoverride::HeaderComment();
        case SectionKind::skColorInfoOverride: return TLNZColourOverride::HeaderComment();
        case SectionKind::skUnlisted:
        case SectionKind::skGeneric: break;
    }
    // Generic and unlisted sections have no known field layout to describe, hence the empty
    // string.
    return {};
}

}  // namespace furloom
