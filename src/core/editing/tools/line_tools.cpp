/*
 * Edits the line records of a breed, one line per call. Each brush looks its record up by number,
 * writes the new values and returns a log line with a flag telling whether a value really
 * differed. applyLineTool maps a tool code and the option controls to one of these brushes. Adding
 * a line stands apart, since it takes two ball numbers instead of a line number.
 */
#include "editing/tools/line_tools.h"

#include <algorithm>
#include <memory>
#include <string>

#include "description/list_records.h"
#include "model/breed.h"
#include "render/rounding.h"

namespace furloom {

namespace {

// Asks for the full refresh even when changed is false; callers that must tell a real edit from a
// repeated one have to look at Changed.
ToolResult written(std::string line, bool changed) {
    ToolResult r;
    r.Log.push_back(std::move(line));
    r.Refreshes = kRefreshAll;
    r.Changed = changed;
    return r;
}

bool assign(int& field, int value) {
    if (field == value) return false;
    field = value;
    return true;
}

// The delta is a percentage of the present thickness: 100 with 5 gives 105, and 100 with -5 gives
// 95. Halves go to the even number, so 3 with 50 is 4.5 and becomes 4, while 5 with 50 is 7.5 and
// becomes 8. Small values can stay put: 5 with 5 is 5.25 and stays 5, and 0 stays 0 whatever the
// delta.
int scaledThickness(int thickness, int delta) {
    const double factor = static_cast<double>(delta) / 100.0 + 1.0;
    const std::int64_t v = roundHalfEven64(static_cast<double>(thickness) * factor);
    // The clamp works on the 64-bit value, before the narrowing to int, so a large product cannot
    // overflow. A delta below -100 makes the product negative and ends at the minimum.
    return static_cast<int>(std::clamp<std::int64_t>(v, kMinLineThickness, kMaxLineThickness));
}

}  // namespace

TLNZLinez* lineRecord(TBreed& breed, int k) { return breed.GetLine(k); }

ToolResult brushlinecolour(TBreed& breed, int k, int colour) {
    TLNZLinez* line = lineRecord(breed, k);
    if (line == nullptr) return {};
    const bool changed = assign(line->Color, colour);
    return written("Changed color of line " + std::to_string(k) + " to " + std::to_string(colour), changed);
}

ToolResult brushlinesize(TBreed& breed, int k, int delta) {
    TLNZLinez* line = lineRecord(breed, k);
    if (line == nullptr) return {};
    bool changed = assign(line->StartThickness, scaledThickness(line->StartThickness, delta));
    // The call to assign stands left of the ||; the other way round, a changed start would
    // short-circuit it and the end thickness would never be written.
    changed = assign(line->EndThickness, scaledThickness(line->EndThickness, delta)) || changed;
    // The two ends are scaled separately and may differ; the log gives the start thickness after
    // rounding and clamping.
    return written("Changed size of line " + std::to_string(k) + " to " + std::to_string(line->StartThickness), changed);
}

ToolResult brushlinefuzz(TBreed& breed, int k, int fuzz) {
    TLNZLinez* line = lineRecord(breed, k);
    if (line == nullptr) return {};
    const bool changed = assign(line->Fuzz, fuzz);
    return written("Changed fuzziness of line " + std::to_string(k) + " to " + std::to_string(fuzz), changed);
}

ToolResult brushlineoutlinecolour(TBreed& breed, int k, int colour) {
    TLNZLinez* line = lineRecord(breed, k);
    if (line == nullptr) return {};
    bool changed = assign(line->LeftColor, colour);
    // As with the two thicknesses, assign comes first so that the right side is written even when
    // the left one changed.
    changed = assign(line->RightColor, colour) || changed;
    return written("Changed outline color of line " + std::to_string(k) + " to " + std::to_string(colour), changed);
}

ToolResult brushlinedelete(TBreed& breed, int k) {
    if (!breed.DeleteLine(k)) {
        ToolResult r;
        r.Log.push_back("Couldn't delete line " + std::to_string(k));
        return r;
    }
    return written("Deleted line " + std::to_string(k), true);
}

ToolResult brushaddline(TBreed& breed, int a, int b) {
    const int total = ballTotal(breed);
    // Ball numbers run from 0 to total - 1; a pair outside that range is dropped silently, unlike
    // a ball joined to itself, which is logged.
    if (a < 0 || b < 0 || a >= total || b >= total) return {};
    if (a == b) {
        ToolResult r;
        r.Log.push_back("Couldn't add a line from ball " + std::to_string(a) + " to itself");
        return r;
    }
    auto line = std::make_unique<TLNZLinez>();
    line->StartBall = a;
    line->EndBall = b;
    line->Fuzz = 0;
    line->Color = -1;
    line->LeftColor = -1;
    line->RightColor = -1;
    line->StartThickness = 100;
    line->EndThickness = 100;
    // The record is complete before it is moved into the section; line is empty afterwards, so the
    // log uses a and b.
    breed.GetSection("Linez").ActiveLines().Add(std::move(line));
    return written("Added line from " + std::to_string(a) + " to " + std::to_string(b), true);
}

ToolResult applyLineTool(TBreed& breed, ToolCode code, int k, const ToolOptions& o) {
    switch (code) {
        case ToolCode::LineColour: return brushlinecolour(breed, k, o.Colour);
        case ToolCode::LineSize: return brushlinesize(breed, k, o.signedSizeChange());
        case ToolCode::LineFuzz: return brushlinefuzz(breed, k, o.Fuzz);
        case ToolCode::LineOutlineColour: return brushlineoutlinecolour(breed, k, o.Colour);
        case ToolCode::DeleteLine: return brushlinedelete(breed, k);
        default: return {};
    }
}

}  // namespace furloom
