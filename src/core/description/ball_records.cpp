/*
 * Reads, writes, digests and renumbers the description records that deal with single balls. For
 * each record, ParseText fills the members from a line's fields by position and WriteText puts
 * them out in the same order, so the two must change together, along with FieldsDigest. Renumber
 * adjusts the stored ball or texture numbers when an item is inserted or removed, and returns
 * false when the record has lost a ball it cannot do without. Optional trailing fields need the
 * most care, since a field keeps its meaning only by its place in the line.
 */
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
    // The last column named here, the ball number, is not among the eight fields ParseText reads.
    return ";-1 = no outline, 0 = half outline, > 0 = outline thickness\r\n"
           ";Color,outline color,speckle color,fuzz,outline type,size difference,group,texture,ball number";
}

std::string TLNZBallinfo::GetDescription() const {
    return "Col" + num(Color) + " OutCol" + num(OutlineColor) + " SpkCol" + num(SpeckleColor) + " Fuzz" + num(Fuzz);
}

void TLNZBallinfo::ParseText(std::string_view text) {
    const auto& f = readFields(text, 8);
    Color = f.integer(0);
    OutlineColor = f.integer(1);
    SpeckleColor = f.integer(2);
    Fuzz = f.integer(3);
    OutlineType = f.integer(4);
    SizeDifference = f.integer(5);
    Group = f.integer(6);
    Texture = f.integer(7);
}

void TLNZBallinfo::WriteText(std::string& out) const {
    writeFields(out, {Color, OutlineColor, SpeckleColor, Fuzz, OutlineType, SizeDifference, Group, Texture});
}

std::uint64_t TLNZBallinfo::FieldsDigest() const {
    // Lists the same members as WriteText; one left out would let two records that differ only
    // there give the same digest.
    return digestFields({Color, OutlineColor, SpeckleColor, Fuzz, OutlineType, SizeDifference, Group, Texture});
}

bool TLNZBallinfo::Renumber(ReferenceKind kind, int index, bool inserted) {
    // Losing its texture leaves the record in place with -1 for none. No ball number is stored,
    // since the record's position says which ball it describes, so other kinds change nothing
    // here.
    if (kind == ReferenceKind::Texture && !shiftReference(Texture, index, inserted)) Texture = -1;
    return true;
}

// ---- TLNZAddball ----

std::string TLNZAddball::HeaderComment() {
    return ";Base,x,y,z,color,outline color,speckle color,fuzz,group,outline,ballsize,bodyarea,addGroup,texture";
}

std::string TLNZAddball::GetDescription() const { return "Base " + num(BaseBall); }

