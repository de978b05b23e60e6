/*
 * Builds a dog or a cat on top of TBreed. The constructors that take folders make a skeleton and
 * delegate to the one that takes a skeleton, which sets the eye and iris ball numbers and then
 * loads it. A cat also holds whisker records, which AfterRebuild turns into cached lines.
 */
#include "model/species.h"

#include <array>

#include "description/list_records.h"

namespace furloom {

namespace {

// The position in the table is the base ball number, so the order matters: entries 8 and 32 are
// the eyes and 14 and 38 the irises that the TDog constructor sets.
constexpr std::array<std::string_view, 67> kDogBallNames = {
    "L ankle", "L eyebrow1", "L eyebrow2", "L eyebrow3", "L ear1", "L ear2", "L ear3", "L elbow", "L eye",
    "L finger1", "L finger2", "L finger3", "L foot", "L hand", "L iris", "L jowl", "L knee", "L nostril",
    "L shoulder", "L hip", "L toe1", "L toe2", "L toe3", "L wrist", "R ankle", "R eyebrow1", "R eyebrow2",
    "R eyebrow3", "R ear1", "R ear2", "R ear3", "R elbow", "R eye", "R finger1", "R finger2", "R finger3",
    "R foot", "R hand", "R iris", "R jowl", "R knee", "R nostril", "R shoulder", "R hip", "R toe1", "R toe2",
    "R toe3", "R wrist", "Belly", "Butt", "Chest", "Chin", "Head", "Jaw", "Neck", "Nose (bottom)", "Snout",
    "Tail1", "Tail2", "Tail3", "Tail4", "Tail5", "Tail6", "Tongue1", "Tongue2", "Z-trans", "Z-orient",
};

constexpr std::array<std::string_view, 67> kCatBallNames = {
    "ankleL", "ankleR", "belly", "butt", "cheekL", "cheekR", "chest", "chin", "earL1", "earL2", "earR1", "earR2",
    "elbowL", "elbowR", "eyeL", "eyeR", "fingerL1", "fingerL2", "fingerL3", "fingerR1", "fingerR2", "fingerR3",
    "handL", "handR", "head", "hipL", "hipR", "irisL", "irisR", "jaw", "jowlL", "jowlR", "kneeL", "kneeR",
    "knuckleL", "knuckleR", "neck", "nose", "shoulderL", "shoulderR", "snout", "soleL", "soleR", "tail1", "tail2",
    "tail3", "tail4", "tail5", "tail6", "toeL1", "toeL2", "toeL3", "toeR1", "toeR2", "toeR3", "tongue1", "tongue2",
    "whiskerL1", "whiskerL2", "whiskerL3", "whiskerR1", "whiskerR2", "whiskerR3", "wristL", "wristR", "zorient",
    "ztrans",
};

// Gives an empty string for a number outside either the skeleton or the table: with 60 balls, n =
// 62 has no name although the table holds one.
std::string tableName(std::span<const std::string_view> names, int n, int ballCount) {
    if (n < 0 || n >= ballCount || n >= static_cast<int>(names.size())) return {};
    return std::string(names[static_cast<std::size_t>(n)]);
}

std::unique_ptr<TBaseBallManager> gameSkeleton(const std::filesystem::path& gameFolder,
                                               const std::filesystem::path& resourceModule, const char* species,
                                               Notifier* notifier) {
    return std::make_unique<TBaseBallManager>(gameFolder, resourceModule, species, notifier);
}

}  // namespace

TDog::TDog(const std::filesystem::path& gameFolder, const std::filesystem::path& resourceModule, Notifier* notifier,
           CachedBallClass ballClass, CachedLineClass lineClass)
    : TDog(gameSkeleton(gameFolder, resourceModule, "DOG", notifier), std::move(ballClass), std::move(lineClass)) {}

TDog::TDog(std::unique_ptr<TBaseBallManager> skeleton, CachedBallClass ballClass, CachedLineClass lineClass)
    : TBreed(std::move(skeleton), std::move(ballClass), std::move(lineClass)) {
    LeftEye = 8;
    RightEye = 32;
    LeftIris = 14;
    RightIris = 38;
    // Called from this constructor's body because virtual calls made here reach TDog's overrides;
    // during TBreed's constructor they would not.
    loadSkeleton();
}

std::string TDog::BallName(int n) const { return tableName(kDogBallNames, n, BallCount()); }

std::span<const std::string_view> TDog::BallNames() { return kDogBallNames; }

TCat::TCat(const std::filesystem::path& gameFolder, const std::filesystem::path& resourceModule, Notifier* notifier,
           CachedBallClass ballClass, CachedLineClass lineClass)
    : TCat(gameSkeleton(gameFolder, resourceModule, "CAT", notifier), std::move(ballClass), std::move(lineClass)) {}

TCat::TCat(std::unique_ptr<TBaseBallManager> skeleton, CachedBallClass ballClass, CachedLineClass lineClass)
    : TBreed(std::move(skeleton), std::move(ballClass), std::move(lineClass)) {
    init();
}

// Defined here because species.h only declares TLNZWhiskers, and destroying the unique_ptr
// elements needs the complete type.
TCat::~TCat() = default;

void TCat::init() {
    // Balls 57 to 62 are whiskerL1 to whiskerR3 in kCatBallNames; the colour -1 lies outside
    // 0..255 and so means none.
    for (int end = 57; end <= 62; ++end) {
        auto whisker = std::make_unique<TLNZWhiskers>();
        whisker->StartBall = 30;
        whisker->EndBall = end;
        whisker->Color = -1;
        Whiskers.push_back(std::move(whisker));
    }
    LeftEye = 14;
    RightEye = 15;
    LeftIris = 27;
    RightIris = 28;
    loadSkeleton();
}

std::string TCat::BallName(int n) const { return tableName(kCatBallNames, n, BallCount()); }

std::span<const std::string_view> TCat::BallNames() { return kCatBallNames; }

// Appends one new line per whisker without looking for earlier ones, so a second call on the same
// LineCache would add them twice. Validity and positions are not set here.
void TCat::AfterRebuild() {
    TBreed::AfterRebuild();
    for (const auto& whisker : Whiskers) {
        auto line = newCachedLine();
        line->StartBall = whisker->StartBall;
        line->EndBall = whisker->EndBall;
        line->Color = whisker->Color;
        LineCache.push_back(std::move(line));
    }
}

}  // namespace furloom
