#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace furloom {

// A minimal resource-only 32-bit DLL image: headers and one ".rsrc" section
// holding an empty resource directory, ready for ResourceUpdate to fill.
std::vector<std::uint8_t> emptyResourceModuleImage();

// Writes emptyResourceModuleImage() to path atomically; raises IoError.
void createEmptyResourceModule(const std::filesystem::path& path);

}  // namespace furloom
