/*
 * Has each section of a breed forget its source, either directly or as a named edit that requests
 * every refresh.
 */
#include "editing/document/tidy_description.h"

#include "model/breed.h"

namespace furloom {

void tidyDescription(TBreed& breed) {
    for (auto& section : breed.Sections) section->ForgetSource();
}

std::unique_ptr<DescriptionEdit> tidyDescriptionEdit() {
    return std::make_unique<DescriptionEdit>("Tidy description", kRefreshAll, [](TBreed& breed) { tidyDescription(breed); });
}

}  // namespace furloom
