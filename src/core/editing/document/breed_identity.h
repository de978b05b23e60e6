#pragma once
#include <filesystem>

namespace furloom {

// The ID number of a breed file: the ID of its first sprite record, which the
// game reads. Raises Error with the user's message when the sprite resource
// is missing or holds no record, and IoError/FormatError when the file cannot
// be read as a module. The file is only read.
int readBreedId(const std::filesystem::path& breedFile);

}  // namespace furloom
