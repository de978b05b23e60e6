// The editor's recent files value comes from the user's settings file, which
// anything may have written.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/errors.h"
#include "common/recent_files_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto paths = furloom::decodeRecentFiles(std::span<const std::uint8_t>(data, size));
        auto again = furloom::decodeRecentFiles(furloom::encodeRecentFiles(paths));
        if (again != paths) __builtin_trap();
    } catch (const furloom::Error&) {
    }
    return 0;
}
