#include "render/fur_tables.h"

#include <memory>
#include <vector>

#include "render/rounding.h"

namespace furloom {

namespace {

struct ShadeCacheStore {
    std::vector<TColor32> colours;
    std::vector<std::unique_ptr<ShadeTable>> tables;
};

ShadeCacheStore& shadeCache() {
    static ShadeCacheStore store;
    return store;
}

}  // namespace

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
