/*
 * Turns the records of a description and the skeleton's base balls into cached balls and lines
 * ready for drawing. Rebuild settles how many there are and their colours, sizes and line
 * validity; UpdatePositions then works on those caches to place the balls and line ends, so it has
 * to run after Rebuild. Both share one numbering, base balls first and add balls after them in
 * record order, and both open a drawing scope in which FindSection may also use the drawn-over
 * sections. The other methods read or edit the records themselves.
 */
#include "model/resolve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/override_records.h"
#include "common/ascii_case.h"
#include "description/text_utils.h"

namespace furloom {

namespace {

// Description arithmetic is 32-bit and wraps, as the game's own does; doing it
// in 64 bits and wrapping keeps absurd values in a file from being undefined.
std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Saturates where wrap32 wraps, because casting an out-of-range double to an integer is undefined.
// The first test is written as a negation so that NaN, which fails every comparison, also ends at
// the minimum. Ties go to even: 2.5 gives 2 and 3.5 gives 4.
std::int32_t roundToInt32(double v) {
    double r = std::nearbyint(v);  // the default rounding mode: ties to even
    if (!(r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()))) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (r > static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// The product is formed in 64 bits, where two 32-bit factors cannot overflow. Halves go to even: 5
// at 50 percent is 250 / 100 and gives 2, while 7 at 50 percent is 350 / 100 and gives 4.
std::int32_t scalePercent(std::int32_t value, int percent) {
    return wrap32(roundDivideHalfEven(static_cast<std::int64_t>(value) * percent, 100));
}

// The record at position n of the records in use, or null.
TLNZLine* nthInUse(TSection* section, int n) {
    // Positions run on from group to group. With groups of 3 and 4 lines, position 5 becomes 5 - 3
    // = 2 and so the third line of the second group; position 7 is past the end and gives null.
    if (section == nullptr || n < 0) return nullptr;
    for (int g = 0; g < section->GroupCount(); ++g) {
        tvariation& lines = section->GroupLines(g);
        if (n < lines.Count()) return &lines[n];
        n -= lines.Count();
    }
    return nullptr;
}

// Lines that could not be read are counted too, which keeps this count in step with the positions
// nthInUse uses.
int countInUse(TSection* section) {
    if (section == nullptr) return 0;
    int count = 0;
    for (int g = 0; g < section->GroupCount(); ++g) count += section->GroupLines(g).Count();
    return count;
}

std::string ballMissing(int ball) { return "Ball " + std::to_string(ball) + " does not exist; the record is ignored."; }

std::string sizeBallMissing(int sizeBall, int addBall) {
    return "Size ball " + std::to_string(sizeBall) + " of add ball " + std::to_string(addBall) +
           " is not a base ball; the record is ignored.";
}

}  // namespace

// The denominator must be positive, since the remainder is compared with it by magnitude. Division
// truncates toward zero, so rounding away adds the numerator's sign; the quotient's own sign would
// not do, as -60 / 100 truncates to 0 yet must become -1. On an exact half only an odd quotient
// moves: -250 / 100 stays -2, and -350 / 100 goes from -3 to -4.
std::int64_t roundDivideHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t q = numerator / denominator;
    std::int64_t r = numerator % denominator;
    if (r == 0) return q;
    const std::int64_t away = numerator < 0 ? -1 : 1;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > denominator || (twice == denominator && (q % 2 != 0))) q += away;
    return q;
}

ResolvingDecoder::ResolvingDecoder(TBaseBallManager* baseBalls, CachedBallClass ballClass, CachedLineClass lineClass)
    : BaseBalls(baseBalls), BallClass(std::move(ballClass)), LineClass(std::move(lineClass)) {}

ResolvingDecoder::~ResolvingDecoder() { clearCaches(); }

void ResolvingDecoder::clearCaches() {
    LineCache.clear();
    BallCache.clear();
}

// A factory given to the constructor lets the cache hold a derived ball class; without one the
// plain class is used.
std::unique_ptr<TCachedBall> ResolvingDecoder::newCachedBall() const {
    return BallClass ? BallClass() : std::make_unique<TCachedBall>();
}

std::unique_ptr<TCachedLine> ResolvingDecoder::newCachedLine() const {
    return LineClass ? LineClass() : std::make_unique<TCachedLine>();
}

