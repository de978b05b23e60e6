#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/breed.h"

namespace furloom::cli {

// Opens a breed file as the editor does, with its reports and log lines on
// standard error, and poses its skeleton at the given animation and frame.
// Null when the animation cannot be loaded (the user has been told why).
std::unique_ptr<TBreed> loadBreedForCli(const std::string& file, std::optional<int> animation,
                                        std::optional<int> frame);

}  // namespace furloom::cli
