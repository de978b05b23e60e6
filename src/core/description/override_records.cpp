#include "description/override_records.h"

#include <array>

#include "description/text_utils.h"

namespace furloom {

namespace {

std::string num(int value) { return formatInteger(value); }

}  // namespace

bool BallRecord::Renumber(ReferenceKind kind, int index, bool inserted) {
    return kind != ReferenceKind::Ball || shiftReference(Ball, index, inserted);
}

// ---- TLNZColourOverride ----

std::string TLNZColourOverride::HeaderComment() { return ";Ball number,colour,(group),(texture)"; }

std::string TLNZColourOverride::GetDescription() const {
    std::string d = "Ball " + num(Ball) + " Color " + num(Color);
    if (HasGroup) d += " Group " + num(Group);
    if (HasTexture) d += " Texture " + num(Texture);
    return d;
}

void TLNZColourOverride::ParseText(const std::string& text) {
    const auto& f = readFields(text, 2, 4);
    Ball = parseInteger(f[0]);
    Color = parseInteger(f[1]);
    HasGroup = f.size() >= 3;
    Group = HasGroup ? parseInteger(f[2]) : 0;
    HasTexture = f.size() >= 4;
    Texture = HasTexture ? parseInteger(f[3]) : 0;
}

void TLNZColourOverride::UpdateText() {
    // The optional fields are positional: a texture is only read back as a
    // texture, and the fields after it only in their places, when everything
    // before them is written too.
    const bool writeTexture = HasTexture || hasExtraFields();
    const std::array<FieldText, 4> f{Ball, Color, Group, Texture};
    writeFields(std::span(f).first(writeTexture ? 4 : HasGroup ? 3 : 2));
}

bool TLNZColourOverride::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind == ReferenceKind::Texture) {
        if (HasTexture && !shiftReference(Texture, index, inserted)) Texture = -1;
        return true;
    }
    return BallRecord::Renumber(kind, index, inserted);
}

// ---- TLNZOutlineoverride ----

std::string TLNZOutlineoverride::HeaderComment() { return ";Ball number,Colour"; }

std::string TLNZOutlineoverride::GetDescription() const { return "Ball " + num(Ball) + " Color " + num(Color); }

void TLNZOutlineoverride::ParseText(const std::string& text) {
    const auto& f = readFields(text, 2, 2);
    Ball = parseInteger(f[0]);
    Color = parseInteger(f[1]);
}

void TLNZOutlineoverride::UpdateText() { writeFields({Ball, Color}); }

// ---- TLNZfuzzoverride ----

std::string TLNZfuzzoverride::HeaderComment() { return ";Ball number,fuzz"; }

std::string TLNZfuzzoverride::GetDescription() const { return "Ball " + num(Ball) + " Fuzz " + num(Fuzz); }

void TLNZfuzzoverride::ParseText(const std::string& text) {
    const auto& f = readFields(text, 2, 2);
    Ball = parseInteger(f[0]);
    Fuzz = parseInteger(f[1]);
}

void TLNZfuzzoverride::UpdateText() { writeFields({Ball, Fuzz}); }

// ---- TLNZballsizeoverride ----

std::string TLNZballsizeoverride::HeaderComment() { return ";Ball number,size"; }

std::string TLNZballsizeoverride::GetDescription() const { return "Ball: " + num(Ball) + " Size: " + num(Size); }

void TLNZballsizeoverride::ParseText(const std::string& text) {
    const auto& f = readFields(text, 2, 2);
    Ball = parseInteger(f[0]);
    Size = parseInteger(f[1]);
}

void TLNZballsizeoverride::UpdateText() { writeFields({Ball, Size}); }

// ---- TLNZOmissions ----

std::string TLNZOmissions::HeaderComment() { return ";Ball number"; }

std::string TLNZOmissions::GetDescription() const { return "Ball: " + num(Ball); }

void TLNZOmissions::ParseText(const std::string& text) {
    const auto& f = readFields(text, 1, 1);
    Ball = parseInteger(f[0]);
}

void TLNZOmissions::UpdateText() { writeFields({Ball}); }

// ---- TLNZThinfat ----

std::string TLNZThinfat::HeaderComment() { return ";Ball num,smallest change,biggest change"; }

std::string TLNZThinfat::GetDescription() const {
    return "Ball " + num(Ball) + " Min " + num(SmallestChange) + " Max " + num(BiggestChange);
}

void TLNZThinfat::ParseText(const std::string& text) {
    const auto& f = readFields(text, 3, 3);
    Ball = parseInteger(f[0]);
    SmallestChange = parseInteger(f[1]);
    BiggestChange = parseInteger(f[2]);
}

void TLNZThinfat::UpdateText() { writeFields({Ball, SmallestChange, BiggestChange}); }

}  // namespace furloom
