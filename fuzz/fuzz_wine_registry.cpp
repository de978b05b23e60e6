// Feeds arbitrary bytes to the Wine registry reader with the game's keys
// wanted: it must either read them or raise FormatError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "breedfile/wine_registry.h"
#include "common/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> keys = {"Software\\PF.Magic\\Petz 4\\4.00.00",
                                                  "Software\\Wow6432Node\\StudioMythos\\Petz 5\\4.00.00", "A"};
    try {
        auto reg = furloom::WineRegistry::parse(std::span<const std::uint8_t>(data, size), keys);
        for (const auto& k : keys) {
            (void)reg.hasKey(k);
            (void)reg.stringValue(k, "Petz Root Path");
            (void)reg.stringValue(k, "");
        }
    } catch (const furloom::FormatError&) {
    }
    return 0;
}
