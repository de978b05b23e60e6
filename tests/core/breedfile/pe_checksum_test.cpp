#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "breedfile/pe_image.h"

namespace furloom {
namespace {

// The checksum word by word, the field's four bytes counting as zero, the
// carries folded at every step: the definition the fast sum must match.
std::uint32_t referenceChecksum(const std::vector<std::uint8_t>& file, std::size_t field) {
    const auto byteAt = [&](std::size_t k) -> std::uint32_t {
        return k >= file.size() || (k >= field && k < field + 4) ? 0 : file[k];
    };
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < file.size(); k += 2) {
        sum += byteAt(k) | (byteAt(k + 1) << 8);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return sum + static_cast<std::uint32_t>(file.size());
}

TEST(PeChecksum, MatchesTheWordByWordDefinitionForAnyFieldPlaceAndLength) {
    std::mt19937 rng(5);
    for (std::size_t size : {0u, 1u, 2u, 3u, 5u, 64u, 65u, 4097u}) {
        std::vector<std::uint8_t> file(size);
        for (auto& b : file) b = static_cast<std::uint8_t>(rng());
        // Even and odd places, at the very end, half outside, wholly outside.
        for (std::size_t field : {std::size_t{0}, std::size_t{1}, size / 2, size > 2 ? size - 2 : 0, size, size + 7}) {
            EXPECT_EQ(computePeChecksum(file, field), referenceChecksum(file, field)) << size << " " << field;
        }
    }
}

}  // namespace
}  // namespace furloom
