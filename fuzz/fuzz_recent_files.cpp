// The editor's recent files value comes from the user's settings file, which
// anything may have written. The codec is Qt-free and compiled in directly
// because the fuzz build leaves the editor out.
#include <cstddef>
#include <cstdint>
#include <span>

#include "../src/app/recent_files_codec.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto paths = furloom::app::decodeRecentFiles(std::span<const std::uint8_t>(data, size));
        auto again = furloom::app::decodeRecentFiles(furloom::app::encodeRecentFiles(paths));
        if (again != paths) __builtin_trap();
    } catch (const furloom::Error&) {
    }
    return 0;
}
