#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/breed.h"

namespace furloom::cli {

// Opens a breed file as the editor does, with its reports and log lines on
// standard error, and poses its skeleton at the given animation and frame.
// description names the description resource (none: the usual one). Null
// when the breed cannot be opened or the animation cannot be loaded (the user
// has been told why on standard error).
std::unique_ptr<TBreed> loadBreedForCli(const std::string& command, const std::string& file,
                                        std::optional<int> animation, std::optional<int> frame,
                                        const std::optional<std::u16string>& description = std::nullopt);

}  // namespace furloom::cli
