#include "description/ball_records.h"

#include <array>
#include <bit>
#include <cstdint>

#include "description/text_utils.h"

namespace furloom {

namespace {

std::string num(int value) { return formatInteger(value); }

}  // namespace

// ---- TLNZBallinfo ----

std::string TLNZBallinfo::HeaderComment() {
    return ";-1 = no outline, 0 = half outline, > 0 = outline thickness\r\n"
           ";Color,outline color,speckle color,fuzz,outline type,size difference,group,texture,ball number";
}

std::string TLNZBallinfo::GetDescription() const {
    return "Col" + num(Color) + " OutCol" + num(OutlineColor) + " SpkCol" + num(SpeckleColor) + " Fuzz" + num(Fuzz);
}

void TLNZBallinfo::ParseText(std::string_view text) {
    const auto& f = readFields(text, 8);
    Color = parseInteger(f[0]);
    OutlineColor = parseInteger(f[1]);
    SpeckleColor = parseInteger(f[2]);
    Fuzz = parseInteger(f[3]);
    OutlineType = parseInteger(f[4]);
    SizeDifference = parseInteger(f[5]);
    Group = parseInteger(f[6]);
    Texture = parseInteger(f[7]);
}

void TLNZBallinfo::WriteText(std::string& out) const {
    writeFields(out, {Color, OutlineColor, SpeckleColor, Fuzz, OutlineType, SizeDifference, Group, Texture});
}

std::uint64_t TLNZBallinfo::FieldsDigest() const {
    return digestFields({Color, OutlineColor, SpeckleColor, Fuzz, OutlineType, SizeDifference, Group, Texture});
}

bool TLNZBallinfo::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind == ReferenceKind::Texture && !shiftReference(Texture, index, inserted)) Texture = -1;
    return true;
}

// ---- TLNZAddball ----

std::string TLNZAddball::HeaderComment() {
    return ";Base,x,y,z,color,outline color,speckle color,fuzz,group,outline,ballsize,bodyarea,addGroup,texture";
}

std::string TLNZAddball::GetDescription() const { return "Base " + num(BaseBall); }

void TLNZAddball::ParseText(std::string_view text) {
    const auto& f = readFields(text, 13);
    BaseBall = parseInteger(f[0]);
    X = parseInteger(f[1]);
    Y = parseInteger(f[2]);
    Z = parseInteger(f[3]);
    Color = parseInteger(f[4]);
    OutlineColor = parseInteger(f[5]);
    SpeckleColor = parseInteger(f[6]);
    Fuzz = parseInteger(f[7]);
    Group = parseInteger(f[8]);
    Outline = parseInteger(f[9]);
    BallSize = parseInteger(f[10]);
    BodyArea = parseInteger(f[11]);
    AddGroup = parseInteger(f[12]);
    Texture = f.size() >= 14 ? parseInteger(f[13]) : -1;
    if (f.size() >= 15) {
        SizeBall = parseInteger(f[14]);
        HasSizeBall = SizeBall >= 0;
    } else {
        SizeBall = 0;
        HasSizeBall = false;
    }
}

void TLNZAddball::WriteText(std::string& out) const {
    // The fields after the fifteenth keep their places only if it is written;
    // a negative one means "no size ball" and reads back so.
    const bool writeSizeBall = HasSizeBall || hasExtraFields();
    const std::array<FieldText, 15> f{BaseBall, X,     Y,        Z,        Color,    OutlineColor, SpeckleColor,
                                      Fuzz,     Group, Outline,  BallSize, BodyArea, AddGroup,     Texture,
                                      HasSizeBall || SizeBall < 0 ? SizeBall : -1};
    writeFields(out, std::span(f).first(writeSizeBall ? 15 : 14));
}

std::uint64_t TLNZAddball::FieldsDigest() const {
    return digestFields({HasSizeBall, SizeBall, BaseBall, X, Y, Z, Color, OutlineColor, SpeckleColor, Fuzz, Group, Outline,
                         BallSize, BodyArea, AddGroup, Texture});
}

bool TLNZAddball::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind == ReferenceKind::Texture) {
        if (!shiftReference(Texture, index, inserted)) Texture = -1;
        return true;
    }
    if (HasSizeBall && !shiftReference(SizeBall, index, inserted)) HasSizeBall = false;
    return shiftReference(BaseBall, index, inserted);
}

// ---- TLNZPaintball ----

