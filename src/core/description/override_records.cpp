/*
 * Reads, writes, describes and digests the records that each name one ball and override or limit
 * something about it. ParseText fills the members from a line's fields by position, and WriteText
 * puts the members back in that same order, so the two must change together. FieldsDigest hashes
 * the same members, while GetDescription turns them into readable text. Renumber keeps the ball
 * number, and the texture number of a colour override, in step when entries are inserted into or
 * removed from the lists they point into.
 */
#include "description/override_records.h"

#include <array>

#include "description/text_utils.h"

namespace furloom {

namespace {

std::string num(int value) { return formatInteger(value); }

}  // namespace

// The result tells whether the record survives: any kind other than Ball leaves it untouched and
// gives true, while for Ball the answer is that of shiftReference, false when the ball it names is
// the one removed.
bool BallRecord::Renumber(ReferenceKind kind, int index, bool inserted) {
    return kind != ReferenceKind::Ball || shiftReference(Ball, index, inserted);
}

// ---- TLNZColourOverride ----

std::string TLNZColourOverride::HeaderComment() { return ";Ball number,colour,(group),(texture)"; }

// Group and texture appear only when their flags are set, so a stored 0 is not mistaken for a
// value that was given.
std::string TLNZColourOverride::GetDescription() const {
    std::string d = "Ball " + num(Ball) + " Color " + num(Color);
    if (HasGroup) d += " Group " + num(Group);
    if (HasTexture) d += " Texture " + num(Texture);
    return d;
}

void TLNZColourOverride::ParseText(std::string_view text) {
    const auto& f = readFields(text, 2);
    Ball = f.integer(0);
    Color = f.integer(1);
    HasGroup = f.size() >= 3;
    // An absent field is reset to 0, so parsing a shorter line into a used record leaves no old
    // value behind. "7,40,2" gives Ball 7, Color 40, Group 2 and no texture.
    Group = HasGroup ? f.integer(2) : 0;
    HasTexture = f.size() >= 4;
    Texture = HasTexture ? f.integer(3) : 0;
}

void TLNZColourOverride::WriteText(std::string& out) const {
    // The optional fields are positional: a texture is only read back as a
    // texture, and the fields after it only in their places, when everything
    // before them is written too.
    const bool writeTexture = HasTexture || hasExtraFields();
    const std::array<FieldText, 4> f{Ball, Color, Group, Texture};
    // With a texture but no group all four fields go out, Group holding the third place; with a
    // group alone three go out, with neither two.
    writeFields(out, std::span(f).first(writeTexture ? 4 : HasGroup ? 3 : 2));
}

// The flags are digested beside the values because an absent group and a given group 0 both store
// 0 in Group.
std::uint64_t TLNZColourOverride::FieldsDigest() const {
    return digestFields({Ball, Color, HasGroup, Group, HasTexture, Texture});
}

bool TLNZColourOverride::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind == ReferenceKind::Texture) {
        // HasTexture is tested first, since without it Texture is just a filler 0 that must not be
        // shifted. After a removal the flag stays set, so the -1 is still written out.
        if (HasTexture && !shiftReference(Texture, index, inserted)) Texture = -1;
        return true;
    }
    // Reached for every kind but Texture. A lost texture keeps the record, whereas a lost ball
    // makes this return false.
    return BallRecord::Renumber(kind, index, inserted);
}

// ---- TLNZOutlineoverride ----

std::string TLNZOutlineoverride::HeaderComment() { return ";Ball number,Colour"; }

std::string TLNZOutlineoverride::GetDescription() const { return "Ball " + num(Ball) + " Color " + num(Color); }

void TLNZOutlineoverride::ParseText(std::string_view text) {
    const auto& f = readFields(text, 2);
    Ball = f.integer(0);
    Color = f.integer(1);
}

void TLNZOutlineoverride::WriteText(std::string& out) const { writeFields(out, {Ball, Color}); }

std::uint64_t TLNZOutlineoverride::FieldsDigest() const {
    return digestFields({Ball, Color});
}

// ---- TLNZfuzzoverride ----

std::string TLNZfuzzoverride::HeaderComment() { return ";Ball number,fuzz"; }

std::string TLNZfuzzoverride::GetDescription() const { return "Ball " + num(Ball) + " Fuzz " + num(Fuzz); }

void TLNZfuzzoverride::ParseText(std::string_view text) {
    const auto& f = readFields(text, 2);
    Ball = f.integer(0);
    Fuzz = f.integer(1);
}

void TLNZfuzzoverride::WriteText(std::string& out) const { writeFields(out, {Ball, Fuzz}); }

std::uint64_t TLNZfuzzoverride::FieldsDigest() const {
    return digestFields({Ball, Fuzz});
}

// ---- TLNZballsizeoverride ----

std::string TLNZballsizeoverride::HeaderComment() { return ";Ball number,size"; }

std::string TLNZballsizeoverride::GetDescription() const { return "Ball: " + num(Ball) + " Size: " + num(Size); }

void TLNZballsizeoverride::ParseText(std::string_view text) {
    const auto& f = readFields(text, 2);
    Ball = f.integer(0);
    Size = f.integer(1);
}

void TLNZballsizeoverride::WriteText(std::string& out) const { writeFields(out, {Ball, Size}); }

std::uint64_t TLNZballsizeoverride::FieldsDigest() const {
    return digestFields({Ball, Size});
}

// ---- TLNZOmissions ----

std::string TLNZOmissions::HeaderComment() { return ";Ball number"; }

std::string TLNZOmissions::GetDescription() const { return "Ball: " + num(Ball); }

void TLNZOmissions::ParseText(std::string_view text) {
    const auto& f = readFields(text, 1);
    Ball = f.integer(0);
}

void TLNZOmissions::WriteText(std::string& out) const { writeFields(out, {Ball}); }

std::uint64_t TLNZOmissions::FieldsDigest() const {
    return digestFields({Ball});
}

// ---- TLNZThinfat ----

std::string TLNZThinfat::HeaderComment() { return ";Ball num,smallest change,biggest change"; }

std::string TLNZThinfat::GetDescription() const {
    return "Ball " + num(Ball) + " Min " + num(SmallestChange) + " Max " + num(BiggestChange);
}

// The fields are taken by place: "4,-10,25" gives Ball 4, SmallestChange -10 and BiggestChange 25.
void TLNZThinfat::ParseText(std::string_view text) {
    const auto& f = readFields(text, 3);
    Ball = f.integer(0);
    SmallestChange = f.integer(1);
    BiggestChange = f.integer(2);
}

void TLNZThinfat::WriteText(std::string& out) const { writeFields(out, {Ball, SmallestChange, BiggestChange}); }

std::uint64_t TLNZThinfat::FieldsDigest() const {
    return digestFields({Ball, SmallestChange, BiggestChange});
}

}  // namespace furloom