void TLNZAddball::ParseText(std::string_view text) {
    // Thirteen fields are asked for; the texture and the size ball after them are read only when
    // the line has them.
    const auto& f = readFields(text, 13);
    BaseBall = f.integer(0);
    X = f.integer(1);
    Y = f.integer(2);
    Z = f.integer(3);
    Color = f.integer(4);
    OutlineColor = f.integer(5);
    SpeckleColor = f.integer(6);
    Fuzz = f.integer(7);
    Group = f.integer(8);
    Outline = f.integer(9);
    BallSize = f.integer(10);
    BodyArea = f.integer(11);
    AddGroup = f.integer(12);
    // A line of 13 fields gets -1 here, and WriteText then writes that as a fourteenth field.
    Texture = f.size() >= 14 ? f.integer(13) : -1;
    // Both members are set in either branch, so parsing again leaves nothing of an earlier text. A
    // fifteenth field of -5 gives HasSizeBall false and SizeBall -5, while 0 is a real size ball.
    if (f.size() >= 15) {
        SizeBall = f.integer(14);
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
    // The last element is SizeBall if it is in use or was read as negative, otherwise -1. Without
    // a size ball, a SizeBall of 0 must not be written as it is, because it would read back as
    // ball 0.
    const std::array<FieldText, 15> f{BaseBall, X,     Y,        Z,        Color,    OutlineColor, SpeckleColor,
                                      Fuzz,     Group, Outline,  BallSize, BodyArea, AddGroup,     Texture,
                                      HasSizeBall || SizeBall < 0 ? SizeBall : -1};
    writeFields(out, std::span(f).first(writeSizeBall ? 15 : 14));
}

std::uint64_t TLNZAddball::FieldsDigest() const {
    // HasSizeBall counts by itself because Renumber can clear it and leave SizeBall as it was.
    return digestFields({HasSizeBall, SizeBall, BaseBall, X, Y, Z, Color, OutlineColor, SpeckleColor, Fuzz, Group, Outline,
                         BallSize, BodyArea, AddGroup, Texture});
}

bool TLNZAddball::Renumber(ReferenceKind kind, int index, bool inserted) {
    // Every kind other than Texture is handled below as a ball.
    if (kind == ReferenceKind::Texture) {
        if (!shiftReference(Texture, index, inserted)) Texture = -1;
        return true;
    }
    // The size ball is optional, so losing it only clears the flag; losing the base ball drops the
    // record. It is shifted before the return so that both numbers are brought up to date.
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
    BaseBall = f.integer(0);
    Diameter = f.integer(1);
    DirX = f.real(2);
    DirY = f.real(3);
    DirZ = f.real(4);
    Color = f.integer(5);
    OutlineColor = f.integer(6);
    Fuzz = f.integer(7);
    Outline = f.integer(8);
    Group = f.integer(9);
    Texture = f.integer(10);
}

void TLNZPaintball::WriteText(std::string& out) const {
    writeFields(out, {BaseBall, Diameter, formatReal(DirX), formatReal(DirY), formatReal(DirZ), Color, OutlineColor, Fuzz,
                 Outline, Group, Texture});
}

std::uint64_t TLNZPaintball::FieldsDigest() const {
    // The directions enter by their bits, since converting them to integers would make 0.25 and
    // 0.5 the same. By bits, 0.0 and -0.0 count as different.
    return digestFields({BaseBall, Diameter, std::bit_cast<std::uint32_t>(DirX), std::bit_cast<std::uint32_t>(DirY),
                         std::bit_cast<std::uint32_t>(DirZ), Color, OutlineColor, Fuzz, Outline, Group, Texture});
}

bool TLNZPaintball::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind == ReferenceKind::Texture) {
        // A spot can do without a texture, but not without its base ball, whose loss is returned
        // below.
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
    Ball = f.integer(0);
    X = f.integer(1);
    Y = f.integer(2);
    Z = f.integer(3);
    // The presence of a fifth field decides, not its sign, so a -1 there is read as a relative
    // ball of -1.
    HasRelativeBall = f.size() >= 5;
    RelativeBall = HasRelativeBall ? f.integer(4) : 0;
}

void TLNZmove::WriteText(std::string& out) const {
    // Without a relative ball, a negative number holds the fifth place for
    // the fields after it: it refers to nothing.
    const std::array<FieldText, 5> f{Ball, X, Y, Z, HasRelativeBall ? RelativeBall : -1};
    // Four fields are written when there is neither a relative ball nor anything after it; with
    // further fields the fifth must be there, or they would each move up one place.
    writeFields(out, std::span(f).first(HasRelativeBall || hasExtraFields() ? 5 : 4));
}

std::uint64_t TLNZmove::FieldsDigest() const {
    // The flag is included so that a relative ball lost in Renumber changes the digest even though
    // RelativeBall keeps its number.
    return digestFields({Ball, X, Y, Z, HasRelativeBall, RelativeBall});
}

bool TLNZmove::Renumber(ReferenceKind kind, int index, bool inserted) {
    if (kind != ReferenceKind::Ball) return true;
    // Only the flag goes when the relative ball is lost; the move still applies to Ball, which
    // alone decides whether the record stays.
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
    // The text has the anchor first, while the class declares Ball first; the order here and in
    // WriteText follows the text.
    Anchor = f.integer(0);
    Ball = f.integer(1);
    Distance = f.integer(2);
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
