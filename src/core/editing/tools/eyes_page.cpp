/*
 * Reads and writes the eyelid and iris colours of a breed. Eyelid reads and writes both go through
 * one lookup, so the colour shown is the one an edit changes. Iris colours are read from the
 * resolved balls but written through the outline colour tool, so a new value shows up here once
 * those balls are resolved again.
 */
#include "editing/tools/eyes_page.h"

#include <memory>

#include "description/list_records.h"
#include "model/breed.h"

namespace furloom {

TLNZEyelidcolour* eyelidRecordInEffect(TBreed& breed) {
    TSection* section = breed.FindSectionByKind(SectionKind::skEyelidColor);
    if (section == nullptr) return nullptr;
    for (int g = section->GroupCount(); g-- > 0;) {
        // The first non-empty group from the end decides: if its first record is of another type
        // the answer is null, and earlier groups are not tried.
        tvariation& lines = section->GroupLines(g);
        if (lines.Count() > 0) return dynamic_cast<TLNZEyelidcolour*>(&lines[0]);
    }
    return nullptr;
}

EyeColours readEyeColours(TBreed& breed) {
    EyeColours colours;
    if (const TLNZEyelidcolour* eyelid = eyelidRecordInEffect(breed)) colours.Eyelid = eyelid->Color;
    const int count = static_cast<int>(breed.BallCache.size());
    const int left = breed.LeftIris;
    const int right = breed.RightIris;
    // Both indices are tested before either is used, so one bad iris leaves both values empty.
    if (left >= 0 && right >= 0 && left < count && right < count) {
        colours.LeftIris = breed.BallCache[static_cast<std::size_t>(left)]->OutlineColor;
        colours.RightIris = breed.BallCache[static_cast<std::size_t>(right)]->OutlineColor;
    }
    return colours;
}

ToolResult setEyelidColour(TBreed& breed, int colour) {
    ToolResult r;
    r.Refreshes = kRefreshScene;
    if (TLNZEyelidcolour* eyelid = eyelidRecordInEffect(breed)) {
        r.Changed = eyelid->Color != colour;
        eyelid->Color = colour;
        return r;
    }
    auto record = std::make_unique<TLNZEyelidcolour>();
    record->Color = colour;
    breed.GetSection("256 Eyelid Color").ActiveLines().Add(std::move(record));
    r.Changed = true;
    return r;
}

ToolResult setIrisColour(TBreed& breed, bool left, int colour, ApplyTo target) {
    const int iris = left ? breed.LeftIris : breed.RightIris;
    // A negative number means no iris ball, and the empty result reports no change.
    if (iris < 0) return {};
    return brushoutlinecolour(breed, iris, colour, target);
}

}  // namespace furloom
