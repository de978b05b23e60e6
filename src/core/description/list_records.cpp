/*
 * Reads, writes and digests the records for lines, whiskers, eyelid colours and textures.
 * ParseText takes a line's fields by position, filling in defaults where a value is absent or
 * stands for one, and WriteText writes the resulting members, so a rewritten line can differ from
 * the one read. Line and whisker records also hold two ball numbers each, which their Renumber
 * methods pass to shiftLineEnds.
 */
#include "description/list_records.h"

#include "description/text_utils.h"

namespace furloom {

namespace {

std::string num(int value) { return formatInteger(value); }

// Both ends of a line are references; removing either ball removes the line.
bool shiftLineEnds(int& startBall, int& endBall, int index, bool inserted) {
    // Two separate statements, because joining the calls with && would leave endBall unshifted
    // whenever startBall is lost.
    bool startKept = shiftReference(startBall, index, inserted);
    bool endKept = shiftReference(endBall, index, inserted);
    return startKept && endKept;
}

}  // namespace

// ---- TLNZLinez ----

std::string TLNZLinez::HeaderComment() {
    return ";Start ball,end ball,fuzz,colour,left colour,right colour,start thickness,end thickness";
}

std::string TLNZLinez::GetDescription() const { return "Start " + num(StartBall) + " End " + num(EndBall); }

void TLNZLinez::ParseText(std::string_view text) {
    const auto& f = readFields(text, 8);
    StartBall = f.integer(0);
    EndBall = f.integer(1);
    Fuzz = f.integer(2);
    Color = f.integer(3);
    LeftColor = f.integer(4);
    RightColor = f.integer(5);
    StartThickness = f.integer(6);
    EndThickness = f.integer(7);
    // A thickness of exactly -1 stands for 100, and other negative values stay. The replacement is
    // made while reading, so -1 and 100 give the same digest, and WriteText puts out 100 for both.
    if (StartThickness == -1) StartThickness = 100;
    if (EndThickness == -1) EndThickness = 100;
}

void TLNZLinez::WriteText(std::string& out) const {
    writeFields(out, {StartBall, EndBall, Fuzz, Color, LeftColor, RightColor, StartThickness, EndThickness});
}

std::uint64_t TLNZLinez::FieldsDigest() const {
    return digestFields({StartBall, EndBall, Fuzz, Color, LeftColor, RightColor, StartThickness, EndThickness});
}

bool TLNZLinez::Renumber(ReferenceKind kind, int index, bool inserted) {
    // For any kind but Ball the first test already gives true, so the ends are not touched and the
    // record stays.
    return kind != ReferenceKind::Ball || shiftLineEnds(StartBall, EndBall, index, inserted);
}

// ---- TLNZWhiskers ----

std::string TLNZWhiskers::HeaderComment() { return ";Start,end,color"; }

std::string TLNZWhiskers::GetDescription() const {
    return "Start ball:" + num(StartBall) + " End ball:" + num(EndBall);
}

void TLNZWhiskers::ParseText(std::string_view text) {
    const auto& f = readFields(text, 2);
    StartBall = f.integer(0);
    EndBall = f.integer(1);
    // The colour may be missing and is then 0. WriteText writes three fields regardless, so a line
    // with only 4 and 7 goes out as 4, 7, 0.
    Color = f.size() >= 3 ? f.integer(2) : 0;
}

void TLNZWhiskers::WriteText(std::string& out) const { writeFields(out, {StartBall, EndBall, Color}); }

std::uint64_t TLNZWhiskers::FieldsDigest() const {
    return digestFields({StartBall, EndBall, Color});
}

bool TLNZWhiskers::Renumber(ReferenceKind kind, int index, bool inserted) {
    return kind != ReferenceKind::Ball || shiftLineEnds(StartBall, EndBall, index, inserted);
}

// ---- TLNZEyelidcolour ----

// The second value the comment names is the group, which the record carries
// only among its further fields.
std::string TLNZEyelidcolour::HeaderComment() { return ";Colour,group"; }

std::string TLNZEyelidcolour::GetDescription() const { return "Color " + num(Color); }

void TLNZEyelidcolour::ParseText(std::string_view text) {
    const auto& f = readFields(text, 1);
    Color = f.integer(0);
}

void TLNZEyelidcolour::WriteText(std::string& out) const { writeFields(out, {Color}); }

std::uint64_t TLNZEyelidcolour::FieldsDigest() const {
    return digestFields({Color});
}

// ---- tLNZtexturelist ----

std::string tLNZtexturelist::HeaderComment() { return ";Name,argument"; }

// The quotes here are only for display and surround every name, unlike those in WriteText.
std::string tLNZtexturelist::GetDescription() const { return "\"" + Name + "\" Argument " + num(Argument); }

void tLNZtexturelist::ParseText(std::string_view text) {
    const auto& f = readFields(text, 2);
    Argument = f.integer(1);
    // The name is kept as text, without conversion to a number, so it is taken with f[0] instead
    // of f.integer.
    Name = f[0];
}

void tLNZtexturelist::WriteText(std::string& out) const {
    // A name with a blank, a comma or a leading quote would read back as other
    // fields, losing the texture; only such names are quoted.
    writeFields(out, {quoteFieldIfNeeded(Name), Argument}, "  ");
}

std::uint64_t tLNZtexturelist::FieldsDigest() const {
    // The digest is built up step by step because a text and a number are mixed; the order of the
    // add calls is part of the result. The cast maps each int to its own 64-bit value, negative
    // ones included.
    return digestFields(FieldDigest().add(Name).add(static_cast<std::uint64_t>(Argument)));
}

}  // namespace furloom
