/*
 * Finds the ball on the other side of the body. Base balls are matched by name, add balls by
 * holder and offset, and since an add ball may hang on another add ball the search recurses down
 * the chain until it reaches a base ball. Nothing is stored, so each call reflects the records as
 * they stand.
 */
#include "editing/tools/mirror.h"

#include <algorithm>

#include "description/ball_records.h"
#include "editing/document/records_in_use.h"
#include "model/breed.h"

namespace furloom {

namespace {

std::optional<int> baseBallPartner(const TBreed& breed, int n) {
    const int count = breed.BallCount();
    if (n < 0 || n >= count) return std::nullopt;
    const std::string name = breed.BallName(n);
    // Each capital L or R is swapped alone, from the left, and the first swap that gives another
    // ball's name wins. A letter that merely belongs to a word does no harm unless the swapped
    // name exists.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != 'L' && name[i] != 'R') continue;
        std::string mirrored = name;
        mirrored[i] = name[i] == 'L' ? 'R' : 'L';
        for (int m = 0; m < count; ++m) {
            if (m != n && breed.BallName(m) == mirrored) return m;
        }
    }
    return std::nullopt;
}

std::optional<int> partnerOf(const TBreed& breed, int n, int depth) {
    const int base = breed.BallCount();
    if (n < base) return baseBallPartner(breed, n);
    const auto addBalls = recordsInUse<TLNZAddball>(breed.FindSectionByKind(SectionKind::skAddBall));
    const std::size_t j = static_cast<std::size_t>(n - base);
    // A chain without a loop cannot have more links than there are add balls, so the depth test
    // ends records that hang on each other in a circle.
    if (j >= addBalls.size() || addBalls[j] == nullptr || depth > static_cast<int>(addBalls.size())) {
        return std::nullopt;
    }
    const TLNZAddball& a = *addBalls[j];
    // A holder without a partner stands in for itself. For example, an add ball on earL1 at X 5
    // looks on earR1 for X -5, while one on an unpaired ball looks on that same ball.
    const int holder = partnerOf(breed, a.BaseBall, depth + 1).value_or(a.BaseBall);
    if (holder == a.BaseBall && a.X == 0) return std::nullopt;  // on the middle line: its own mirror image
    std::optional<int> found;
    for (std::size_t k = 0; k < addBalls.size(); ++k) {
        const TLNZAddball* b = addBalls[k];
        if (k == j || b == nullptr || b->BaseBall != holder) continue;
        if (b->X != -a.X || b->Y != a.Y || b->Z != a.Z) continue;
        if (found) return std::nullopt;  // not one partner but several
        // k counts null entries too, which keeps base + k equal to the ball number.
        found = base + static_cast<int>(k);
    }
    return found;
}

}  // namespace

std::optional<int> mirrorPartner(const TBreed& breed, int n) {
    if (n < 0) return std::nullopt;
    return partnerOf(breed, n, 0);
}

std::vector<int> withMirrorPartners(const TBreed& breed, const std::vector<int>& balls) {
    std::vector<int> out;
    auto addOnce = [&out](int n) {
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    for (int n : balls) {
        addOnce(n);
        if (const auto partner = mirrorPartner(breed, n)) addOnce(*partner);
    }
    return out;
}

}  // namespace furloom
