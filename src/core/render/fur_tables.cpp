#include "render/fur_tables.h"

#include <memory>
#include <vector>

#include "render/rounding.h"

namespace furloom {

namespace {

FuzzTableRows buildFuzzTable() {
    FuzzTableRows table{};
    std::uint32_t state = 0;
    for (std::uint32_t level = 1; level <= 7; ++level) {
        for (auto& entry : table[level - 1]) {
            state = state * 134775813u + 1u;
            entry = static_cast<std::uint8_t>((static_cast<std::uint64_t>(state) * (level + 1)) >> 32);
        }
    }
    return table;
}

struct ShadeCacheStore {
    std::vector<TColor32> colours;
    std::vector<std::unique_ptr<ShadeTable>> tables;
};

ShadeCacheStore& shadeCache() {
    static ShadeCacheStore store;
    return store;
}

}  // namespace

const FuzzTableRows& FuzzTable() {
    static const FuzzTableRows table = buildFuzzTable();
    return table;
}

int FuzzOffset(int fuzz, std::int64_t n) {
    if (fuzz < 1) return 0;
    const int level = fuzz > 7 ? 7 : fuzz;
    return FuzzTable()[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(positiveMod(n, 32))];
}

std::int64_t DepthShade(const TGr3DRenderInfo& info, double z) {
    // Summed in double, where the sum of two floats is exact, so no rounding
    // of the sum moves the middle.
    const double middle = static_cast<double>(info.NearDepth) + static_cast<double>(info.FarDepth);
    return (truncate64(middle) / 2 - truncate64(z)) / 8;
}

const ShadeTable& ShadesOf(TColor32 colour) {
    ShadeCacheStore& cache = shadeCache();
    for (std::size_t i = 0; i < cache.colours.size(); ++i) {
        if (cache.colours[i] == colour) return *cache.tables[i];
    }
    auto table = std::make_unique<ShadeTable>();
    for (int k = -128; k <= 127; ++k) (*table)[static_cast<std::size_t>(k + 128)] = LightenColour(colour, k);
    cache.colours.push_back(colour);
    cache.tables.push_back(std::move(table));
    return *cache.tables.back();
}

}  // namespace furloom
