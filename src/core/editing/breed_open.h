#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/breed_document.h"
#include "model/breed_file.h"

namespace furloom {

// Opens a breed file for viewing and editing, the one way the editor and the
// command line open breeds: the file is only read, its description (the one
// named, or the usual one when the name is empty) parsed, its textures loaded.
// Raises Error whose text says why the breed could not be opened.
// One description resource of a breed file.
struct DescriptionEntry {
    std::u16string Name;
    // The name says it is the young pet's (puppy or kitten).
    bool Young = false;
};

// Every "LNZ" resource of the breed file, in stored order.
std::vector<DescriptionEntry> listBreedDescriptions(const std::filesystem::path& path);

std::unique_ptr<BreedDocument> openBreedDocument(const std::filesystem::path& path, const BreedFileLoad& how = {},
                                                 const std::u16string& descriptionName = {});

}  // namespace furloom
