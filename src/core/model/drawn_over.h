#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "breedfile/description_resource.h"

namespace furloom {

class TBreed;

// A description may name another in "Default Linez File" (a young pet's names
// its adult's, "\ptzfiles\cat\or.lnz"); the game takes from that one every
// section the description lacks. This finds it in the same breed file (the
// description whose name is the file's name without extension, "OR") or below
// the game folder gameRoot, and hands its missing sections to the breed for
// drawing (ResolvingDecoder::SetDrawnOver). log hears what was taken from
// where, or that the named description was not found.
void drawOverNamedDescription(TBreed& breed, const BreedDescription& read, const std::filesystem::path& gameRoot,
                              const std::function<void(const std::string&)>& log);

}  // namespace furloom
