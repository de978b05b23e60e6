#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "description/lnz_decoder.h"
#include "description/section_table.h"
#include "model/base_ball_manager.h"

namespace furloom {

class TLNZBallinfo;
class TLNZAddball;
class TLNZmove;
class tLNZprojection;

// One ball of the pet as drawn: a base ball or an add ball with everything the
// description says about it combined. Entry i of the ball cache is ball i.
class TCachedBall {
public:
    TCachedBall() = default;
    virtual ~TCachedBall() = default;
    TCachedBall(const TCachedBall&) = delete;
    TCachedBall& operator=(const TCachedBall&) = delete;

    std::int32_t Number = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    std::int32_t Color = 0;
    std::int32_t OutlineColor = 0;
    std::int32_t SpeckleColor = 0;
    std::int32_t Fuzz = 0;
    // -1 none, 0 left (half), -2 right only, -3 nose, > 0 both sides that thick.
    std::int32_t OutlineType = 0;
    // Diameter; the drawn radius is Size / 2.
    std::int32_t Size = 0;
    std::int32_t Group = 0;
    // Position among the texture-list records in use; -1 none.
    std::int32_t Texture = 0;
    bool Omitted = false;
};

struct LinePosition {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
};

// One line of the pet: a "Linez" record in use, or a line the species adds.
class TCachedLine {
public:
    TCachedLine() = default;
    virtual ~TCachedLine() = default;
    TCachedLine(const TCachedLine&) = delete;
    TCachedLine& operator=(const TCachedLine&) = delete;

    std::int32_t StartBall = 0;
    std::int32_t EndBall = 0;
    std::int32_t Fuzz = 0;
    // Palette indexes; anything outside 0..255 means none.
    std::int32_t Color = 0;
    std::int32_t LeftColor = 0;
    std::int32_t RightColor = 0;
    // Percent of the end ball's width.
    std::int32_t StartThickness = 0;
    std::int32_t EndThickness = 0;
    LinePosition StartPosition;
    LinePosition EndPosition;
    // Both ends name balls of the ball cache.
    bool Valid = false;
};

using TBallCache = std::vector<std::unique_ptr<TCachedBall>>;
using TLineCache = std::vector<std::unique_ptr<TCachedLine>>;
// Makes the entries the caches grow by, so that the editor's entries can carry
// their drawable objects.
using CachedBallClass = std::function<std::unique_ptr<TCachedBall>()>;
using CachedLineClass = std::function<std::unique_ptr<TCachedLine>()>;

struct DefaultScales {
    int Height = 100;   // percent; positions scale about the origin
    int Fatness = 100;  // percent; sizes scale
};

// Rounds numerator / denominator (denominator > 0) to the nearest integer,
// ties to the even one, exactly.
std::int64_t roundDivideHalfEven(std::int64_t numerator, std::int64_t denominator);

// The description combined with the species' skeleton: the section lookups the
// tools use, and the caches of resolved balls and lines that the drawing reads.
class ResolvingDecoder : public TLNZDecoder {
public:
    // baseBalls is not owned and may be null until a skeleton exists (then the
    // pet has no base balls). Empty classes make plain cache entries.
    explicit ResolvingDecoder(TBaseBallManager* baseBalls, CachedBallClass ballClass = {},
                              CachedLineClass lineClass = {});
    ~ResolvingDecoder() override;

    // The first section called name (ignoring case) whose record type is the
    // one name selects; a section whose header differs from a known name only
    // in letter case holds raw records and is never returned for that name.
    TSection* FindSection(std::string_view name) const;
    TSection* FindSectionByKind(SectionKind kind) const;
    // For appending a record: FindSection, or a new empty section with that
    // name at the end (marked as made by the editor, so it is not written
    // while it stays empty). Lookups use FindSection.
    TSection& GetSection(std::string_view name);

    // The n-th "Ballz Info" record in use (base ball n), or null.
    TLNZBallinfo* GetBallInfo(int n) const;
    // The add-ball record of ball b (b >= BallCount()), or null.
    TLNZAddball* GetAddBall(int b) const;
    int AddBallCount() const;
    int LineCount() const;
    bool IsOmitted(int b) const;
    void SetOmitted(int b, bool omit);

    DefaultScales GetDefaultScales() const;
    void SetDefaultScales(int height, int fatness);

    // Number of base balls of the skeleton (0 without one).
    int BallCount() const;

    // Sections that another description supplies where this one has no
    // section of the name: a young pet's description names its adult's in
    // "Default Linez File", and the pet is drawn from both. Only drawing
    // sees them (the resolution of balls and lines, the scene, the
    // textures); lookups for editing and saving find this description's
    // own sections alone, so nothing is ever written into them.
    void SetDrawnOver(std::vector<std::unique_ptr<TSection>> sections) { drawnOver_ = std::move(sections); }
    const std::vector<std::unique_ptr<TSection>>& DrawnOver() const { return drawnOver_; }

    // While one lives, lookups find the sections drawn over too.
    class DrawingScope {
    public:
        explicit DrawingScope(const ResolvingDecoder& d) : d_(d) { ++d_.drawing_; }
        ~DrawingScope() { --d_.drawing_; }
        DrawingScope(const DrawingScope&) = delete;
        DrawingScope& operator=(const DrawingScope&) = delete;

    private:
        const ResolvingDecoder& d_;
    };

    // Decides which balls and lines exist and what they look like; positions
    // are left to UpdatePositions.
    void Rebuild();
    virtual void AfterRebuild();
    // Places every cached ball and valid line for the skeleton's current frame.
    void UpdatePositions();

    TBaseBallManager* BaseBalls = nullptr;
    CachedBallClass BallClass;
    CachedLineClass LineClass;
    TBallCache BallCache;
    TLineCache LineCache;
    bool UseProjections = true;

protected:
    std::unique_ptr<TCachedBall> newCachedBall() const;
    std::unique_ptr<TCachedLine> newCachedLine() const;
    // Frees the caches, lines first (a line's drawing refers to its balls).
    void clearCaches();
    // A record that names a ball the pet does not have is left out of the pass
    // that met it; the user hears of it once per record problem, not on every
    // frame.
    void reportSkipped(const std::string& sectionName, const std::string& message);

private:
    // Records in use of a section, gathered once per pass.
    template <class Record>
    void collectInUse(TSection* section, std::vector<Record*>& out) const;

    std::set<std::string> reported_;
    std::vector<std::unique_ptr<TSection>> drawnOver_;
    mutable int drawing_ = 0;
    // Scratch lists kept between calls so that a position update allocates nothing.
    std::vector<TLNZAddball*> addBalls_;
    std::vector<TLNZmove*> moves_;
    std::vector<tLNZprojection*> projections_;
};

}  // namespace furloom
