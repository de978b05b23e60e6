#pragma once
#include <memory>
#include <vector>

#include "description/section.h"

namespace furloom {

using SectionList = std::vector<std::unique_ptr<TSection>>;

// A copy of a description's sections that writes the same text, holds the
// same groups and variations, and keeps what the text does not say: which
// variation of each group is in use, which group takes new records, the
// images of loaded textures and which sections the editor made itself.
SectionList copySections(const SectionList& sections);

}  // namespace furloom
