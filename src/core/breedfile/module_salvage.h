#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "breedfile/resource_module.h"

namespace furloom {

// What keeps Save from rewriting a module read for editing
// (ResourceModule::parseReadable): the parts of its resources that could not
// be read, and the reason its layout refuses a rewrite (a section cut short by
// the end of the file, overlapping sections). Empty for a sound module.
std::vector<std::string> moduleDamage(const ResourceModule& module);

// The warning an open gives for a damaged breed file: what is wrong and what
// the user can do about it. None for a sound one.
std::optional<std::string> damagedBreedWarning(const std::filesystem::path& breedPath, const ResourceModule& module);

// A damaged module made fit to be rewritten from what could be read, and what
// of the original it does not keep.
struct SalvagedModule {
    ResourceModule module;
    std::vector<std::string> lost;
};

// Sections cut short by the end of the file are completed with zeros (the
// resource section is rebuilt anyway; for any other section the zeros are
// noted in lost); resources that could not be read are left out (each noted).
// The module's tree is shared, not copied. Raises Error when the module's
// layout refuses a rewrite for another reason.
SalvagedModule salvageModule(const ResourceModule& damaged);

}  // namespace furloom
