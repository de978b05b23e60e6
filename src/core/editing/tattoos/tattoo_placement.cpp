/*
 * Puts a tattoo onto a ball and makes one from a ball. buildTrialTattoo makes adjusted copies,
 * placeTattoo moves them into the description and returns where they went, and takePlacedTattoo
 * uses that record to take them out again. The record is a plain pointer and an index, so it holds
 * only while the target variation exists and the lines before and inside the block stay as they
 * were. tattooFromBall goes the other way and copies a ball's paint balls into a new tattoo.
 */
#include "editing/tattoos/tattoo_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/private_profile.h"
#include "description/section.h"
#include "description/variation_group.h"
#include "model/resolve.h"
#include "render/rounding.h"

namespace furloom {

// The result has length 1, whatever the length of the input. With Spread 100 and RotateLR 25, (1,
// 0, 0) has azimuth 0 and angle 90 degrees from +y; the azimuth grows by a quarter turn and the
// spot ends at (0, 0, 1).
void turnTattooDirection(float& x, float& y, float& z, const TattooPlacement& s) {
    const double dx = x, dy = y, dz = z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A zero length would divide by zero below, and a non-finite one has no usable angles.
    if (length == 0 || !std::isfinite(length)) return;
    const double theta = std::atan2(dz, dx);
    // Rounding can put the normalised y a hair outside -1..1, where arccos has
    // no value.
    const double phi = std::acos(std::clamp(dy / length, -1.0, 1.0));
    // Both angles shrink or grow from their zero points, +x and +y, not from the tattoo's own
    // centre. At Spread 50 a spot 90 degrees from +y moves to 45 degrees.
    const double spread = s.Spread / 100.0;
    const double t = theta * spread + (s.RotateLR / 100.0) * 2 * std::numbers::pi;
    const double f = phi * spread + (s.RotateUD / 100.0) * std::numbers::pi;
    x = static_cast<float>(std::cos(t) * std::sin(f));
    y = static_cast<float>(std::cos(f));
    z = static_cast<float>(std::sin(t) * std::sin(f));
}

std::vector<std::unique_ptr<TLNZPaintball>> buildTrialTattoo(const TTattoo& tattoo, const TattooPlacement& s,
                                                             int ball) {
    std::vector<std::unique_ptr<TLNZPaintball>> trial;
    trial.reserve(tattoo.Items.size());
    for (const auto& spot : tattoo.Items) {
        auto copy = std::make_unique<TLNZPaintball>();
        copy->Assign(*spot);
        turnTattooDirection(copy->DirX, copy->DirY, copy->DirZ, s);
        // Halves go to the even neighbour: at Fatness 50 a diameter of 5 gives 2.5 and becomes 2,
        // while 7 gives 3.5 and becomes 4. The product is formed in double, so it cannot overflow
        // an int before the clamp.
        copy->Diameter = clampToInt(roundHalfEven64(static_cast<double>(s.Fatness) * copy->Diameter / 100.0));
        if (s.ChangeColour && s.Colour != -1) copy->Color = s.Colour;
        copy->BaseBall = ball;
        trial.push_back(std::move(copy));
    }
    return trial;
}

TTattoo tattooFromBall(const ResolvingDecoder& description, int ball) {
    TTattoo tattoo;
    TSection* section = description.FindSectionByKind(SectionKind::skPaintBallz);
    // Without a paint ball section the result is an empty tattoo.
    if (section == nullptr) return tattoo;
    for (int g = 0; g < section->GroupCount(); ++g) {
        for (const auto& line : section->Group(g).ActiveVariation().Lines) {
            auto* p = dynamic_cast<TLNZPaintball*>(line.get());
            // The cast gives null for lines that are no paint balls, and these are passed over.
            if (p == nullptr || p->BaseBall != ball) continue;
            auto copy = std::make_unique<TLNZPaintball>();
            copy->Assign(*p);
            copy->BaseBall = 0;
            tattoo.Items.push_back(std::move(copy));
        }
    }
    return tattoo;
}

PlacedTattoo placeTattoo(ResolvingDecoder& description, std::vector<std::unique_ptr<TLNZPaintball>> trial,
                         TattooLocation location) {
    tvariation& target = description.GetSection("Paint Ballz").ActiveLines();
    // The position and the count are noted before the insertion: at the end, First is the old line
    // count, which becomes the index of the first new record.
    PlacedTattoo placed{&target, location == TattooLocation::OnTop ? 0 : target.Count(),
                        static_cast<int>(trial.size())};
    auto at = target.Lines.begin() + placed.First;
    for (auto& record : trial) {
        // insert returns a fresh iterator, needed because growing the vector invalidates the old
        // one. Stepping past the new record keeps the block in order; without the step it would
        // come out reversed.
        at = target.Lines.insert(at, std::move(record)) + 1;
    }
    return placed;
}

std::vector<std::unique_ptr<TLNZPaintball>> takePlacedTattoo(const PlacedTattoo& placed) {
    std::vector<std::unique_ptr<TLNZPaintball>> taken;
    if (placed.Target == nullptr) return taken;
    auto& lines = placed.Target->Lines;
    const auto first = lines.begin() + placed.First;
    const auto last = first + placed.Count;
    for (auto it = first; it != last; ++it) {
        // The unchecked cast relies on the block still holding exactly the records placeTattoo put
        // there. release hands over ownership and leaves empty pointers behind, which the erase
        // below removes.
        taken.emplace_back(static_cast<TLNZPaintball*>(it->release()));
    }
    lines.erase(first, last);
    return taken;
}

std::string tattooLabelText(const std::filesystem::path& fileName, const std::string& author) {
    std::string name = fileName.filename().string();
    // Only the part from the last dot is cut: "my.cat.tat" gives "my.cat".
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    if (author.empty()) return name;
    return "Selected tattoo: " + name + " by \"" + author + "\"";
}

std::string tattooWebsiteAddress(const std::string& website) {
    const auto startsWith = [&](std::string_view prefix) {
        return website.size() >= prefix.size() && profileNamesEqual(std::string_view(website).substr(0, prefix.size()), prefix);
    };
    if (startsWith("http://") || startsWith("https://")) return website;
    return "http://" + website;
}

std::string tattooPlacedLogLine(const std::string& tattooName, int count, int ball, TattooLocation location) {
    return "Placed tattoo '" + tattooName + "' (" + std::to_string(count) + " paint balls) on ball " +
           std::to_string(ball) + (location == TattooLocation::OnTop ? ", on top." : ", underneath.");
}

std::string tattooSavedLogLine(const std::filesystem::path& fileName, int count, int ball) {
    return "Saved the " + std::to_string(count) + " paint balls of ball " + std::to_string(ball) +
           " as the tattoo '" + fileName.string() + "'.";
}

}  // namespace furloom