// Adds one entry per line in use, null where the line is not a Record, so that an index in the
// result is still the line's position. Dropping the nulls would shift the number of each ball or
// line after an unreadable one. The pointers are not owned and go stale once the section's lines
// are removed.
template <class Record>
void ResolvingDecoder::collectInUse(TSection* section, std::vector<Record*>& out) const {
    out.clear();
    if (section == nullptr) return;
    for (int g = 0; g < section->GroupCount(); ++g) {
        tvariation& lines = section->GroupLines(g);
        for (const auto& line : lines.Lines) out.push_back(dynamic_cast<Record*>(line.get()));
    }
}

// The name is compared without case and the kind must agree as well. The description's own
// sections come first, so a drawn-over section can fill a gap but not replace one. With drawing_
// at zero the drawn-over ones stay invisible, which keeps edits away from them.
TSection* ResolvingDecoder::FindSection(std::string_view name) const {
    const SectionKind kind = SectionKindOf(name);
    for (const auto& section : Sections) {
        if (equalsIgnoringCase(section->Name, name) && section->Kind() == kind) return section.get();
    }
    if (drawing_ > 0) {
        for (const auto& section : drawnOver_) {
            if (equalsIgnoringCase(section->Name, name) && section->Kind() == kind) return section.get();
        }
    }
    return nullptr;
}

TSection* ResolvingDecoder::FindSectionByKind(SectionKind kind) const { return FindSection(SectionNameOf(kind)); }

// Creates the section at the end when it is absent. The reference points at the section itself,
// not into the vector, so it survives later growth of Sections. Edits should call this outside a
// drawing scope, where FindSection could return a drawn-over section instead of having one
// created.
TSection& ResolvingDecoder::GetSection(std::string_view name) {
    if (TSection* found = FindSection(name)) return *found;
    auto section = std::make_unique<TSection>();
    section->Name = std::string(name);
    section->CreatedByEditor = true;
    Sections.push_back(std::move(section));
    return *Sections.back();
}

// Null means either that no line stands at this position or that the line there could not be read
// as ball info.
TLNZBallinfo* ResolvingDecoder::GetBallInfo(int n) const {
    return dynamic_cast<TLNZBallinfo*>(nthInUse(FindSectionByKind(SectionKind::skBallzInfo), n));
}

TLNZAddball* ResolvingDecoder::GetAddBall(int b) const {
    const int base = BallCount();
    if (b < base) return nullptr;
    // Add balls are numbered after the base balls: with 67 base balls, ball 70 is the add-ball
    // record at position 3.
    return dynamic_cast<TLNZAddball*>(nthInUse(FindSectionByKind(SectionKind::skAddBall), b - base));
}

int ResolvingDecoder::AddBallCount() const { return countInUse(FindSectionByKind(SectionKind::skAddBall)); }

int ResolvingDecoder::LineCount() const { return countInUse(FindSectionByKind(SectionKind::skLinez)); }

bool ResolvingDecoder::IsOmitted(int b) const {
    TSection* section = FindSectionByKind(SectionKind::skOmissions);
    if (section == nullptr) return false;
    for (int g = 0; g < section->GroupCount(); ++g) {
        for (const auto& line : section->GroupLines(g).Lines) {
            auto* omission = dynamic_cast<TLNZOmissions*>(line.get());
            if (omission != nullptr && omission->Ball == b) return true;
        }
    }
    return false;
}

