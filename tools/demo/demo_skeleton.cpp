#include "demo/demo_skeleton.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace furloom::demo {

namespace {

// One base ball of the standing pose.
struct Pose {
    const char* name;  // the ball's name in the editor, for the reader of this table
    int x, y, z, size;
};

// Which kind of body part a ball is, so that motions know what to move.
enum class Part { Body, Head, Tail, FrontLeftLeg, FrontRightLeg, HindLeftLeg, HindRightLeg, Fixed };

// Dog balls in ball-number order, as sketched (see placed()).
constexpr std::array<Pose, kDemoBallCount> kDogPose{{
    {"L ankle", -100, 95, -30, 22},   {"L eyebrow1", 158, -128, -30, 8}, {"L eyebrow2", 166, -133, -22, 8},
    {"L eyebrow3", 174, -129, -14, 8}, {"L ear1", 125, -122, -45, 30},  {"L ear2", 120, -98, -58, 26},
    {"L ear3", 118, -74, -62, 22},    {"L elbow", 100, 50, -32, 32},    {"L eye", 168, -106, -24, 22},
    {"L finger1", 122, 135, -38, 10}, {"L finger2", 126, 136, -30, 10}, {"L finger3", 122, 135, -22, 10},
    {"L foot", -95, 128, -30, 26},    {"L hand", 108, 128, -30, 26},    {"L iris", 178, -106, -27, 11},
    {"L jowl", 186, -62, -18, 24},    {"L knee", -80, 55, -32, 34},     {"L nostril", 218, -88, -7, 6},
    {"L shoulder", 95, -5, -35, 50},  {"L hip", -95, 0, -35, 55},       {"L toe1", -80, 135, -38, 10},
    {"L toe2", -76, 136, -30, 10},    {"L toe3", -80, 135, -22, 10},    {"L wrist", 100, 100, -30, 24},
    {"R ankle", -100, 95, 30, 22},    {"R eyebrow1", 158, -128, 30, 8}, {"R eyebrow2", 166, -133, 22, 8},
    {"R eyebrow3", 174, -129, 14, 8}, {"R ear1", 125, -122, 45, 30},    {"R ear2", 120, -98, 58, 26},
    {"R ear3", 118, -74, 62, 22},     {"R elbow", 100, 50, 32, 32},     {"R eye", 168, -106, 24, 22},
    {"R finger1", 122, 135, 38, 10},  {"R finger2", 126, 136, 30, 10},  {"R finger3", 122, 135, 22, 10},
    {"R foot", -95, 128, 30, 26},     {"R hand", 108, 128, 30, 26},     {"R iris", 178, -106, 27, 11},
    {"R jowl", 186, -62, 18, 24},     {"R knee", -80, 55, 32, 34},      {"R nostril", 218, -88, 7, 6},
    {"R shoulder", 95, -5, 35, 50},   {"R hip", -95, 0, 35, 55},        {"R toe1", -80, 135, 38, 10},
    {"R toe2", -76, 136, 30, 10},     {"R toe3", -80, 135, 22, 10},     {"R wrist", 100, 100, 30, 24},
    {"Belly", 0, 20, 0, 95},          {"Butt", -90, 5, 0, 95},          {"Chest", 90, 10, 0, 100},
    {"Chin", 176, -55, 0, 30},        {"Head", 140, -92, 0, 90},        {"Jaw", 165, -66, 0, 45},
    {"Neck", 112, -40, 0, 70},        {"Nose (bottom)", 215, -84, 0, 22}, {"Snout", 190, -80, 0, 50},
    {"Tail1", -135, -10, 0, 26},      {"Tail2", -158, -30, 0, 24},      {"Tail3", -176, -50, 0, 22},
    {"Tail4", -190, -70, 0, 20},      {"Tail5", -200, -90, 0, 18},      {"Tail6", -206, -110, 0, 16},
    {"Tongue1", 192, -58, 0, 14},     {"Tongue2", 200, -52, 0, 10},     {"Z-trans", 0, 0, 0, 4},
    {"Z-orient", 0, 0, 0, 4},
}};

constexpr std::array<Part, kDemoBallCount> kDogParts{{
    Part::HindLeftLeg, Part::Head, Part::Head, Part::Head, Part::Head, Part::Head, Part::Head,
    Part::FrontLeftLeg, Part::Head, Part::FrontLeftLeg, Part::FrontLeftLeg, Part::FrontLeftLeg,
    Part::HindLeftLeg, Part::FrontLeftLeg, Part::Head, Part::Head, Part::HindLeftLeg, Part::Head,
    Part::Body, Part::Body, Part::HindLeftLeg, Part::HindLeftLeg, Part::HindLeftLeg, Part::FrontLeftLeg,
    Part::HindRightLeg, Part::Head, Part::Head, Part::Head, Part::Head, Part::Head, Part::Head,
    Part::FrontRightLeg, Part::Head, Part::FrontRightLeg, Part::FrontRightLeg, Part::FrontRightLeg,
    Part::HindRightLeg, Part::FrontRightLeg, Part::Head, Part::Head, Part::HindRightLeg, Part::Head,
    Part::Body, Part::Body, Part::HindRightLeg, Part::HindRightLeg, Part::HindRightLeg, Part::FrontRightLeg,
    Part::Body, Part::Body, Part::Body, Part::Head, Part::Head, Part::Head, Part::Body, Part::Head, Part::Head,
    Part::Tail, Part::Tail, Part::Tail, Part::Tail, Part::Tail, Part::Tail, Part::Head, Part::Head,
    Part::Fixed, Part::Fixed,
}};

// Cat balls in ball-number order: smaller, with the tail held up.
constexpr std::array<Pose, kDemoBallCount> kCatPose{{
    {"ankleL", -96, 80, -24, 16},   {"ankleR", -96, 80, 24, 16},     {"belly", 0, 10, 0, 75},
    {"butt", -90, -5, 0, 75},       {"cheekL", 154, -78, -26, 26},   {"cheekR", 154, -78, 26, 26},
    {"chest", 86, 0, 0, 78},        {"chin", 168, -55, 0, 20},       {"earL1", 134, -128, -26, 24},
    {"earL2", 132, -150, -30, 14},  {"earR1", 134, -128, 26, 24},    {"earR2", 132, -150, 30, 14},
    {"elbowL", 96, 40, -26, 24},    {"elbowR", 96, 40, 26, 24},      {"eyeL", 170, -94, -16, 20},
    {"eyeR", 170, -94, 16, 20},     {"fingerL1", 118, 113, -30, 8},   {"fingerL2", 120, 114, -24, 8},
    {"fingerL3", 118, 113, -18, 8},  {"fingerR1", 118, 113, 30, 8},    {"fingerR2", 120, 114, 24, 8},
    {"fingerR3", 118, 113, 18, 8},   {"handL", 106, 108, -24, 18},     {"handR", 106, 108, 24, 18},
    {"head", 142, -90, 0, 80},      {"hipL", -94, -2, -28, 44},      {"hipR", -94, -2, 28, 44},
    {"irisL", 181, -94, -18, 10},   {"irisR", 181, -94, 18, 10},     {"jaw", 162, -62, 0, 34},
    {"jowlL", 180, -70, -12, 18},   {"jowlR", 180, -70, 12, 18},     {"kneeL", -78, 45, -26, 26},
    {"kneeR", -78, 45, 26, 26},     {"knuckleL", 98, 80, -24, 16},   {"knuckleR", 98, 80, 24, 16},
    {"neck", 110, -45, 0, 52},       {"nose", 192, -76, 0, 10},       {"shoulderL", 91, -8, -28, 40},
    {"shoulderR", 91, -8, 28, 40},  {"snout", 180, -72, 0, 30},      {"soleL", -91, 108, -24, 18},
    {"soleR", -91, 108, 24, 18},    {"tail1", -134, -25, 0, 20},     {"tail2", -156, -55, 0, 18},
    {"tail3", -168, -88, 0, 17},    {"tail4", -170, -120, 0, 16},    {"tail5", -163, -150, 0, 15},
    {"tail6", -149, -174, 0, 14},   {"toeL1", -77, 114, -30, 8},     {"toeL2", -74, 115, -24, 8},
    {"toeL3", -77, 114, -18, 8},    {"toeR1", -77, 114, 30, 8},      {"toeR2", -74, 115, 24, 8},
    {"toeR3", -77, 114, 18, 8},     {"tongue1", 182, -56, 0, 10},    {"tongue2", 190, -52, 0, 8},
    {"whiskerL1", 214, -82, -60, 4}, {"whiskerL2", 216, -72, -62, 4}, {"whiskerL3", 214, -62, -58, 4},
    {"whiskerR1", 214, -82, 60, 4}, {"whiskerR2", 216, -72, 62, 4},  {"whiskerR3", 214, -62, 58, 4},
    {"wristL", 101, 92, -24, 16},    {"wristR", 101, 92, 24, 16},      {"zorient", 0, 0, 0, 4},
    {"ztrans", 0, 0, 0, 4},
}};

constexpr std::array<Part, kDemoBallCount> kCatParts{{
    Part::HindLeftLeg, Part::HindRightLeg, Part::Body, Part::Body, Part::Head, Part::Head, Part::Body,
    Part::Head, Part::Head, Part::Head, Part::Head, Part::Head, Part::FrontLeftLeg, Part::FrontRightLeg,
    Part::Head, Part::Head, Part::FrontLeftLeg, Part::FrontLeftLeg, Part::FrontLeftLeg, Part::FrontRightLeg,
    Part::FrontRightLeg, Part::FrontRightLeg, Part::FrontLeftLeg, Part::FrontRightLeg, Part::Head,
    Part::Body, Part::Body, Part::Head, Part::Head, Part::Head, Part::Head, Part::Head, Part::HindLeftLeg,
    Part::HindRightLeg, Part::FrontLeftLeg, Part::FrontRightLeg, Part::Body, Part::Head, Part::Body,
    Part::Body, Part::Head, Part::HindLeftLeg, Part::HindRightLeg, Part::Tail, Part::Tail, Part::Tail,
    Part::Tail, Part::Tail, Part::Tail, Part::HindLeftLeg, Part::HindLeftLeg, Part::HindLeftLeg,
    Part::HindRightLeg, Part::HindRightLeg, Part::HindRightLeg, Part::Head, Part::Head, Part::Head,
    Part::Head, Part::Head, Part::Head, Part::Head, Part::Head, Part::FrontLeftLeg, Part::FrontRightLeg,
    Part::Fixed, Part::Fixed,
}};

// A motion moves each ball of the standing pose by an offset that depends on
// its part, on how far it lies from the ground, and on the phase 0..1 of the
// cycle. The first and last frame are equal, so a cycle played without its
// last frame (as the editor plays them) loops without a jump.
struct Offset {
    double x = 0, y = 0, z = 0;
};

enum class Motion { Idle, Prance, Walk, WagTail, NodHead, Crouch, Sway };

constexpr double kTau = 2 * std::numbers::pi;

bool isLeg(Part p) {
    return p == Part::FrontLeftLeg || p == Part::FrontRightLeg || p == Part::HindLeftLeg ||
           p == Part::HindRightLeg;
}

// Legs swing in diagonal pairs, as in a trot: front left with hind right.
double legPhaseShift(Part p) {
    return (p == Part::FrontLeftLeg || p == Part::HindRightLeg) ? 0.0 : 0.5;
}

Offset offsetFor(Motion motion, Part part, const Pose& ball, double phase, int tailIndex) {
    Offset o;
    if (part == Part::Fixed) return o;
    const double s = std::sin(kTau * phase);
    const double c = std::cos(kTau * phase);
    // 0 at the top of the leg, 1 at the ground: the lower end swings most.
    const double lift = std::clamp((ball.y + 10.0) / 140.0, 0.0, 1.0);
    switch (motion) {
        case Motion::Idle:  // breathing, a slow look around, a lazy tail
            if (part == Part::Body) o.y = -3 * s;
            if (part == Part::Head) {
                o.y = -3 * s;
                o.z = 6 * std::sin(kTau * phase + 1.0);
            }
            if (part == Part::Tail) o.z = 4.0 * tailIndex * s;
            break;
        case Motion::Prance: {  // the whole body bounces twice per cycle, the legs trot high
            const double bounce = -18 * std::abs(std::sin(kTau * phase));
            o.y = bounce;
            if (isLeg(part)) {
                const double legPhase = kTau * (phase + legPhaseShift(part));
                o.x = 22 * lift * std::sin(legPhase);
                o.y += -28 * lift * std::max(0.0, std::cos(legPhase));
            }
            if (part == Part::Head) o.y += -6 * std::abs(s);
            if (part == Part::Tail) {
                o.y = bounce - 3.0 * tailIndex;
                o.z = 5.0 * tailIndex * std::sin(2 * kTau * phase);
            }
            break;
        }
        case Motion::Walk:
            if (isLeg(part)) {
                const double legPhase = kTau * (phase + legPhaseShift(part));
                o.x = 16 * lift * std::sin(legPhase);
                o.y = -10 * lift * std::max(0.0, std::cos(legPhase));
            }
            if (part == Part::Body || part == Part::Head) o.y = -3 * std::abs(s);
            break;
        case Motion::WagTail:
            if (part == Part::Tail) o.z = 9.0 * tailIndex * std::sin(2 * kTau * phase);
            break;
        case Motion::NodHead:
            if (part == Part::Head) {
                o.y = 14 * (1 - c) / 2;
                o.x = 4 * (1 - c) / 2;
            }
            break;
        case Motion::Crouch:  // lowers the body and bends the legs, then rises again
            if (!isLeg(part)) o.y = 30 * (1 - c) / 2;
            else o.y = 30 * (1 - lift) * (1 - c) / 2;
            break;
        case Motion::Sway:
            if (part != Part::Fixed) o.z = 10 * s * (1 - 0.5 * lift);
            break;
    }
    return o;
}

std::int16_t toCoordinate(double v) { return static_cast<std::int16_t>(std::lround(v)); }

// The poses above are drawn small and side-on, the way one sketches a pet:
// nose toward +x, left side toward -z, the ground at y = ground. The game's
// pets face -z with their left side toward +x, up is -y and the feet stand
// near the origin; placing turns and scales the sketch into that frame. The
// marker balls stay at the origin.
constexpr double kScale = 2.4;
constexpr double kDogGround = 136;
constexpr double kCatGround = 115;

Offset placed(const Pose& ball, Part part, const Offset& o, double ground) {
    if (part == Part::Fixed) return {};
    const double forward = (ball.x + o.x) * kScale;
    const double right = (ball.z + o.z) * kScale;
    return {-right, (ball.y + o.y - ground) * kScale, -forward};
}

std::vector<AnimationFrame> animate(const std::array<Pose, kDemoBallCount>& pose,
                                    const std::array<Part, kDemoBallCount>& parts, double ground, Motion motion,
                                    int frames) {
    std::vector<AnimationFrame> out(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        const double phase = frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0;
        AnimationFrame& frame = out[static_cast<std::size_t>(f)];
        frame.header[0] = static_cast<std::int16_t>(f);
        int tailIndex = 0;
        for (std::size_t b = 0; b < pose.size(); ++b) {
            if (parts[b] == Part::Tail) ++tailIndex;
            const Offset o = offsetFor(motion, parts[b], pose[b], phase, parts[b] == Part::Tail ? tailIndex : 0);
            const Offset at = placed(pose[b], parts[b], o, ground);
            frame.balls.push_back({toCoordinate(at.x), toCoordinate(at.y), toCoordinate(at.z), 0, 0});
        }
    }
    return out;
}

}  // namespace

