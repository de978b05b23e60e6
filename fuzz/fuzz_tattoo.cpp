// Feeds arbitrary bytes to the tattoo reader: it must read them or raise the
// version error, and whatever it takes must be safe to draw and must survive
// being written again and read back. The bytes also go through a rewrite of
// the profile, as a save over an existing file does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/private_profile.h"
#include "editing/tattoos/tattoo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    furloom::TTattoo tattoo;
    try {
        tattoo.LoadFromBytes(bytes);
    } catch (const furloom::ETattooVersion&) {
        if (tattoo.Count() != 0) std::abort();
        return 0;
    }
    for (const auto& p : tattoo.Items) {
        if (p->BaseBall != 0 || p->Diameter < 0 || p->Diameter > 1000 || !std::isfinite(p->DirX) ||
            !std::isfinite(p->DirY) || !std::isfinite(p->DirZ) || p->Color < -1 || p->Color > 255) {
            std::abort();
        }
    }

    // Files with a byte-order mark (UTF-16 either way, UTF-8) are read
    // decoded; the rewrite below works on 8-bit text.
    const auto marked = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (marked("\xff\xfe") || marked("\xfe\xff") || marked("\xef\xbb\xbf")) return 0;
    furloom::PrivateProfile profile = furloom::PrivateProfile::parse(bytes);
    profile.setValue("Info", "Author", tattoo.Author);
    std::vector<std::pair<std::string, std::string>> balls;
    for (int i = 0; i < tattoo.Count(); ++i) {
        balls.emplace_back("Ball" + std::to_string(i), furloom::tattooDataLine(tattoo[i]));
    }
    profile.replaceSection("Data", balls);
    furloom::TTattoo again;
    try {
        again.LoadFromBytes(profile.serialize());
    } catch (const furloom::ETattooVersion&) {
        std::abort();
    }
    if (again.Count() != tattoo.Count()) std::abort();
    return 0;
}