// Changes the records alone; the Omitted flag of a cached ball follows at the next Rebuild.
// Omitting a ball twice adds no second record, and lifting the omission removes all matching
// records from the lines in use, because one left over would keep the ball omitted.
void ResolvingDecoder::SetOmitted(int b, bool omit) {
    if (omit) {
        if (IsOmitted(b)) return;
        auto record = std::make_unique<TLNZOmissions>();
        record->Ball = b;
        GetSection("Omissions").ActiveLines().Add(std::move(record));
        return;
    }
    TSection* section = FindSection("Omissions");
    if (section == nullptr) return;
    for (int g = 0; g < section->GroupCount(); ++g) {
        auto& lines = section->GroupLines(g).Lines;
        // Runs from the back so that an erase does not shift the lines still to be visited.
        for (std::size_t i = lines.size(); i-- > 0;) {
            auto* omission = dynamic_cast<TLNZOmissions*>(lines[i].get());
            if (omission != nullptr && omission->Ball == b) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// The first line is the height and the second the fatness. If either is missing or holds no
// readable number, both fall back to their defaults, so a read value is never paired with a
// default one.
DefaultScales ResolvingDecoder::GetDefaultScales() const {
    TSection* section = FindSection("Default Scales");
    if (section == nullptr) return {};
    tvariation& lines = section->ActiveLines();
    if (lines.Count() <= 1) return {};
    try {
        return DefaultScales{FirstInteger(lines[0].Text()), FirstInteger(lines[1].Text())};
    } catch (const ConversionError&) {
        return {};
    }
}

// Replaces all lines of the active variation, in the order GetDefaultScales reads them, and ends
// with a line of two tabs.
void ResolvingDecoder::SetDefaultScales(int height, int fatness) {
    tvariation& lines = GetSection("Default Scales").ActiveLines();
    lines.Lines.clear();
    lines.Add(TLNZLine::CreateWithText(std::to_string(height)));
    lines.Add(TLNZLine::CreateWithText(std::to_string(fatness)));
    lines.Add(TLNZLine::CreateWithText("\t\t"));
}

// Without a skeleton there are no base balls, and add balls are then numbered from 0.
int ResolvingDecoder::BallCount() const { return BaseBalls != nullptr ? BaseBalls->BallCount() : 0; }

// Resolving runs again and again over the same records, so a message is passed on the first time
// and then held back. The line break in the key keeps section name and message apart. The pair is
// remembered even when no handler is set.
void ResolvingDecoder::reportSkipped(const std::string& sectionName, const std::string& message) {
    if (!reported_.insert(sectionName + '\n' + message).second) return;
    if (OnParseError) OnParseError(ParseErrorKind::Warning, sectionName, message, 0);
}

// The order of the steps decides the result: records first, then the overrides that replace their
// values, and fatness last so that it scales the overridden sizes too. Positions are not touched
// here.
void ResolvingDecoder::Rebuild() {
    // Has to come before the first section lookup, so that the whole rebuild sees the drawn-over
    // sections as well.
    const DrawingScope drawing(*this);
    const int baseCount = BallCount();
    TSection* addBallSection = FindSectionByKind(SectionKind::skAddBall);
    collectInUse(addBallSection, addBalls_);
    const int total = baseCount + static_cast<int>(addBalls_.size());

    // 1. Entries are reused in place so that what hangs on ball i stays on ball i.
    while (static_cast<int>(BallCache.size()) > total) BallCache.pop_back();
    while (static_cast<int>(BallCache.size()) < total) BallCache.push_back(newCachedBall());

    std::vector<TLNZBallinfo*> infos;
    TSection* infoSection = FindSectionByKind(SectionKind::skBallzInfo);
    collectInUse(infoSection, infos);
    const std::string infoSectionName = infoSection != nullptr ? infoSection->Name : std::string("Ballz Info");
    std::vector<TLNZOmissions*> omissions;
    collectInUse(FindSectionByKind(SectionKind::skOmissions), omissions);
    auto omitted = [&](int b) {
        return std::any_of(omissions.begin(), omissions.end(), [b](const TLNZOmissions* o) { return o && o->Ball == b; });
    };

    // 2. Base balls.
    for (int i = 0; i < baseCount; ++i) {
        const TBaseBall b = BaseBalls->GetBall(i);
        TCachedBall& c = *BallCache[static_cast<std::size_t>(i)];
        c.Number = i;
        // Omission and skeleton size are set before the record is looked at, so they hold for a
        // ball without one. Starting from the skeleton size also keeps a repeated rebuild from
        // adding the size difference twice.
        c.Omitted = omitted(i);
        c.Size = b.Size;
        TLNZBallinfo* r = i < static_cast<int>(infos.size()) ? infos[static_cast<std::size_t>(i)] : nullptr;
        if (r == nullptr) {
            // A line that could not be read keeps its ball's place, so only this
            // ball goes without its record.
            if (i < static_cast<int>(infos.size())) {
                reportSkipped(infoSectionName, "The line of ball " + std::to_string(i) +
                                                   " could not be read; the ball is drawn as if it had none.");
            }
            continue;
        }
        c.Color = r->Color;
        c.OutlineColor = r->OutlineColor;
        c.SpeckleColor = r->SpeckleColor;
        // Limits the upper end only: 9 becomes 7, while smaller and negative values pass
        // unchanged. The fuzz of add balls is not limited.
        c.Fuzz = std::min(r->Fuzz, 7);
        c.OutlineType = r->OutlineType;
        c.Group = r->Group;
        c.Texture = r->Texture;
        c.Size = wrap32(static_cast<std::int64_t>(c.Size) + r->SizeDifference);
    }

    // Size balls have to be base balls, because their size is read straight from the skeleton.
    auto validBase = [&](int b) { return b >= 0 && b < baseCount; };
    const std::string addBallName = addBallSection != nullptr ? addBallSection->Name : std::string("Add Ball");

    // 3. Add balls.
    for (int j = 0; j < static_cast<int>(addBalls_.size()); ++j) {
        const TLNZAddball* r = addBalls_[static_cast<std::size_t>(j)];
        const int b = baseCount + j;
        TCachedBall& c = *BallCache[static_cast<std::size_t>(b)];
        c.Number = b;
        if (r == nullptr) {
            // An unreadable add-ball line still holds its number, so the balls
            // after it keep theirs; the ball itself has no size and is not drawn.
            c.Color = c.OutlineColor = c.SpeckleColor = 0;
            c.Fuzz = c.OutlineType = c.Group = c.Size = 0;
            c.Texture = -1;
            c.Omitted = false;
            reportSkipped(addBallName, "The line of add ball " + std::to_string(b) +
                                           " could not be read; the ball is left out.");
            continue;
        }
        if (r->HasSizeBall && !validBase(r->SizeBall)) {
            reportSkipped(addBallName, sizeBallMissing(r->SizeBall, b));
            continue;
        }
        c.Color = r->Color;
        c.OutlineColor = r->OutlineColor;
        c.SpeckleColor = r->SpeckleColor;
        c.Fuzz = r->Fuzz;
        c.OutlineType = r->Outline;
        c.Group = r->Group;
        c.Texture = r->Texture;
        c.Omitted = omitted(b);
        // With a size ball, BallSize is a difference from that ball's skeleton size, not from its
        // size after Ballz Info. A skeleton size of 40 and a BallSize of -10 give 30, even if
        // Ballz Info has made the size ball 45.
        c.Size = r->HasSizeBall ? wrap32(static_cast<std::int64_t>(BaseBalls->GetBall(r->SizeBall).Size) + r->BallSize)
                                : r->BallSize;
    }

    auto inCache = [&](int b) { return b >= 0 && b < total; };

    // 4. Colour overrides; a ball the pet does not have is passed over quietly.
    if (TSection* section = FindSection("Color Info Override")) {
        std::vector<TLNZColourOverride*> records;
        collectInUse(section, records);
        for (const TLNZColourOverride* r : records) {
            // Records are applied in order, so the last one for a ball wins. Texture and group
            // change only where the record gives them.
            if (r == nullptr || !inCache(r->Ball)) continue;
            TCachedBall& c = *BallCache[static_cast<std::size_t>(r->Ball)];
            c.Color = r->Color;
            if (r->HasTexture) c.Texture = r->Texture;
            if (r->HasGroup) c.Group = r->Group;
        }
    }

    // 5. Fuzz overrides, not limited like Ballz Info fuzz.
    if (TSection* section = FindSectionByKind(SectionKind::skFuzzOverride)) {
        std::vector<TLNZfuzzoverride*> records;
        collectInUse(section, records);
        for (const TLNZfuzzoverride* r : records) {
            if (r == nullptr) continue;
            if (!inCache(r->Ball)) {
                reportSkipped(section->Name, ballMissing(r->Ball));
                continue;
            }
            BallCache[static_cast<std::size_t>(r->Ball)]->Fuzz = r->Fuzz;
        }
    }

    // 6. Outline colour overrides.
    if (TSection* section = FindSection("Outline Color Override")) {
        std::vector<TLNZOutlineoverride*> records;
        collectInUse(section, records);
        for (const TLNZOutlineoverride* r : records) {
            if (r == nullptr) continue;
            if (!inCache(r->Ball)) {
                reportSkipped(section->Name, ballMissing(r->Ball));
                continue;
            }
            BallCache[static_cast<std::size_t>(r->Ball)]->OutlineColor = r->Color;
        }
    }

    // 7. Size overrides start again from the skeleton size (or the bare add-ball
    // size), so they replace a Ballz Info size difference rather than add to it.
    if (TSection* section = FindSectionByKind(SectionKind::skBallSizeOverride)) {
        std::vector<TLNZballsizeoverride*> records;
        collectInUse(section, records);
        for (const TLNZballsizeoverride* r : records) {
            if (r == nullptr) continue;
            const int n = r->Ball;
            if (!inCache(n)) {
                reportSkipped(section->Name, ballMissing(n));
                continue;
            }
            TCachedBall& c = *BallCache[static_cast<std::size_t>(n)];
            if (n < baseCount) {
                // For a skeleton size of 40 that Ballz Info raised to 50, an override of -5 gives
                // 35, not 45.
                c.Size = wrap32(static_cast<std::int64_t>(BaseBalls->GetBall(n).Size) + r->Size);
                continue;
            }
            const TLNZAddball* a = addBalls_[static_cast<std::size_t>(n - baseCount)];
            // An unreadable add ball keeps the size 0 it got in step 3, so an override cannot
            // bring it back.
            if (a == nullptr) continue;
            if (!a->HasSizeBall) {
                c.Size = r->Size;
            } else if (validBase(a->SizeBall)) {
                c.Size = wrap32(static_cast<std::int64_t>(BaseBalls->GetBall(a->SizeBall).Size) + r->Size);
            } else {
                reportSkipped(section->Name, sizeBallMissing(a->SizeBall, n));
            }
        }
    }

    // 8. Fatness.
    const int fatness = GetDefaultScales().Fatness;
    // Scales ball sizes but not line thickness. A size of 35 at fatness 150 is 5250 / 100 = 52.5,
    // and the half goes to the even 52.
    for (auto& c : BallCache) c->Size = scalePercent(c->Size, fatness);

    // 9. Lines.
    std::vector<TLNZLinez*> lines;
    collectInUse(FindSectionByKind(SectionKind::skLinez), lines);
    const std::size_t lineCount = lines.size();
    while (LineCache.size() > lineCount) LineCache.pop_back();
    while (LineCache.size() < lineCount) LineCache.push_back(newCachedLine());

    // 10.
    for (std::size_t k = 0; k < lineCount; ++k) {
        const TLNZLinez* r = lines[k];
        if (r == nullptr) continue;
        TCachedLine& l = *LineCache[k];
        l.StartBall = r->StartBall;
        l.EndBall = r->EndBall;
        l.Fuzz = r->Fuzz;
        l.Color = r->Color;
        l.LeftColor = r->LeftColor;
        l.RightColor = r->RightColor;
        // Both ends must be existing balls, base or add. A line that fails this keeps its place in
        // the cache, so later lines keep their index, and UpdatePositions passes over it.
        l.Valid = inCache(r->StartBall) && inCache(r->EndBall);
        l.StartThickness = l.Valid ? r->StartThickness : 100;
        l.EndThickness = l.Valid ? r->EndThickness : 100;
    }

    // 11.
    AfterRebuild();
}

// A hook for derived classes. It runs as the last step of Rebuild, with the caches filled and the
// drawing scope still open, but before UpdatePositions has placed anything for this rebuild.
void ResolvingDecoder::AfterRebuild() {}

// Can run repeatedly after one Rebuild, for instance when the skeleton's positions have changed,
// because base balls and readable add balls start again from their unmoved places. The caches are
// neither grown nor shrunk here.
void ResolvingDecoder::UpdatePositions() {
    const DrawingScope drawing(*this);
    const int baseCount = BallCount();
    TSection* addBallSection = FindSectionByKind(SectionKind::skAddBall);
    // Collected anew because the record pointers kept from Rebuild may no longer be valid after an
    // edit.
    collectInUse(addBallSection, addBalls_);
    // The limit is the cache, not the section, so an add-ball record that has no cached ball yet
    // is left alone. The range check in addBallAt covers the opposite case, a cached ball whose
    // record is gone.
    const int total = static_cast<int>(BallCache.size());
    auto inCache = [&](int b) { return b >= 0 && b < total; };
    auto addBallAt = [&](int b) -> const TLNZAddball* {
        const int j = b - baseCount;
        return j >= 0 && j < static_cast<int>(addBalls_.size()) ? addBalls_[static_cast<std::size_t>(j)] : nullptr;
    };

    // 1. Skeleton positions; add balls start from their bare offsets.
    for (int i = 0; i < total; ++i) {
        TCachedBall& c = *BallCache[static_cast<std::size_t>(i)];
        if (i < baseCount) {
            const TBaseBall b = BaseBalls->GetBall(i);
            c.X = b.X;
            c.Y = b.Y;
            c.Z = b.Z;
        } else if (const TLNZAddball* r = addBallAt(i)) {
            c.X = r->X;
            c.Y = r->Y;
            c.Z = r->Z;
        }
    }

    // 2. Moves.
    if (TSection* section = FindSectionByKind(SectionKind::skMove)) {
        // Moves add up when a ball has several. They come before attaching, so add balls follow a
        // moved base: a base at 10 moved by 5 stands at 15, and an add ball with offset 3 lands at
        // 18. A move of the add ball itself changes its offset.
        collectInUse(section, moves_);
        for (const TLNZmove* m : moves_) {
            if (m == nullptr) continue;
            if (!inCache(m->Ball)) {
                reportSkipped(section->Name, ballMissing(m->Ball));
                continue;
            }
            TCachedBall& c = *BallCache[static_cast<std::size_t>(m->Ball)];
            c.X = wrap32(static_cast<std::int64_t>(c.X) + m->X);
            c.Y = wrap32(static_cast<std::int64_t>(c.Y) + m->Y);
            c.Z = wrap32(static_cast<std::int64_t>(c.Z) + m->Z);
        }
    }

    // 3. Attach add balls in increasing number: a lower-numbered base is final
    // by now, a higher-numbered one still holds its bare offset.
    for (int b = std::max(baseCount, 0); b < total; ++b) {
        const TLNZAddball* r = addBallAt(b);
        if (r == nullptr) continue;
        if (!inCache(r->BaseBall)) {
            reportSkipped(addBallSection != nullptr ? addBallSection->Name : std::string("Add Ball"),
                          "Base ball " + std::to_string(r->BaseBall) + " of add ball " + std::to_string(b) +
                              " does not exist; the add ball is not attached.");
            continue;
        }
        const TCachedBall& base = *BallCache[static_cast<std::size_t>(r->BaseBall)];
        TCachedBall& c = *BallCache[static_cast<std::size_t>(b)];
        c.X = wrap32(static_cast<std::int64_t>(c.X) + base.X);
        c.Y = wrap32(static_cast<std::int64_t>(c.Y) + base.Y);
        c.Z = wrap32(static_cast<std::int64_t>(c.Z) + base.Z);
    }

    // 4. Projections, each seeing the results of the ones before it.
    if (UseProjections) {
        if (TSection* section = FindSectionByKind(SectionKind::skProjectBall)) {
            collectInUse(section, projections_);
            for (const tLNZprojection* p : projections_) {
                if (p == nullptr) continue;
                if (!inCache(p->Ball) || !inCache(p->Anchor)) {
                    // Names the ball that is missing; if both are, the projected ball is the one
                    // reported.
                    reportSkipped(section->Name, ballMissing(inCache(p->Ball) ? p->Anchor : p->Ball));
                    continue;
                }
                const TCachedBall& a = *BallCache[static_cast<std::size_t>(p->Anchor)];
                TCachedBall& c = *BallCache[static_cast<std::size_t>(p->Ball)];
                // Distance is a percentage of the way from the anchor to the ball: 100 leaves the
                // ball in place, 0 puts it on the anchor, and a negative value puts it on the far
                // side.
                const double distance = p->Distance;
                // With the ball at 30, the anchor at 10 and a distance of 150, the offset is 20 *
                // 150 / 100 = 30 and the result 40. Doubles hold 32-bit values exactly, so the
                // subtraction cannot overflow, and a result out of range is clamped.
                auto project = [distance](std::int32_t pos, std::int32_t anchor) {
                    const double offset = (static_cast<double>(pos) - static_cast<double>(anchor)) * distance / 100.0;
                    return roundToInt32(static_cast<double>(anchor) + offset);
                };
                c.X = project(c.X, a.X);
                c.Y = project(c.Y, a.Y);
                c.Z = project(c.Z, a.Z);
            }
        }
    }

    // 5. Height scales about the origin, not about the pet's centre.
    const int height = GetDefaultScales().Height;
    // Scaling by 100 percent would give back the same numbers, so the loop is skipped. At height
    // 50 a coordinate of 25 becomes 12.5 and rounds to 12.
    if (height != 100) {
        for (auto& c : BallCache) {
            c->X = scalePercent(c->X, height);
            c->Y = scalePercent(c->Y, height);
            c->Z = scalePercent(c->Z, height);
        }
    }

    // 6. Line ends; lines that are not valid keep what they had.
    for (auto& line : LineCache) {
        if (!line->Valid || !inCache(line->StartBall) || !inCache(line->EndBall)) continue;
        const TCachedBall& s = *BallCache[static_cast<std::size_t>(line->StartBall)];
        const TCachedBall& e = *BallCache[static_cast<std::size_t>(line->EndBall)];
        line->StartPosition = LinePosition{s.X, s.Y, s.Z};
        line->EndPosition = LinePosition{e.X, e.Y, e.Z};
    }
}

}  // namespace furloom