std::string skeletonName(Species species) { return species == Species::Dog ? "DOG" : "CAT"; }

std::string demoBallName(Species species, int ball) {
    const auto& pose = species == Species::Dog ? kDogPose : kCatPose;
    return pose.at(static_cast<std::size_t>(ball)).name;
}

SkeletonData makeDemoSkeleton(Species species) {
    const auto& pose = species == Species::Dog ? kDogPose : kCatPose;
    const auto& parts = species == Species::Dog ? kDogParts : kCatParts;
    SkeletonData s;
    const double ground = species == Species::Dog ? kDogGround : kCatGround;
    for (const Pose& p : pose) s.ballSizes.push_back(static_cast<std::uint16_t>(std::lround(p.size * kScale)));

    // Every other animation reuses one of a few motions at a few speeds, so the
    // animation picker has something to show whatever number is chosen.
    constexpr Motion kOthers[] = {Motion::Walk, Motion::WagTail, Motion::NodHead, Motion::Crouch, Motion::Sway};
    for (int a = 0; a < kDemoAnimationCount; ++a) {
        if (a == kStandingAnimation) {
            s.animations.push_back(animate(pose, parts, ground, Motion::Idle, 17));
        } else if (a == kPrancingAnimation) {
            s.animations.push_back(animate(pose, parts, ground, Motion::Prance, 13));
        } else {
            const Motion m = kOthers[static_cast<std::size_t>(a) % std::size(kOthers)];
            s.animations.push_back(animate(pose, parts, ground, m, 5 + 4 * (a % 4)));
        }
    }
    return s;
}

}  // namespace furloom::demo
