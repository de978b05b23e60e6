#include "editing/tools/ball_tools.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "description/ball_records.h"
#include "description/override_records.h"
#include "editing/tools/mirror.h"
#include "editing/document/records_in_use.h"
#include "model/breed.h"
#include "render/rounding.h"

namespace furloom {

namespace {

const char* const kColourOverrideSection = "Color Info Override";
const char* const kOutlineOverrideSection = "Outline Color Override";
const char* const kFuzzOverrideSection = "Fuzz Override";
const char* const kSizeOverrideSection = "Ball Size Override";

std::string number(int n) { return std::to_string(n); }

ToolResult logged(std::string line, unsigned refreshes, bool changed) {
    ToolResult r;
    r.Log.push_back(std::move(line));
    r.Refreshes = refreshes;
    r.Changed = changed;
    return r;
}

ToolResult refused(std::string line) { return logged(std::move(line), kRefreshNone, false); }

std::string noBaseRecord(const TBreed& breed, int n) {
    return "Ball " + number(n) + (n < breed.BallCount() ? " has no Ballz Info record" : " has no Add Ball record");
}

bool isBall(const TBreed& breed, int n) { return n >= 0 && n < ballTotal(breed); }

template <class T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Writes the base data of ball n: its Ballz Info record, or its add-ball
// record. A ball without one is left alone and the log says why.
template <class SetInfo, class SetAdd>
ToolResult writeBaseData(TBreed& breed, int n, const std::string& verb, unsigned refreshes, SetInfo setInfo,
                         SetAdd setAdd) {
    if (n < breed.BallCount()) {
        TLNZBallinfo* info = breed.GetBallInfo(n);
        if (info == nullptr) return refused(noBaseRecord(breed, n));
        const bool changed = setInfo(*info);
        return logged(verb + number(n) + " in Ballz Info", refreshes, changed);
    }
    TLNZAddball* add = breed.GetAddBall(n);
    if (add == nullptr) return refused(noBaseRecord(breed, n));
    const bool changed = setAdd(*add);
    return logged(verb + number(n) + " in Add Balls", refreshes, changed);
}

// The scheme of the colour, outline colour and fuzz tools: the override in
// effect wins whatever the choice; without one, "Overrides" adds one and
// "Base data" writes the ball's own record.
template <class Override, class SetInfo, class SetAdd>
ToolResult overrideOrBase(TBreed& breed, int n, int value, ApplyTo target, const char* sectionName,
                          const std::string& verb, const char* overrideKind, SetInfo setInfo, SetAdd setAdd,
                          int Override::*field) {
    if (!isBall(breed, n)) return {};
    if (Override* found = recordInEffect<Override>(breed.FindSection(sectionName), n)) {
        const bool changed = assign(found->*field, value);
        return logged(verb + number(n) + " in an existing " + overrideKind, kRefreshRebuild | kRefreshScene, changed);
    }
    if (target == ApplyTo::Overrides) {
        auto record = std::make_unique<Override>();
        record->Ball = n;
        (*record).*field = value;
        breed.GetSection(sectionName).ActiveLines().Add(std::move(record));
        return logged(verb + number(n) + " by adding a " + overrideKind, kRefreshRebuild | kRefreshScene, true);
    }
    return writeBaseData(breed, n, verb, kRefreshRebuild | kRefreshScene, setInfo, setAdd);
}

std::vector<TLNZAddball*> addBallsInUse(TBreed& breed) {
    return recordsInUse<TLNZAddball>(breed.FindSectionByKind(SectionKind::skAddBall));
}

// A ball chosen for a tool, held by what names it: base balls keep their
// numbers, an add ball is its record wherever the record moves.
struct BallTarget {
    int Base = -1;
    const TLNZLine* Record = nullptr;
    int OriginalNumber = -1;
    bool operator==(const BallTarget& o) const { return Base == o.Base && Record == o.Record; }
};

std::vector<BallTarget> targetsOf(TBreed& breed, const std::vector<int>& balls) {
    const int base = breed.BallCount();
    const auto addBalls = addBallsInUse(breed);
    std::vector<BallTarget> targets;
    for (int n : balls) {
        BallTarget t;
        t.OriginalNumber = n;
        if (n >= 0 && n < base) {
            t.Base = n;
        } else if (n >= base && n - base < static_cast<int>(addBalls.size()) && addBalls[static_cast<std::size_t>(n - base)]) {
            t.Record = addBalls[static_cast<std::size_t>(n - base)];
        } else {
            continue;
        }
        if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
    }
    return targets;
}

// Runs step on each target that still exists, the highest present number
// first, with the target's present number.
template <class Step>
ToolResult forEachHighestFirst(TBreed& breed, std::vector<BallTarget> targets, Step step) {
    ToolResult total;
    while (!targets.empty()) {
        const int base = breed.BallCount();
        const auto addBalls = addBallsInUse(breed);
        std::unordered_map<const TLNZLine*, int> numberOf;
        for (std::size_t j = 0; j < addBalls.size(); ++j) numberOf.emplace(addBalls[j], base + static_cast<int>(j));
        int best = -1;
        std::size_t bestIndex = 0;
        for (std::size_t i = 0; i < targets.size();) {
            int current = targets[i].Base;
            if (targets[i].Record != nullptr) {
                auto it = numberOf.find(targets[i].Record);
                current = it == numberOf.end() ? -1 : it->second;
            }
            if (current < 0) {  // gone with an earlier step
                targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (current > best) {
                best = current;
                bestIndex = i;
            }
            ++i;
        }
        if (best < 0) break;
        const BallTarget target = targets[bestIndex];
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(bestIndex));
        total.add(step(best, target));
    }
    return total;
}

// Where a new add ball hangs on ball n: outward from the middle, in the
// horizontal plane, a little beyond the ball's size.
struct AddOffset {
    int X = 0, Y = 0, Z = 0;
};

AddOffset besideOffset(const TBreed& breed, int n, const TCachedBall& c) {
    const int size = unscaledBallSize(breed, n).value_or(c.Size);
    const double h = std::hypot(static_cast<double>(c.X), static_cast<double>(c.Z));
    const double reach = static_cast<double>(size) + 20.0;
    AddOffset o;
    if (h > 0.0) {
        o.X = clampToInt(roundHalfEven64(static_cast<double>(c.X) / h * reach));
        o.Z = clampToInt(roundHalfEven64(static_cast<double>(c.Z) / h * reach));
    }
    return o;
}

// "Add add-ball" on ball n as numbered now, looking like cached ball c, at
// offset (none: beside it as besideOffset says).
ToolResult addBallBeside(TBreed& breed, int n, const TCachedBall& c, std::optional<AddOffset> offset = std::nullopt) {
    auto record = std::make_unique<TLNZAddball>();
    record->Color = c.Color;
    record->OutlineColor = c.OutlineColor;
    record->SpeckleColor = c.SpeckleColor;
    record->Fuzz = c.Fuzz;
    record->Group = c.Group;
    record->Texture = c.Texture;
    record->Outline = c.OutlineType;
    // The drawn size already carries the fatness scale, which the new ball
    // gets again from its own record.
    const int size = unscaledBallSize(breed, n).value_or(c.Size);
    record->BallSize = size;
    record->BodyArea = 0;
    record->AddGroup = 0;
    record->HasSizeBall = false;
    const AddOffset o = offset.value_or(besideOffset(breed, n, c));
    record->X = o.X;
    record->Y = o.Y;
    record->Z = o.Z;

    TSection& section = breed.GetSection("Add Ball");
    const TVariationGroup& active = section.ActiveGroup();
    int before = 0;
    for (int g = 0; g < section.GroupCount(); ++g) {
        before += section.GroupLines(g).Count();
        if (&section.Group(g) == &active) break;
    }
    const int m = breed.BallCount() + before;
    breed.RenumberAll(ReferenceKind::Ball, m, true);
    record->BaseBall = n < m ? n : n + 1;
    section.ActiveLines().Add(std::move(record));
    ToolResult r;
    r.Refreshes = kRefreshAll;
    r.Changed = true;
    return r;
}

}  // namespace

int outlineValue(BallOutlineStyle style, int thickness) {
    switch (style) {
        case BallOutlineStyle::NoOutline: return -1;
        case BallOutlineStyle::BothSides: return std::max(thickness - 1, 1);
        case BallOutlineStyle::LeftSideOnly: return 0;
        case BallOutlineStyle::RightSideOnly: return -2;
        case BallOutlineStyle::DrawAsNose: return -3;
        case BallOutlineStyle::Unchosen: break;
    }
    return -1;
}

int ballTotal(const TBreed& breed) { return breed.BallCount() + breed.AddBallCount(); }

std::optional<int> unscaledBallSize(const TBreed& breed, int n) {
    const int base = breed.BallCount();
    if (n < 0) return std::nullopt;
    const auto* sizeOverride = recordInEffect<TLNZballsizeoverride>(breed.FindSectionByKind(SectionKind::skBallSizeOverride), n);
    if (n < base) {
        std::int64_t size = breed.BaseBalls->GetBall(n).Size;
        if (sizeOverride != nullptr) {
            size += sizeOverride->Size;
        } else if (const TLNZBallinfo* info = breed.GetBallInfo(n)) {
            size += info->SizeDifference;
        }
        return saturatedSum(size, 0);
    }
    const TLNZAddball* add = breed.GetAddBall(n);
    if (add == nullptr) return std::nullopt;
    const int own = sizeOverride != nullptr ? sizeOverride->Size : add->BallSize;
    if (!add->HasSizeBall) return own;
    if (add->SizeBall < 0 || add->SizeBall >= base) return std::nullopt;
    return saturatedSum(breed.BaseBalls->GetBall(add->SizeBall).Size, own);
}

ToolResult brushballcolour(TBreed& breed, int n, int colour, ApplyTo target) {
    return overrideOrBase<TLNZColourOverride>(
        breed, n, colour, target, kColourOverrideSection, "Changed color of ball ", "Color Override",
        [colour](TLNZBallinfo& r) { return assign(r.Color, colour); },
        [colour](TLNZAddball& r) { return assign(r.Color, colour); }, &TLNZColourOverride::Color);
}

ToolResult brushoutlinecolour(TBreed& breed, int n, int colour, ApplyTo target) {
    return overrideOrBase<TLNZOutlineoverride>(
        breed, n, colour, target, kOutlineOverrideSection, "Changed outline color of ball ", "Color Override",
        [colour](TLNZBallinfo& r) { return assign(r.OutlineColor, colour); },
        [colour](TLNZAddball& r) { return assign(r.OutlineColor, colour); }, &TLNZOutlineoverride::Color);
}

ToolResult brushoutlinefuzz(TBreed& breed, int n, int fuzz, ApplyTo target) {
    return overrideOrBase<TLNZfuzzoverride>(
        breed, n, fuzz, target, kFuzzOverrideSection, "Changed outline fuzz on ball ", "Fuzz Override",
        [fuzz](TLNZBallinfo& r) { return assign(r.Fuzz, fuzz); }, [fuzz](TLNZAddball& r) { return assign(r.Fuzz, fuzz); },
        &TLNZfuzzoverride::Fuzz);
}

ToolResult brushballsize(TBreed& breed, int n, int delta, ApplyTo target) {
    if (!isBall(breed, n)) return {};
    const std::string verb = "Changed size of ball ";
    if (auto* found = recordInEffect<TLNZballsizeoverride>(breed.FindSection(kSizeOverrideSection), n)) {
        const bool changed = assign(found->Size, saturatedSum(found->Size, delta));
        return logged(verb + number(n) + " in an existing Ball Size Override", kRefreshAll, changed);
    }
    if (target == ApplyTo::Overrides) {
        // The new override starts from the ball's own size value, which it
        // replaces; the drawn size would carry the fatness scale twice.
        int own = 0;
        if (n < breed.BallCount()) {
            if (const TLNZBallinfo* info = breed.GetBallInfo(n)) own = info->SizeDifference;
        } else {
            const TLNZAddball* add = breed.GetAddBall(n);
            if (add == nullptr) return refused(noBaseRecord(breed, n));
            own = add->BallSize;
        }
        auto record = std::make_unique<TLNZballsizeoverride>();
        record->Ball = n;
        record->Size = saturatedSum(own, delta);
        breed.GetSection(kSizeOverrideSection).ActiveLines().Add(std::move(record));
        return logged(verb + number(n) + " by adding a Ball Size Override", kRefreshAll, true);
    }
    return writeBaseData(
        breed, n, verb, kRefreshAll,
        [delta](TLNZBallinfo& r) { return assign(r.SizeDifference, saturatedSum(r.SizeDifference, delta)); },
        [delta](TLNZAddball& r) { return assign(r.BallSize, saturatedSum(r.BallSize, delta)); });
}

ToolResult brushballtexture(TBreed& breed, int n, int texture) {
    if (!isBall(breed, n)) return {};
    return writeBaseData(
        breed, n, "Changed texture of ball ", kRefreshRebuild | kRefreshScene,
        [texture](TLNZBallinfo& r) { return assign(r.Texture, texture); },
        [texture](TLNZAddball& r) { return assign(r.Texture, texture); });
}

ToolResult brushoutlinetype(TBreed& breed, int n, BallOutlineStyle style, int thickness) {
    if (!isBall(breed, n)) return {};
    const int value = outlineValue(style, thickness);
    return writeBaseData(
        breed, n, "Changed outline type of ball ", kRefreshRebuild | kRefreshScene,
        [value](TLNZBallinfo& r) { return assign(r.OutlineType, value); },
        [value](TLNZAddball& r) { return assign(r.Outline, value); });
}

ToolResult brushdeleteball(TBreed& breed, int n, bool omitMode) {
    if (!isBall(breed, n)) return {};
    if (!omitMode && n >= breed.BallCount()) {
        breed.DeleteAddBall(n);
        return logged("Deleted ball number " + number(n), kRefreshAll, true);
    }
    const bool omitted = breed.IsOmitted(n);
    if (omitted && !omitMode) return refused("Ball " + number(n) + " is already omitted!");
    breed.SetOmitted(n, !omitted);
    return logged((omitted ? "Unomitted ball " : "Omitted ball ") + number(n), kRefreshAll, true);
}

ToolResult brushballmove(TBreed& breed, int n, int dx, int dy, int dz) {
    if (!isBall(breed, n) || (dx == 0 && dy == 0 && dz == 0)) return {};
    auto shift = [&](int& x, int& y, int& z) {
        x = saturatedSum(x, dx);
        y = saturatedSum(y, dy);
        z = saturatedSum(z, dz);
    };
    if (n < breed.BallCount()) {
        TLNZmove& move = breed.GetOrAddMove(n);
        shift(move.X, move.Y, move.Z);
    } else {
        TLNZAddball* add = breed.GetAddBall(n);
        if (add == nullptr) return {};
        shift(add->X, add->Y, add->Z);
    }
    ToolResult r;
    r.Refreshes = kRefreshFrame;
    r.Changed = true;
    return r;
}

ToolResult brushaddball(TBreed& breed, int n) {
    if (n < 0 || n >= static_cast<int>(breed.BallCache.size()) || n >= ballTotal(breed)) return {};
    return addBallBeside(breed, n, *breed.BallCache[static_cast<std::size_t>(n)]);
}

ToolResult applyBallTool(TBreed& breed, ToolCode code, int n, const ToolOptions& o) {
    switch (code) {
        case ToolCode::BallColour: return brushballcolour(breed, n, o.Colour, o.Target);
        case ToolCode::BallSize: return brushballsize(breed, n, o.signedSizeChange(), o.Target);
        case ToolCode::BallTexture: return o.Texture < 0 ? ToolResult{} : brushballtexture(breed, n, o.Texture);
        case ToolCode::OutlineFuzz: return brushoutlinefuzz(breed, n, o.Fuzz, o.Target);
        case ToolCode::OutlineColour: return brushoutlinecolour(breed, n, o.Colour, o.Target);
        case ToolCode::OutlineType: return brushoutlinetype(breed, n, o.OutlineStyle, o.Thickness);
        case ToolCode::DeleteBall: return brushdeleteball(breed, n, o.OmitMode);
        default: return {};
    }
}

ToolResult applyToolToBalls(TBreed& breed, ToolCode code, const std::vector<int>& balls, const ToolOptions& options) {
    return forEachHighestFirst(breed, targetsOf(breed, balls),
                               [&](int n, const BallTarget&) { return applyBallTool(breed, code, n, options); });
}

ToolResult addBalls(TBreed& breed, const std::vector<int>& balls) {
    // Each new ball copies the look its base had before this edit began: the
    // resolved balls are numbered as they were then.
    return forEachHighestFirst(breed, targetsOf(breed, balls), [&](int n, const BallTarget& t) {
        const int cached = t.OriginalNumber;
        if (cached < 0 || cached >= static_cast<int>(breed.BallCache.size())) return ToolResult{};
        return addBallBeside(breed, n, *breed.BallCache[static_cast<std::size_t>(cached)]);
    });
}

ToolResult addBallWithPartner(TBreed& breed, int n, bool mirror) {
    const std::optional<int> partner = mirror ? mirrorPartner(breed, n) : std::nullopt;
    if (!partner || *partner == n) return addBalls(breed, {n});
    if (n < 0 || n >= static_cast<int>(breed.BallCache.size()) || *partner >= static_cast<int>(breed.BallCache.size())) {
        return {};
    }
    // The partner's ball hangs at exactly the mirrored offset, so that every
    // later tool with Mirror on finds the two as a pair; the pet's own pose
    // is never quite symmetric, so its offset is not worked out anew.
    const AddOffset chosen = besideOffset(breed, n, *breed.BallCache[static_cast<std::size_t>(n)]);
    const AddOffset mirrored{-chosen.X, chosen.Y, chosen.Z};
    return forEachHighestFirst(breed, targetsOf(breed, {n, *partner}), [&](int m, const BallTarget& t) {
        const int cached = t.OriginalNumber;
        return addBallBeside(breed, m, *breed.BallCache[static_cast<std::size_t>(cached)],
                             cached == n ? chosen : mirrored);
    });
}

BallMove dragMove(int lastX, int lastY, int x, int y, DragKeys keys, double forwardZ) {
    const int k = forwardZ > 0.0 ? 1 : -1;
    BallMove m;
    if (keys.Shift) {
        m.dy = y - lastY;
    } else if (keys.Ctrl) {
        m.dx = k * (x - lastX);
    } else if (keys.Alt) {
        m.dz = k * ((lastX - x) + (lastY - y));
    }
    return m;
}

ToolResult moveBall(TBreed& breed, int n, BallMove move, bool mirror) {
    // An add ball's partner is found by its offset, so before either moves.
    const std::optional<int> partner = mirror ? mirrorPartner(breed, n) : std::nullopt;
    ToolResult r = brushballmove(breed, n, move.dx, move.dy, move.dz);
    if (partner && *partner != n) r.add(brushballmove(breed, *partner, -move.dx, move.dy, move.dz));
    return r;
}

}  // namespace furloom
