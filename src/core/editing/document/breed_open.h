#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "breedfile/description_resource.h"
#include "editing/document/breed_document.h"
#include "model/breed_file.h"

namespace furloom {

// One description resource of a breed file.
struct DescriptionEntry {
    std::u16string Name;
    // The name says it is the young pet's (puppy or kitten).
    bool Young = false;
};

// The description names of a breed file (as an opened document holds them,
// in stored order) with what each name tells (isYoungDescriptionName, the
// rule that also picks the description a breed opens on).
std::vector<DescriptionEntry> describeDescriptions(const std::vector<std::u16string>& names);

// Opens a breed file for viewing and editing, the one way the editor and the
// command line open breeds: the file is read once, for reading only and
// without a lock; its description (the one named, any letter case, or the
// usual one when the name is empty) parsed, its textures loaded. The document
// holds that description's name, every description name of the file, the
// module as read (for Save As) and the warnings the open gave (a damaged file).
// Raises BreedFileError (breedfile/description_resource.h) whose problem() and
// text say why: Missing, AccessDenied, NotReadable, NotAModule, NoDescription,
// UnknownDescription, UnknownSpecies; Error for a species without an
// installed game or a skeleton that cannot be loaded.
std::unique_ptr<BreedDocument> openBreedDocument(const std::filesystem::path& path, const BreedFileLoad& how = {},
                                                 const std::u16string& descriptionName = {});

}  // namespace furloom