std::string TLNZPaintball::HeaderComment() {
    return ";Base ball,diameter(% of baseball),direction (x,y,z),colour,outline colour,fuzz,outline,group,texture";
}

std::string TLNZPaintball::GetDescription() const { return "Base " + num(BaseBall); }

void TLNZPaintball::ParseText(std::string_view text) {
    const auto& f = readFields(text, 11);
    BaseBall = parseInteger(f[0]);
    Diameter = parseInteger(f[1]);
    DirX = parseReal(f[2]);
    DirY = parseReal(f[3]);
    DirZ = parseReal(f[4]);
    Color = parseInteger(f[5]);
    OutlineColor = parseInteger(f[6]);
    Fuzz = parseInteger(f[7]);
    Outline = parseInteger(f[8]);
    Group = parseInteger(f[9]);
    Texture = parseInteger(f[10]);
}

void TLNZPaintball::WriteText(std::string& out) const {
    writeFields(out, {BaseBall, Diameter, formatReal(DirX), formatReal(DirY), formatReal(DirZ), Color, OutlineColor, Fuzz,
                 Outline, Group, Texture});
}

std::uint64_t TLNZPaintball::FieldsDigest() const {
    return digestFields({BaseBall, Diameter, std::bit_cast<std::uint32_t>(DirX), std::bit_cast<std::uint32_t>(DirY),
                         std::bit_cast<std::uint32_t>(DirZ), Color, OutlineColor, Fuzz, Outline, Group, Texture});
}

bool TLNZPaintball::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind == ReferenceKind::Texture) {
        if (!shiftReference(Texture, index, inserted)) Texture = -1;
        return true;
    }
    return shiftReference(BaseBall, index, inserted);
}

// ---- TLNZmove ----

std::string TLNZmove::HeaderComment() { return ";Ball number,x,y,z,(relative ball num)"; }

std::string TLNZmove::GetDescription() const {
    std::string d = "Ball " + num(Ball) + " X " + num(X) + " Y " + num(Y) + " Z " + num(Z);
    if (HasRelativeBall) d += " Relative " + num(RelativeBall);
    return d;
}

void TLNZmove::ParseText(std::string_view text) {
    const auto& f = readFields(text, 4);
    Ball = parseInteger(f[0]);
    X = parseInteger(f[1]);
    Y = parseInteger(f[2]);
    Z = parseInteger(f[3]);
    HasRelativeBall = f.size() >= 5;
    RelativeBall = HasRelativeBall ? parseInteger(f[4]) : 0;
}

void TLNZmove::WriteText(std::string& out) const {
    // Without a relative ball, a negative number holds the fifth place for
    // the fields after it: it refers to nothing.
    const std::array<FieldText, 5> f{Ball, X, Y, Z, HasRelativeBall ? RelativeBall : -1};
    writeFields(out, std::span(f).first(HasRelativeBall || hasExtraFields() ? 5 : 4));
}

std::uint64_t TLNZmove::FieldsDigest() const {
    return digestFields({Ball, X, Y, Z, HasRelativeBall, RelativeBall});
}

bool TLNZmove::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind != ReferenceKind::Ball) return true;
    if (HasRelativeBall && !shiftReference(RelativeBall, index, inserted)) HasRelativeBall = false;
    return shiftReference(Ball, index, inserted);
}

// ---- tLNZprojection ----

std::string tLNZprojection::HeaderComment() { return ";Anchor,ball,distance"; }

std::string tLNZprojection::GetDescription() const {
    return "Anchor " + num(Anchor) + " Ball " + num(Ball) + " Distance " + num(Distance) + "%";
}

void tLNZprojection::ParseText(std::string_view text) {
    const auto& f = readFields(text, 3);
    Anchor = parseInteger(f[0]);
    Ball = parseInteger(f[1]);
    Distance = parseInteger(f[2]);
}

void tLNZprojection::WriteText(std::string& out) const { writeFields(out, {Anchor, Ball, Distance}); }

std::uint64_t tLNZprojection::FieldsDigest() const {
    return digestFields({Anchor, Ball, Distance});
}

bool tLNZprojection::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind != ReferenceKind::Ball) return true;
    // Both are shifted even when the first one already says the record goes.
    bool anchorKept = shiftReference(Anchor, index, inserted);
    bool ballKept = shiftReference(Ball, index, inserted);
    return anchorKept && ballKept;
}

}  // namespace furloom
